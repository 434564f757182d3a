// The headless play frame.
#include "game/solve/headless.h"

#include "game/core/animate.h"
#include "game/core/game.h"
#include "game/core/replay.h"
#include "game/core/sim.h"
#include "game/core/tick.h"

// Plays a level frame by frame with silent effects and an empty tile set plugged into the game.
// start fills the game from a level record and a seed and has to come first; each frame then
// passes its keys through input, simulation, animation and outcome until another screen is asked
// for.
HeadlessPlay::HeadlessPlay() : game_(std::make_unique<Game>()) {
    game_->effects = &quiet_;
    game_->tiles = &notiles_;
}

HeadlessPlay::~HeadlessPlay() = default;

void HeadlessPlay::start(const LevelRecord& record, uint64_t seed, int32_t levelnumber) {
    Game& g = *game_;
    initanimationtables(g.tables, g.config.speed);
    g.input = InputState{};
    g.shell.vulnerable = true;
    // The outcome never depends on the pictures: the set is not loaded, its name still checked.
    g.play.lastgraphicsfile = record.graphicsfile;
    g.play.levelnumber = levelnumber;
    g.play.seed = seed;
    g.rng.reseed(seed);
    setuplevel(g, record);
    g.play.paused = false;
    screen = kPlayScreen;
    frames = 0;
}

void HeadlessPlay::frame(uint8_t keys) {
    if (!playing()) return;
    Game& g = *game_;
    setkeys(g.input, keys);
    // The frame that is applied is also the one recorded, and its elapsed time drives the steps
    // below.
    const ReplayFrame f = takeframe(g, dt);
    applyframe(g, f);
    if (recorder) recorder->add(f);
    const auto elapsed = static_cast<int32_t>(f.elapsed);
    simulationstep(g, elapsed);
    animatecells(g, elapsed);
    const ScreenRequests next = playoutcome(g, elapsed);
    endframe(g);
    // Any other screen makes playing() false, which turns later calls into no-ops.
    if (next.last() != nextscreen::Stay) screen = next.last();
    ++frames;
}
