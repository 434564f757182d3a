// Per-code animation tables.
#include "game/core/cells.h"

// Sets the pace at which animatecells runs the cells: speed 200 gives the eating codes 100 frames
// per second and speed 300 gives 150, so their 20 frames last about 200 or 133 ms before the cell
// empties.
void setspeedframerates(AnimationTables& tables, int32_t speed) {
    for (int32_t code = cell::EatingFirst; code <= cell::EatingLast; ++code)
        tables.framerate[code] = (speed - 200) / 2 + 100;
}

void initanimationtables(AnimationTables& tables, int32_t speed) {
    // Codes not set below keep zero frames, which animatecells skips.
    tables.framecount.fill(0);
    tables.framerate.fill(0);
    for (int32_t code = cell::PortRight; code <= cell::PortUp; ++code) {
        tables.framecount[code] = 4;
        tables.framerate[code] = 10;
    }
    tables.framecount[cell::Phased] = 8;
    tables.framerate[cell::Phased] = 10;
    tables.framecount[cell::PusherLeft] = tables.framecount[cell::PusherRight] = 11;
    tables.framerate[cell::PusherLeft] = tables.framerate[cell::PusherRight] = 50;
    tables.framecount[cell::Animated] = 10;
    tables.framerate[cell::Animated] = 50;
    // The count is fixed; only the rate follows speed.
    for (int32_t code = cell::EatingFirst; code <= cell::EatingLast; ++code)
        tables.framecount[code] = 20;
    setspeedframerates(tables, speed);
}
