// The replay file (".qnr"): the input of one level played, run-length encoded
// (docs/replay-format.md).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fileerror.h"
#include "shared/frametime.h"
#include "shared/levelrecord.h"

constexpr uint16_t kReplayVersion = 1;
// Runs a replay holds at most: the recorder reserves this many once. At one run a frame (frame
// times that keep changing) that is over an hour at 60 frames a second.
constexpr uint32_t kMaxReplayRuns = 1u << 18;
constexpr int32_t kReplaySlowest = 200, kReplayFastest = 400; // the game's speed range
constexpr uint32_t kMaxReplayElapsed = kMaxFrameElapsed;      // the frame timer's largest frame
// The longest level a replay holds: its frames, paused ones included, last at most four hours,
// and there are at most 2^23 of them (over two hours at 1000 frames a second). A recording that
// goes on longer is not kept, so playing any replay ends in bounded time.
constexpr uint64_t kMaxReplayDuration = uint64_t{4} * 60 * 60 * 1000;
constexpr uint32_t kMaxReplayFrames = 1u << 23;
constexpr size_t kReplayHeaderBytes = 39;                     // without the levels file name
constexpr size_t kReplayRunBytes = 12;
constexpr uint64_t kMaxReplayBytes =
    kReplayHeaderBytes + 255 + uint64_t(kMaxReplayRuns) * kReplayRunBytes;

// Bits of a frame's input word: what the simulation read in that frame.
namespace replayinput {
constexpr uint16_t Up = 1 << 0, Down = 1 << 1, Left = 1 << 2, Right = 1 << 3;
constexpr uint16_t Snap = 1 << 4, Bomb = 1 << 5;
constexpr uint16_t Esc = 1 << 6;          // the Esc request the level's outcome reads
constexpr uint16_t Paused = 1 << 7;       // the game was paused
constexpr uint16_t Ball = 1 << 8;         // the "ball" character was chosen
constexpr uint16_t Invulnerable = 1 << 9; // the cheat's invincibility was on
constexpr int BombsShift = 10;            // bombs the cheat gave since the last frame, 0..7
constexpr uint16_t BombsMask = 7 << BombsShift;
constexpr uint16_t Known = (1 << 13) - 1;
} // namespace replayinput

struct ReplayFrame {
    uint32_t elapsed = 0; // ms
    uint16_t input = 0;   // replayinput bits
    uint16_t speed = 300; // the game speed
    bool operator==(const ReplayFrame&) const = default;
};

// `count` frames alike.
struct ReplayRun {
    uint32_t count = 0;
    ReplayFrame frame;
    bool operator==(const ReplayRun&) const = default;
};

// How a recorded level ended.
namespace replayoutcome {
constexpr uint8_t Unfinished = 0, Won = 1, Lost = 2, Aborted = 3;
}

struct Replay {
    std::string levelsfile; // the levels file's name, without a directory
    int32_t level = 1;
    uint64_t digest = 0; // leveldigest of the record played
    uint64_t seed = 0;   // the random seed at the level load
    bool ballcharacter = false;
    uint8_t outcome = replayoutcome::Unfinished;
    uint32_t time = 0;   // the level time at the end: the ms of the frames not paused
    uint32_t frames = 0; // the runs' counts added up
    std::vector<ReplayRun> runs;
};

// A digest of a level record's stored bytes (64-bit FNV-1a): a replay refuses a level whose
// record has changed since it was recorded.
uint64_t leveldigest(const LevelRecord& record);

// The file's bytes. Refuses (FormatError) what a reader would refuse.
std::vector<uint8_t> encodereplay(const Replay& replay);
// Reads and checks every field; throws FormatError "<name>: <problem>".
Replay parsereplay(std::span<const uint8_t> file, std::string_view name);

// FileError or FormatError naming the file.
Replay readreplay(const std::string& path);
// Replaces the file atomically.
void writereplay(const std::string& path, const Replay& replay);

// Throws std::runtime_error naming the replay when its level's record is not the one recorded.
void checkreplaylevel(const Replay& replay, const LevelRecord& record, std::string_view name);
