// The cells' animations.
#include "game/core/animate.h"

#include <algorithm>

#include "game/core/cells.h"
#include "game/core/game.h"

// Moves the phase of each drawn cell on at the rate its code has in g.tables, so
// initanimationtables must have filled them first; with zeroed tables nothing would animate.
void animatecells(Game& g, int32_t elapsed) {
    tlevel& level = g.play.level;
    const int32_t lastrow = std::min(level.height + 1, kGridSize - 1);
    const int32_t lastcol = std::min(level.width + 1, kGridSize - 1);
    for (int32_t r = 0; r <= lastrow; ++r)
        for (int32_t c = 0; c <= lastcol; ++c) {
            tcell& cellref = level.cells[r][c];
            const bool inside = r >= 1 && r <= level.height && c >= 1 && c <= level.width;
            const bool drawn =
                cellref.layer == layer::Pass1 ||
                (inside && (cellref.layer == layer::Pass2 || cellref.layer == layer::Pass3));
            if (!drawn) continue;
            const int32_t frames = framecountof(g.tables, cellref.code);
            if (frames <= 0) continue;
            // The rate is in frames per second: at rate 10, 50 ms adds 0.5.
            cellref.phase += framerateof(g.tables, cellref.code) * 0.001 * elapsed;
            if (cellref.phase > frames) {
                // Of these codes only 70..81 have frames, so no other kind is emptied here.
                if (cellref.code >= cell::EatingFirst) {
                    cellref.code = cell::Empty; // the one-shot animation is over
                    cellref.phase = 0;
                } else {
                    // Keeps the overshoot: 4.3 of 4 frames goes on at 0.3.
                    cellref.phase -= frames;
                }
            }
        }
}
