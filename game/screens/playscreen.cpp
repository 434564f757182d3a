// The play screen's frame and the level-end screen's frame.
#include "game/screens/playscreen.h"

#include <cstdio>
#include <exception>
#include <filesystem>

#include "game/core/loadlevel.h"
#include "game/core/pictures.h"
#include "game/core/replay.h"
#include "game/core/tick.h"
#include "game/render/playfield.h"
#include "game/screens/app.h"
#include "game/screens/replays.h"
#include "game/screens/saving.h"
#include "game/screens/shell.h"

namespace {
const char* outcomepicture(int32_t levelresult) {
    switch (levelresult) {
    case 1:
        return picturename(GamePicture::youmadeit);
    case 2:
        return picturename(GamePicture::killed);
    case 3:
        return picturename(GamePicture::aborted);
    default:
        return nullptr;
    }
}
} // namespace

void drawoutcome(App& app) {
    if (const char* name = outcomepicture(app.game->play.levelresult)) {
        const int item = app.perslist.find(name);
        if (item >= 0) app.dxdraw.draw(app.perslist, item, 0, kOutcomeX, kOutcomeY);
    }
}

void gametick(App& app, int32_t elapsed) {
    Game& g = *app.game;
    // The frame is recorded as the simulation reads it, and played from what was recorded.
    const ReplayFrame frame = takeframe(g, elapsed);
    app.recorder.add(frame);
    applyframe(g, frame);
    simulationstep(g, elapsed);
    // Drawn paused or not; the drawing also runs the cells' animations.
    drawplayfield(g, app.dxdraw, app.perslist, app.patratele, elapsed);
    const ScreenRequests requests = playoutcome(g, elapsed);
    endframe(g);
    for (int32_t i = 0; i < requests.count; ++i)
        setscreen(app, requests.screens[i]);
}

void beginrecording(App& app) {
    // A test run saves nothing, and neither does it record; nor a game whose folder takes no files.
    if (app.options.testlevel > 0 || !app.game->cansave) return;
    try {
        app.recorder.begin(*app.game,
                           std::filesystem::path(levelspath(*app.game)).filename().string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Replays: %s\n", e.what());
        app.recorder.cancel();
    }
}

void finishrecording(App& app) {
    ReplayRecorder& r = app.recorder;
    if (!r.active()) return;
    const Replay& run = r.finish(*app.game);
    if (r.overflowed()) {
        std::fprintf(stderr, "Replays: the level lasted longer than a replay holds; not kept\n");
        return;
    }
    try {
        saverun(*app.game, run);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Replays: %s\n", e.what());
    }
}

void levelend(App& app, int32_t elapsed) {
    Game& g = *app.game;
    drawplayfield(g, app.dxdraw, app.perslist, app.patratele, elapsed);
    drawoutcome(app);
    if (!levelendexpired(g, elapsed)) return;
    if (app.options.testlevel > 0) {
        app.testresult = g.play.levelresult;
        closemainwindow(app);
        return;
    }
    resetgame(app);
    g.play.endtimer = 0;
    setscreen(app, screen::Players);
    recordprogress(g);
    if (g.play.levelresult == 1) saveplayers(app);
}
