// Drawing helpers and text styles shared by the menu screens.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/platform/surface.h"

class ImageList;
struct App;

namespace colour {
constexpr uint32_t aqua = 0x00FFFF;
constexpr uint32_t yellow = 0xFFFF00;
constexpr uint32_t lime = 0x00FF00;
constexpr uint32_t red = 0xFF0000;
} // namespace colour

// "Arial" 14: the players screen's names and levels.
constexpr int kMenuTextSize = 14;
inline TextStyle menutext(uint32_t rgb) {
    return TextStyle{kMenuTextSize, rgb, false};
}

// Pattern 0 of a named picture with its top-left corner at (x, y); a missing picture draws nothing.
void drawpicture(Surface& surface, const ImageList& list, std::string_view name, int x, int y);
// The same from the menu pictures (`meniulist`).
void drawmenupicture(App& app, std::string_view name, int x, int y);
// The pointer "mouse" at the mouse position.
void drawpointer(App& app);
// "background", "m2", "sm" and "bomba" in their resting places: the players and character screens.
void drawmenubackdrop(App& app);
