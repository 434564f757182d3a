// Fuzzes playing a level: the first level of a levels file set up as screen 5 does, then a few
// frames of the play screen, each simulated and drawn on a graphics set of small flat tiles.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/loadlevel.h"
#include "game/platform/image_list.h"
#include "scenario.h"
#include "shared/levelsfile.h"

namespace {

constexpr int kFrames = 4;

void flatitem(ImageList& list, const std::string& name, int patterns, int w, int h, uint32_t argb) {
    std::vector<uint32_t> pixels(size_t(patterns) * size_t(w) * size_t(h), argb);
    list.additem(name, patterns * w, h, w, h, 0, 0, Transparency::Key, pixels.data());
}

// The tiles every code of the tables draws, and the game pictures the play screen looks up.
std::unique_ptr<Scenario> makescenario() {
    auto scenario = std::make_unique<Scenario>();
    for (int code = 0; code <= 81; ++code)
        flatitem(scenario->patratele(), "t" + std::to_string(code), 8, 40, 40,
                 0xFF000000u | uint32_t(code) * 0x030507u);
    for (int item = 0; item <= 40; ++item)
        flatitem(scenario->perslist(), "p" + std::to_string(item), 1, 8, 8, 0xFF808080u);
    for (const char* name : {"fondlm", "explozie", "status", "pause", "divaz", "murphy"})
        flatitem(scenario->perslist(), name, 11, 40, 40, 0xFFC0C0C0u);
    return scenario;
}

struct Scratch {
    Tlevels levels;
    std::array<std::string, kMaxLevels + 1> names;
    LevelRecord level;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Scenario> scenario = makescenario();
    static auto scratch = std::make_unique<Scratch>();
    std::span<const uint8_t> file(data, size);
    try {
        parselevelsdirectory(file, "fuzz.lev", scratch->levels, scratch->names);
        if (scratch->levels.levelcount < 1) return 0;
        parselevel(file, "fuzz.lev", scratch->levels, 1, scratch->level);
        scenario->start(scratch->level, 1, false);
    } catch (const FormatError&) {
        return 0;
    } catch (const LevelLoadError&) {
        return 0;
    }
    // The last byte holds the keys, so the player moves, snaps and places bombs too.
    const uint8_t keys = size > 0 ? data[size - 1] : 0;
    for (int k = 0; k < kFrames; ++k)
        scenario->frame(keys);
    return 0;
}
