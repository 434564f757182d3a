// The view offset that keeps the player in sight.
#include "game/core/camera.h"

#include <algorithm>

namespace {
// One axis. `fitting`: the most cells shown whole; `centre`: the point's screen position while the
// view scrolls; `far`: where world pixel 40 * cells shows once the view stops scrolling at the
// level's far side (the last column or row of the level proper and the ring beyond it stay in
// view).
double axis(int32_t cells, int32_t fitting, double centre, double far, double p) {
    // A small level stands still, its ring's middle at screen (320, 240), unless that would put
    // the level's last cells under the status panel: then they end where the panel begins.
    if (cells <= fitting) return std::min(centre - 20.0 * cells, far - 40.0 * cells);
    const double size = 40.0 * cells;
    if (p <= centre) return 0;
    if (p < size - (far - centre)) return centre - p;
    return far - size;
}
} // namespace

ViewOffset viewoffset(int32_t width, int32_t height, double x, double y) {
    return {axis(width, 14, 280, 560, x), axis(height, 10, 200, 360, y)};
}
