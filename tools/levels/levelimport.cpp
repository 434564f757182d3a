// The import command: levels of a SupaPlex levels file appended to a levels file.
#include "levelimport.h"

#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>

#include "shared/atomicfile.h"
#include "shared/levelsfile.h"
#include "shared/newlevel.h"
#include "shared/supaplexlevels.h"

namespace fs = std::filesystem;

namespace {

// The target's bytes with the levels appended; total := the levels it then holds. A missing
// target is an empty file; one that exists and cannot be read is an error, so it is never
// replaced by the imported levels alone.
std::vector<uint8_t> appended(const std::optional<std::vector<uint8_t>>& current,
                              const std::string& targetname, const SupaplexLevels& levels,
                              const std::vector<int>& numbers, size_t& total) {
    auto file = std::make_unique<LevelsFile>();
    if (current) *file = parselevelsfile(*current, targetname, kEditorMaxLevels);
    const size_t held = file->levels.size();
    if (held + numbers.size() > size_t(kEditorMaxLevels))
        throw std::runtime_error(targetname + ": it holds " + std::to_string(held) +
                                 " levels; appending " + std::to_string(numbers.size()) +
                                 " would make more than " + std::to_string(kEditorMaxLevels));
    file->levels.reserve(held + numbers.size());
    for (int n : numbers) {
        LevelRecord& level = file->levels.emplace_back();
        setnewlevel(level);
        level.levelname = importlevelname(supaplextitle(levels, n));
        translatesupaplexlevel(levels, n, level);
    }
    file->header.levelcount = int32_t(file->levels.size());
    total = file->levels.size();
    try {
        return encodelevelsfile(*file);
    } catch (const FormatError& error) {
        throw FormatError(targetname + ": " + error.what());
    }
}

std::string numberlist(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(n);
    return text;
}

} // namespace

std::string importlevels(const std::string& source, const std::string& target,
                         const std::vector<int>& requested) {
    const std::string sourcename = fs::path(source).filename().string();
    const std::string targetname = fs::path(target).filename().string();
    for (int n : requested)
        if (n < 1 || n > kSupaplexLevels)
            throw std::runtime_error(sourcename + ": there is no level " + std::to_string(n) +
                                     "; the file holds levels 1 to " +
                                     std::to_string(kSupaplexLevels));
    std::vector<int> numbers = requested;
    if (numbers.empty()) {
        numbers.resize(kSupaplexLevels);
        std::iota(numbers.begin(), numbers.end(), 1);
    }

    const SupaplexLevels levels = readsupaplexlevels(source);
    size_t total = 0;
    // The target is read, extended and replaced under the lock every save takes, so an import
    // running at the same time waits and then appends to what this one wrote.
    updatefileatomically(target, uint64_t(kMaxLevelsFileBytes), [&](const auto& current) {
        return appended(current, targetname, levels, numbers, total);
    });

    const std::string which =
        requested.empty() ? "1 to " + std::to_string(kSupaplexLevels) : numberlist(numbers);
    return "appended " + std::to_string(numbers.size()) +
           (numbers.size() == 1 ? " level" : " levels") + " of " + sourcename + " (" + which +
           ") to " + targetname + ", which now holds " + std::to_string(total) + " levels";
}
