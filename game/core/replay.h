// Recording and playing back the input of a level: what each play frame reads, its recorder,
// and setting up a replay's level.
#pragma once

#include <cstdint>
#include <string>

#include "shared/replayfile.h"

struct Game;

// What the simulation reads in the coming play frame: the held keys, the pending Esc, the pause,
// the speed, the character, the cheat's invincibility and the bombs it gave since the last frame.
ReplayFrame takeframe(const Game& g, int32_t elapsed);
// Puts a frame's input in place, as the play frame then reads it. Applying the frame just taken
// changes nothing, so recording and playing back run the same frame.
void applyframe(Game& g, const ReplayFrame& frame);
// To call after each play frame: the bombs held then, against which a cheat's are counted.
void endframe(Game& g);

// Collects the frames of the level being played in runs, in a buffer reserved once: adding a
// frame never allocates. A level longer than the buffer or than a replay may last is not kept
// (overflowed()).
class ReplayRecorder {
  public:
    ReplayRecorder();
    // Starts a recording of the level just loaded (its seed and digest in g.play).
    void begin(const Game& g, const std::string& levelsfile);
    void add(const ReplayFrame& frame);
    // The outcome and the level time; the replay is then complete.
    const Replay& finish(const Game& g);
    void cancel() { active_ = false; }

    bool active() const { return active_; }
    bool overflowed() const { return overflowed_; }
    const Replay& replay() const { return replay_; }

  private:
    Replay replay_;
    uint64_t duration_ = 0; // ms of all frames, paused ones included
    bool active_ = false;
    bool overflowed_ = false;
};

// Walks a replay's frames in order.
class ReplayCursor {
  public:
    explicit ReplayCursor(const Replay* replay = nullptr) : replay_(replay) {}
    // The next frame; false after the last.
    bool next(ReplayFrame& frame);
    bool done() const;

  private:
    const Replay* replay_;
    size_t run_ = 0;
    uint32_t taken_ = 0; // frames of the current run already given
};

// The levels file a replay names: `given` (a levels file chosen for the run) when it has that
// name, else the file of that name in the user's folder or the shipped one (userdir may be empty);
// throws std::runtime_error naming `name` (the replay) and the levels file when there is none.
std::string replaylevelspath(const Replay& replay, std::string_view name,
                             const std::string& userdir, const std::string& gamedir,
                             const std::string& given);
// The level of a replay from the levels file at `levelspath`: read, checked against the digest.
// Throws std::runtime_error naming `name` (the replay) and the problem.
void readreplaylevel(const Replay& replay, const std::string& levelspath, std::string_view name,
                     LevelRecord& record);
// Sets the level up as the recorded load did: the character, the speed of the first frame, the
// seed; then setuplevel (throws LevelLoadError).
void startreplaylevel(Game& g, const Replay& replay, const LevelRecord& record);
