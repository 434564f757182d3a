// Drawing helpers and text styles shared by the menu screens.
#pragma once

#include <cstdint>

#include "game/core/pictures.h"
#include "game/platform/surface.h"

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

// Pattern 0 of a picture of the menu list (`meniulist`) with its top-left corner at (x, y).
void drawmenupicture(App& app, MenuPicture picture, int x, int y);
// The same from the game's pictures (`perslist`).
void drawgamepicture(App& app, GamePicture picture, int x, int y);
// The pointer "mouse" at the mouse position.
void drawpointer(App& app);
// "background", "m2", "sm" and "bomba" in their resting places: the players and character screens.
void drawmenubackdrop(App& app);
