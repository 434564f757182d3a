// A play frame's input as recorded and applied, the recorder's runs, and a replay's level.
#include "game/core/replay.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "game/core/game.h"
#include "game/core/sim.h"
#include "shared/datadirs.h"
#include "shared/dirlookup.h"
#include "shared/levelsfile.h"
#include "shared/printable.h"

// Turns what a play frame reads into a small record and back, so that a level can be replayed from
// its input alone. While recording, takeframe packs the state, the recorder joins equal
// neighbouring frames into runs, and endframe renews the bomb count that the next frame is
// measured against. On playback the cursor unrolls the runs and applyframe writes each frame into
// the game. Before that, the levels file is found, the level read and checked, and
// startreplaylevel restores the starting conditions.
ReplayFrame takeframe(const Game& g, int32_t elapsed) {
    namespace in = replayinput;
    const InputState& i = g.input;
    const PlayState& p = g.play;
    uint16_t bits = 0;
    if (i.up) bits |= in::Up;
    if (i.down) bits |= in::Down;
    if (i.left) bits |= in::Left;
    if (i.right) bits |= in::Right;
    if (i.snapkey) bits |= in::Snap;
    if (i.bombkey) bits |= in::Bomb;
    if (i.escrequest) bits |= in::Esc;
    if (p.paused) bits |= in::Paused;
    if (g.config.ballcharacter) bits |= in::Ball;
    if (!g.shell.vulnerable) bits |= in::Invulnerable;
    // More than seven in one frame cannot be typed; the rest would wait for no one.
    const int32_t given = std::clamp(p.bombsheld - p.framebombs, 0, 7);
    bits |= uint16_t(given << in::BombsShift);
    ReplayFrame f;
    // A negative time becomes 0 first, as the unsigned cast would turn it into a huge one.
    f.elapsed = uint32_t(std::max(elapsed, 0));
    f.input = bits;
    f.speed = uint16_t(std::clamp(g.config.speed, kReplaySlowest, kReplayFastest));
    return f;
}

void applyframe(Game& g, const ReplayFrame& f) {
    namespace in = replayinput;
    InputState& i = g.input;
    PlayState& p = g.play;
    i.up = f.input & in::Up;
    i.down = f.input & in::Down;
    i.left = f.input & in::Left;
    i.right = f.input & in::Right;
    i.snapkey = f.input & in::Snap;
    i.bombkey = f.input & in::Bomb;
    i.escrequest = f.input & in::Esc;
    p.paused = f.input & in::Paused;
    g.config.ballcharacter = f.input & in::Ball;
    g.shell.vulnerable = !(f.input & in::Invulnerable);
    // Counts from framebombs, not from bombsheld: after recording 2 on top of 3 the result is 5
    // again, where adding to the current 5 would give 7.
    p.bombsheld = p.framebombs + ((f.input & in::BombsMask) >> in::BombsShift);
    if (g.config.speed != f.speed) {
        g.config.speed = f.speed;
        setspeedframerates(g.tables, g.config.speed);
    }
}

void endframe(Game& g) {
    g.play.framebombs = g.play.bombsheld;
}

ReplayRecorder::ReplayRecorder() {
    // The capacity reserved here is also the limit that add checks before it starts a new run.
    replay_.runs.reserve(kMaxReplayRuns);
}

void ReplayRecorder::begin(const Game& g, const std::string& levelsfile) {
    replay_.levelsfile = levelsfile;
    replay_.level = g.play.levelnumber;
    replay_.digest = g.play.digest;
    replay_.seed = g.play.seed;
    replay_.ballcharacter = g.config.ballcharacter;
    replay_.outcome = replayoutcome::Unfinished;
    replay_.time = 0;
    replay_.frames = 0;
    replay_.runs.clear(); // keeps the reserved buffer
    duration_ = 0;
    active_ = true;
    overflowed_ = false;
}

