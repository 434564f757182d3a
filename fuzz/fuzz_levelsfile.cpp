// Fuzzes the levels file readers; whatever the editor's reader accepts must write and read back.
#include <cstdlib>
#include <memory>

#include "shared/levelsfile.h"

namespace {

struct Scratch {
    Tlevels levels;
    std::array<std::string, kMaxLevels + 1> names;
    LevelRecord level;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto scratch = std::make_unique<Scratch>();
    std::span<const uint8_t> file(data, size);
    try {
        parselevelsdirectory(file, "fuzz.lev", scratch->levels, scratch->names);
        for (int k = 1; k <= scratch->levels.levelcount; ++k)
            parselevel(file, "fuzz.lev", scratch->levels, k, scratch->level);
    } catch (const FormatError&) {
    }
    try {
        // A small capacity keeps each run's memory low; the checks are the same.
        LevelsFile loaded = parselevelsfile(file, "fuzz.lev", 8);
        std::vector<uint8_t> written = encodelevelsfile(loaded);
        LevelsFile again = parselevelsfile(written, "fuzz.lev", 8);
        if (encodelevelsfile(again) != written) std::abort();
    } catch (const FormatError&) {
    }
    return 0;
}
