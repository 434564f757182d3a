// Which pictures the play-field drawing of the current state puts on the screen.
#pragma once

#include <array>
#include <cstdint>

struct Game;
class ImageList;

// One picture the frame puts on the screen: a pattern of an item of one of the two lists.
struct Picture {
    bool sprite = false; // from the game's picture list; otherwise from the graphics set
    int16_t item = 0, pattern = 0;
    int32_t x = 0, y = 0;
};

struct BlitCount {
    int32_t calls = 0;   // pictures the drawing asks for, on the screen or not
    int32_t visible = 0; // of those, the ones that touch the 640 x 480 surface
    int32_t tiles = 0;   // of the visible ones, those from the graphics set (the rest explode)
    // The visible ones in drawing order (the first `visible`, up to the capacity).
    std::array<Picture, 4096> pictures{};
};

// Follows the drawing's geometry for the tiles, the pieces in transit, the creatures, the bombs
// and the explosions (the background, the panel and the counters are left out). Run it after the
// drawing, so the cells' patterns are those just drawn.
void counttiles(const Game& g, const ImageList& perslist, const ImageList& patratele, BlitCount& n);
