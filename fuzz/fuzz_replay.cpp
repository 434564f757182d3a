// Fuzzes the replay reader and playing what it reads: a replay the reader takes must write back
// as the very bytes it read, and its frames must play on a level without undefined behaviour.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "game/core/loadlevel.h"
#include "game/core/textmap.h"
#include "game/platform/image_list.h"
#include "scenario.h"
#include "shared/replayfile.h"

namespace {

// Frames played of one input: enough for the timers, the pause and the level's end, few enough
// that an input takes milliseconds.
constexpr int kMostFrames = 256;

// Creatures, falling and pushed objects, a terminal, a bomb, a trap-free exit: every timer of play
// can run.
constexpr const char* kLevel = "needed: 1\n"
                               "map:\n"
                               "##########\n"
                               "#@.:O:*.E#\n"
                               "#:D:b:S.T#\n"
                               "#.*.B.:Z.#\n"
                               "##########\n";

void flatitem(ImageList& list, const std::string& name, int patterns, int w, int h, uint32_t argb) {
    std::vector<uint32_t> pixels(size_t(patterns) * size_t(w) * size_t(h), argb);
    list.additem(name, patterns * w, h, w, h, 0, 0, Transparency::Key, pixels.data());
}

std::unique_ptr<Scenario> makescenario() {
    auto scenario = std::make_unique<Scenario>();
    for (int code = 0; code <= 81; ++code)
        flatitem(scenario->patratele(), "t" + std::to_string(code), 8, 40, 40,
                 0xFF000000u | uint32_t(code) * 0x030507u);
    for (const char* name : {"fondlm", "explozie", "status", "pause", "divaz", "murphy"})
        flatitem(scenario->perslist(), name, 11, 40, 40, 0xFFC0C0C0u);
    return scenario;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Scenario> scenario = makescenario();
    static auto level = [] {
        auto record = std::make_unique<LevelRecord>();
        parsetextmap(kLevel, *record);
        return record;
    }();
    Replay replay;
    try {
        replay = parsereplay(std::span<const uint8_t>(data, size), "fuzz.qnr");
    } catch (const FormatError&) {
        return 0;
    }
    const std::vector<uint8_t> written = encodereplay(replay);
    if (written.size() != size || !std::equal(written.begin(), written.end(), data)) std::abort();

    // The level stands in for the one recorded: the digest is not checked, the frames are played.
    try {
        scenario->startreplay(replay, *level, false);
    } catch (const LevelLoadError&) {
        std::abort(); // the level is fixed and valid
    }
    ReplayCursor cursor(&replay);
    ReplayFrame frame;
    for (int k = 0; k < kMostFrames && scenario->screen == 9 && cursor.next(frame); ++k)
        scenario->step(frame);
    return 0;
}
