// The view offset that keeps the player in sight: shared by the player's camera and the drawing.
#pragma once

#include <cstdint>

struct ViewOffset {
    double x = 0, y = 0; // added to world pixels to get screen pixels
};

// Offset for a level of width x height cells seen around the point (x, y) in world pixels.
// A large level scrolls so that the point stays at (280, 200) until an edge is near; a level of
// 14 columns or fewer (10 rows or fewer) is centred, odd sizes included, so that the tiles and the
// sprites drawn over them agree.
ViewOffset viewoffset(int32_t width, int32_t height, double x, double y);
