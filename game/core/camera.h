// The view offset that keeps the player in sight: shared by the player's camera and the drawing.
#pragma once

#include <cstdint>

struct ViewOffset {
    double x = 0, y = 0; // added to world pixels to get screen pixels
};

// Offset for a level of width x height cells seen around the point (x, y) in world pixels.
// A large level scrolls so that the point stays at (280, 200) until an edge is near; a level of
// 14 columns or fewer (10 rows or fewer) stands still: centred, odd sizes included, so that the
// tiles and the sprites drawn over them agree; a level of 9 or 10 rows is raised so that its last
// row ends at the top of the status panel (y 400).
ViewOffset viewoffset(int32_t width, int32_t height, double x, double y);
