// Saving a levels file without losing the levels another program appended to it meanwhile.
#include "shared/levelssave.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "shared/atomicfile.h"
#include "shared/replayfile.h"

namespace {

using Counts = std::map<uint64_t, int>;

// Counts are kept because a file may hold equal levels: the digests {A, A, B} give 2 for A and 1
// for B.
Counts counted(const std::vector<uint64_t>& digests) {
    Counts counts;
    for (uint64_t d : digests)
        ++counts[d];
    return counts;
}

// Takes one of digest from counts; false when there is none left.
bool take(Counts& counts, uint64_t digest) {
    auto it = counts.find(digest);
    if (it == counts.end() || it->second == 0) return false;
    --it->second;
    return true;
}

// The levels of the file now that are neither in known nor in mine, in their order.
std::vector<LevelRecord> addedmeanwhile(const std::optional<std::vector<uint8_t>>& now,
                                        const std::string& name, const std::vector<uint64_t>& known,
                                        const std::vector<uint64_t>& mine) {
    std::vector<LevelRecord> added;
    if (!now) return added;
    auto ondisk = std::make_unique<LevelsFile>();
    try {
        *ondisk = parselevelsfile(*now, name, kMaxLevels);
    } catch (const FormatError&) {
        return added; // nothing in it can be kept
    }
    // A level is looked for in was first, so one that was known and that mine has since dropped is
    // not brought back. With known {A, B}, mine {A, C} and {A, B, C, D} in the file, only D is
    // added.
    Counts was = counted(known), have = counted(mine);
    for (LevelRecord& level : ondisk->levels) {
        const uint64_t digest = leveldigest(level);
        if (!take(was, digest) && !take(have, digest)) added.push_back(std::move(level));
    }
    return added;
}

} // namespace

std::vector<uint64_t> leveldigests(const LevelsFile& file) {
    std::vector<uint64_t> digests;
    digests.reserve(file.levels.size());
    for (const LevelRecord& level : file.levels)
        digests.push_back(leveldigest(level));
    return digests;
}

// The caller must put the returned levels into its own. They are in known from now on, so a later
// save whose mine lacks them would take them as deleted here and drop them from the file.
std::vector<LevelRecord> savelevelsfile(const std::string& path, const LevelsFile& mine,
                                        std::vector<uint64_t>& known, int capacity) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::vector<uint64_t> minedigests = leveldigests(mine);
    std::vector<LevelRecord> added;
    std::vector<uint64_t> written;
    updatefileatomically(path, uint64_t(kMaxLevelsFileBytes), [&](const auto& now) {
        added = addedmeanwhile(now, name, known, minedigests);
        // With a capacity of 200, 198 levels here and 3 added make 201, which is refused before
        // any bytes are encoded.
        const size_t total = mine.levels.size() + added.size();
        if (total > size_t(capacity))
            throw FormatError(name + ": another program added " + std::to_string(added.size()) +
                              " levels to it meanwhile; with them it would hold " +
                              std::to_string(total) + " levels, more than " +
                              std::to_string(capacity));
        auto file = std::make_unique<LevelsFile>(mine);
        file->levels.insert(file->levels.end(), added.begin(), added.end());
        file->header.levelcount = int32_t(file->levels.size());
        written = leveldigests(*file);
        try {
            return encodelevelsfile(*file);
        } catch (const FormatError& error) {
            throw FormatError(name + ": " + error.what());
        }
    });
    // Reached only when the update did not throw. After a failure known still describes the file
    // as last read or written, so a repeated save can again tell which levels were added.
    known = written;
    return added;
}