void ReplayRecorder::add(const ReplayFrame& f) {
    // After an overflow, later frames are refused until the next begin, so the kept frames have no
    // gap.
    if (!active_ || overflowed_) return;
    // Past what a replay may hold the recording is not kept: a reader would refuse it.
    const uint64_t duration = duration_ + f.elapsed;
    if (replay_.frames >= kMaxReplayFrames || f.elapsed > kMaxReplayElapsed ||
        duration > kMaxReplayDuration) {
        overflowed_ = true;
        return;
    }
    // Paused frames count towards the duration but not the level time: a paused frame of 16 ms
    // adds 16 to one and 0 to the other.
    const uint64_t time =
        uint64_t(replay_.time) + ((f.input & replayinput::Paused) ? 0 : uint64_t(f.elapsed));
    auto& runs = replay_.runs;
    if (!runs.empty() && runs.back().frame == f) {
        ++runs.back().count;
    } else {
        // Only a new run needs room; a full buffer can still lengthen its last run. Pushing beyond
        // the capacity would reallocate.
        if (runs.size() == runs.capacity()) {
            overflowed_ = true;
            return;
        }
        runs.push_back(ReplayRun{1, f});
    }
    // The totals change only once the frame is stored, so a refused frame leaves them matching the
    // runs.
    ++replay_.frames;
    replay_.time = uint32_t(time);
    duration_ = duration;
}

// A result outside Won to Aborted is stored as Unfinished. An overflowed recording is returned
// too, with the frames before the overflow, so overflowed() must be asked separately. The
// reference shows the recorder's own replay, which the next begin overwrites.
const Replay& ReplayRecorder::finish(const Game& g) {
    const int32_t result = g.play.levelresult;
    replay_.outcome = result >= replayoutcome::Won && result <= replayoutcome::Aborted
                          ? uint8_t(result)
                          : replayoutcome::Unfinished;
    active_ = false;
    return replay_;
}

bool ReplayCursor::next(ReplayFrame& frame) {
    if (done()) return false;
    const ReplayRun& run = replay_->runs[run_];
    frame = run.frame;
    // For a run of 3, taken_ goes 1, 2, and at 3 the cursor moves to the next run and starts again
    // from 0.
    if (++taken_ >= run.count) {
        ++run_;
        taken_ = 0;
    }
    return true;
}

bool ReplayCursor::done() const {
    // A cursor without a replay counts as finished, which also keeps next from following a null
    // pointer.
    return !replay_ || run_ >= replay_->runs.size();
}

std::string replaylevelspath(const Replay& replay, std::string_view name,
                             const std::string& userdir, const std::string& gamedir,
                             const std::string& given) {
    // Only the file name is compared, ignoring case; a given file with another name is passed over
    // without an error.
    if (!given.empty() &&
        equalsnocase(std::filesystem::path(given).filename().string(), replay.levelsfile))
        return given;
    if (auto found = lookupdatafile(userdir, gamedir, replay.levelsfile)) return *found;
    const bool twofolders = !userdir.empty() && userdir != gamedir;
    throw std::runtime_error(std::string(name) + ": its levels file " +
                             printable(replay.levelsfile) + " is not in " + gamedir +
                             (twofolders ? " nor in " + userdir : std::string()));
}

void readreplaylevel(const Replay& replay, const std::string& levelspath, std::string_view name,
                     LevelRecord& record) {
    Tlevels levels;
    auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
    try {
        readlevelsdirectory(levelspath, levels, *names);
        readlevel(levelspath, levels, replay.level, record);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(name) + ": " + e.what());
    }
    // Stays outside the try block because it receives the name itself; inside, its errors would
    // get the prefix added again.
    checkreplaylevel(replay, record, name);
}

void startreplaylevel(Game& g, const Replay& replay, const LevelRecord& record) {
    PlayState& p = g.play;
    g.config.ballcharacter = replay.ballcharacter;
    // A replay without runs has no first frame to take the speed from, so the current speed stays.
    const int32_t speed = replay.runs.empty() ? g.config.speed : replay.runs.front().frame.speed;
    g.config.speed = speed;
    initanimationtables(g.tables, speed);
    g.shell.vulnerable = true;
    // The pointer is not part of a run: it stays where it is.
    const int32_t mousex = g.input.mousex, mousey = g.input.mousey;
    // Drops held keys and pending requests, which would otherwise carry over into the replayed
    // level.
    g.input = InputState{};
    g.input.mousex = mousex;
    g.input.mousey = mousey;
    p.levelnumber = replay.level;

    p.seed = replay.seed;
    // The generator is reseeded before setuplevel, so that anything drawn during setup follows the
    // recorded seed.
    g.rng.reseed(replay.seed);
    setuplevel(g, record);
    p.paused = false;
}
