// How many pictures the play-field drawing of the current state puts on the screen.
#pragma once

#include <cstdint>

struct Game;
class ImageList;

struct BlitCount {
    int32_t calls = 0;   // pictures the drawing asks for, on the screen or not
    int32_t visible = 0; // of those, the ones that touch the 640 x 480 surface
};

// Follows the drawing's geometry for the tiles, the pieces in transit, the creatures, the bombs
// and the explosions (the background, the panel and the counters are left out).
BlitCount counttiles(const Game& g, const ImageList& perslist, const ImageList& patratele);
