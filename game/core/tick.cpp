// The play frame's simulation order, the level's outcome and the recording of progress.
#include "game/core/tick.h"

#include <algorithm>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/sim.h"

void simulationstep(Game& g, int32_t elapsed) {
    PlayState& p = g.play;
    if (p.paused) return;
    murphymove(g, elapsed);
    updateworld(g, elapsed);
    updatemovers(g, elapsed);
    updateexplosions(g, elapsed);
    updatebombs(g, elapsed);
    p.levtime += elapsed;
}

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
            cellref.phase += framerateof(g.tables, cellref.code) * 0.001 * elapsed;
            if (cellref.phase > frames) {
                if (cellref.code >= cell::EatingFirst) {
                    cellref.code = cell::Empty; // the one-shot animation is over
                    cellref.phase = 0;
                } else {
                    cellref.phase -= frames;
                }
            }
        }
}

ScreenRequests playoutcome(Game& g, int32_t elapsed) {
    PlayState& p = g.play;
    InputState& in = g.input;
    ScreenRequests next;

    // An Esc after the abort has begun stays pending for the next screen that reads it.
    if (in.escrequest && !p.aborted) {
        p.lives = 0;
        explodeat(g, p.pixelx / kCellPixels, p.pixely / kCellPixels);
        in.escrequest = false;
        p.levelresult = 3;
        p.aborted = true;
        p.paused = false;
    }
    if (p.lives <= 0) {
        p.gameover = true;
        p.paused = false;
    }
    // The timers run while paused, so a pause cannot hold a level that has ended.
    if (p.gameover) {
        p.gameovertimer += elapsed;
        if (p.gameovertimer >= kGameOverDelay) next.add(nextscreen::LevelEnd);
    }
    if (p.aborted) {
        p.aborttimer += elapsed;
        if (p.aborttimer >= kAbortDelay) next.add(nextscreen::LevelEnd);
    }
    if (p.exitreached) {
        p.exittimer += elapsed;
        if (p.exittimer >= kExitDelay) next.add(nextscreen::LevelEnd);
    }
    // The requests stay set: the screens they open clear them when play resumes.
    if (in.characterrequest) {
        p.paused = false;
        next.add(nextscreen::CharacterSelection);
    }
    if (in.helprequest) {
        p.paused = false;
        next.add(nextscreen::Information);
    }
    return next;
}

bool levelendexpired(Game& g, int32_t elapsed) {
    g.play.endtimer += elapsed;
    return g.play.endtimer > kLevelEndShown;
}

void recordprogress(Game& g) {
    PlayState& p = g.play;
    if (p.levelresult != 1) return;
    const int32_t player = g.players.currentplayer;
    if (player >= 1 && player <= kMaxPlayers) {
        int32_t& reached = g.players.levelreached[player];
        if (reached == p.levelnumber && reached < p.levels.levelcount) ++reached;
    }
    // Past the last level the players screen brings the number back into range.
    ++p.levelnumber;
}
