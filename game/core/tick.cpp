// The play frame's simulation order, the level's outcome and the recording of progress.
#include "game/core/tick.h"

#include "game/core/game.h"
#include "game/core/sim.h"
#include "game/core/timers.h"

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
        addtime(p.gameovertimer, elapsed);
        if (p.gameovertimer >= kGameOverDelay) next.add(nextscreen::LevelEnd);
    }
    if (p.aborted) {
        addtime(p.aborttimer, elapsed);
        if (p.aborttimer >= kAbortDelay) next.add(nextscreen::LevelEnd);
    }
    if (p.exitreached) {
        addtime(p.exittimer, elapsed);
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
    addtime(g.play.endtimer, elapsed);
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
