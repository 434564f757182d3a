// Replay files a reader must refuse though every field is in its range: frame times that add up
// past the game's 32-bit timers, and frame counts no recording reaches. Built byte by byte, as
// the writer refuses them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/replayfile.h"

struct CraftedReplay {
    const char* what;
    std::vector<ReplayRun> runs;
    const char* problem; // in the reader's message
};

inline std::vector<CraftedReplay> craftedreplays() {
    namespace in = replayinput;
    constexpr uint32_t kLongest = 0x7FFFFFFF;
    return {
        {"two frames of 2^31-1 ms",
         {{2, {kLongest, in::Right, 300}}},
         "run 1 has a frame of 2147483647 ms; a frame lasts at most 1000 ms"},
        {"Esc, then paused frames of 2^31-1 ms",
         {{1, {16, in::Esc, 300}}, {2, {kLongest, in::Paused, 300}}},
         "run 2 has a frame of 2147483647 ms; a frame lasts at most 1000 ms"},
        {"4294967295 frames of 0 ms",
         {{0xFFFFFFFF, {0, 0, 300}}},
         "run 1 has 4294967295 frames; a replay holds at most 8388608"},
        {"two runs of the most frames",
         {{1u << 23, {0, 0, 300}}, {1u << 23, {0, in::Up, 300}}},
         "the runs hold 16777216 frames; a replay holds at most 8388608"},
        {"paused for over four hours",
         {{1, {16, 0, 300}}, {14401, {1000, in::Paused, 300}}},
         "the frames last 14401016 ms; a replay lasts at most 14400000 ms"},
    };
}

// The file's bytes with the counts the runs add up to (each within its 32 bits).
inline std::vector<uint8_t> craftedbytes(const std::vector<ReplayRun>& runs,
                                         const std::string& levelsfile = "Quillnest.lev",
                                         uint64_t digest = 0) {
    std::vector<uint8_t> out;
    auto put = [&out](uint64_t value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            out.push_back(uint8_t(value >> (8 * k)));
    };
    uint32_t frames = 0, time = 0;
    for (const ReplayRun& run : runs) {
        frames += run.count;
        if (!(run.frame.input & replayinput::Paused)) time += run.count * run.frame.elapsed;
    }
    out = {'Q', 'N', 'R', 'P'};
    put(kReplayVersion, 2);
    put(levelsfile.size(), 1);
    out.insert(out.end(), levelsfile.begin(), levelsfile.end());
    put(1, 2); // level 1
    put(digest, 8);
    put(7, 8); // seed
    put(0, 1); // character
    put(0, 1); // outcome
    put(time, 4);
    put(frames, 4);
    put(runs.size(), 4);
    for (const ReplayRun& run : runs) {
        put(run.count, 4);
        put(run.frame.elapsed, 4);
        put(run.frame.input, 2);
        put(run.frame.speed, 2);
    }
    return out;
}

// The same bytes as a string, for writing with the tests' text helpers.
inline std::string craftedtext(const std::vector<ReplayRun>& runs,
                               const std::string& levelsfile = "Quillnest.lev") {
    const std::vector<uint8_t> bytes = craftedbytes(runs, levelsfile);
    return std::string(bytes.begin(), bytes.end());
}
