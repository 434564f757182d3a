// Playing the stress level: split timings of the simulation, the drawing and the raw blits of the
// same pictures on the same states, then the shell's whole play frame with its allocations counted.
#include "playbench.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "alloccount.h"
#include "game/core/sim.h"
#include "game/core/tick.h"
#include "game/platform/image_list.h"
#include "game/platform/surface.h"
#include "game/render/playfield.h"
#include "game/screens/app.h"
#include "game/screens/shell.h"
#include "rawblit.h"
#include "stresslevel.h"
#include "tilecount.h"
#include "timing.h"

namespace {

constexpr int kWarmupFrames = 120;  // until the falling list is full and the creatures roam
constexpr int32_t kBombSpacing = 4; // frames between two bombs going off

template <class T> T medianvalue(std::vector<T> v) {
    if (v.empty()) return T{};
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

struct Snapshot {
    std::unique_ptr<PlayState> play;
    MessageQueue messages;
};

void restore(App& app, const Snapshot& s, int round) {
    app.game->play = *s.play;
    app.shell.messages = s.messages;
    app.game->rng.reseed(static_cast<uint64_t>(round) + 1);
}

} // namespace

PlayFigures runplay(App& app, const PlayRun& run) {
    Game& g = *app.game;
    {
        auto record = std::make_unique<LevelRecord>();
        buildstresslevel(*record, "computer.dxg");
        setuplevel(g, *record);
    }
    g.shell.showfps = false;
    g.shell.vulnerable = false;
    // Recorded as every level played is, so the counts below include the recorder's.
    app.recorder.begin(g, "stress.lev");
    setscreen(app, screen::Play);
    for (int i = 0; i < kWarmupFrames; ++i)
        runframe(app, run.elapsed);
    lightbombs(g, kBombSpacing, run.elapsed);
    // SDL builds a picture's blit map (and its RLE runs) on its first blit, allocating: do that
    // for every pattern now, as a moment of play would, so the measured frames are steady play.
    for (const ImageList* list : {&app.patratele, &app.perslist})
        for (int item = 0; item < list->itemcount(); ++item)
            for (int pattern = 0; pattern < list->patterncount(item); ++pattern)
                app.dxdraw.draw(*list, item, pattern, 0, 0);
    Snapshot snap{std::make_unique<PlayState>(g.play), app.shell.messages};
    RawBlit raw(app.patratele, app.perslist);
    auto seen = std::make_unique<BlitCount>();

    PlayFigures f;
    const size_t total = static_cast<size_t>(run.rounds) * static_cast<size_t>(run.framesperround);
    std::vector<double> tick, draw, both, shell, pictures, sheet, copy, background, tilesown,
        blasts;
    std::vector<int32_t> visible, tiles, calls, falling, explosions, creatures;
    for (auto* v :
         {&tick, &draw, &both, &shell, &pictures, &sheet, &copy, &background, &tilesown, &blasts})
        v->reserve(total);
    for (auto* v : {&visible, &tiles, &calls, &falling, &explosions, &creatures})
        v->reserve(total);

    // The simulation and the drawing, timed apart on the same sequence of states.
    for (int round = 0; round < run.rounds; ++round) {
        restore(app, snap, round);
        for (int i = 0; i < run.framesperround; ++i) {
            const alloccount::Counts before = alloccount::now();
            const auto t0 = timing::Clock::now();
            simulationstep(g, run.elapsed);
            const auto t1 = timing::Clock::now();
            const alloccount::Counts simmade = alloccount::since(before);
            const alloccount::Counts drawbefore = alloccount::now();
            const auto t2 = timing::Clock::now();
            drawplayfield(g, app.dxdraw, app.perslist, app.patratele, run.elapsed);
            const auto t3 = timing::Clock::now();
            const uint64_t made = simmade.total() + alloccount::since(drawbefore).total();

            // The raw blits of the pictures just drawn.
            counttiles(g, app.perslist, app.patratele, *seen);
            const BlitCount& n = *seen;
            const auto r0 = timing::Clock::now();
            raw.background();
            const auto r1 = timing::Clock::now();
            raw.pictures(n, 0, n.tiles);
            const auto r2 = timing::Clock::now();
            raw.pictures(n, n.tiles, n.visible);
            const auto r3 = timing::Clock::now();
            raw.sheet(n.visible);
            const auto r4 = timing::Clock::now();
            raw.copyframe();
            const auto r5 = timing::Clock::now();
            background.push_back(timing::microseconds(r0, r1));
            tilesown.push_back(timing::microseconds(r1, r2));
            blasts.push_back(timing::microseconds(r2, r3));
            pictures.push_back(timing::microseconds(r0, r3));
            sheet.push_back(timing::microseconds(r3, r4));
            copy.push_back(timing::microseconds(r4, r5));
            playoutcome(g, run.elapsed);
            f.playmax = std::max(f.playmax, made);
            f.playtotal += made;
            const double ticktime = timing::microseconds(t0, t1),
                         drawtime = timing::microseconds(t2, t3);
            tick.push_back(ticktime);
            draw.push_back(drawtime);
            both.push_back(ticktime + drawtime);
            visible.push_back(n.visible);
            tiles.push_back(n.tiles);
            calls.push_back(n.calls);
            falling.push_back(g.play.fallcount);
            explosions.push_back(g.play.explosioncount);
            creatures.push_back(g.play.level.objectcount);
        }
    }

    // The shell's own play frame: messages, the play screen's handler, the overlay.
    for (int round = 0; round < run.rounds; ++round) {
        restore(app, snap, round);
        for (int i = 0; i < run.framesperround; ++i) {
            const alloccount::Counts before = alloccount::now();
            const auto t0 = timing::Clock::now();
            runframe(app, run.elapsed);
            const auto t1 = timing::Clock::now();
            const alloccount::Counts made = alloccount::since(before);
            shell.push_back(timing::microseconds(t0, t1));
            f.shellmax = std::max(f.shellmax, made.total());
            f.shelltotal += made.total();
            f.news += made.news;
            f.mallocs += made.mallocs;
            if (g.shell.screen != screen::Play) f.stayed = false;
        }
    }

    f.frames = static_cast<int>(total);
    f.tick = timing::median(tick);
    f.draw = timing::median(draw);
    f.tickdraw = timing::median(both);
    f.shellframe = timing::median(shell);
    f.pictures = timing::median(pictures);
    f.sheet = timing::median(sheet);
    f.copy = timing::median(copy);
    f.background = timing::median(background);
    f.tilesown = timing::median(tilesown);
    f.blasts = timing::median(blasts);
    f.tiles = medianvalue(tiles);
    f.visible = medianvalue(visible);
    f.calls = medianvalue(calls);
    f.falling = medianvalue(falling);
    f.explosions = medianvalue(explosions);
    f.creatures = medianvalue(creatures);
    return f;
}
