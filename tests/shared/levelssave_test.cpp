// Saving a levels file over one the levels tool appended to meanwhile.
#include "shared/levelssave.h"

#include <memory>
#include <optional>

#include "shared/atomicfile.h"
#include "testfiles.h"

namespace {

LevelRecord named(const std::string& name) {
    LevelRecord level;
    level.graphicsfile = "computer.dxg";
    level.levelname = name;
    level.startx = level.starty = 60;
    level.width = level.height = 3;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            level.cells[r][c] = tcell{16, 0, 100, 0};
    return level;
}

std::unique_ptr<LevelsFile> fileof(const std::vector<std::string>& names) {
    auto file = std::make_unique<LevelsFile>();
    file->header.author = "Someone";
    for (const std::string& name : names)
        file->levels.push_back(named(name));
    file->header.levelcount = int32_t(file->levels.size());
    return file;
}

std::vector<std::string> namesin(const std::string& path) {
    std::vector<std::string> names;
    for (const LevelRecord& level : readlevelsfile(path, kMaxLevels).levels)
        names.push_back(level.levelname);
    return names;
}

// What an import does: read, append, replace, under the lock.
void append(const std::string& path, const std::string& name) {
    updatefileatomically(path, uint64_t(kMaxLevelsFileBytes),
                         [&](const std::optional<std::vector<uint8_t>>& now) {
                             LevelsFile file = parselevelsfile(*now, "a.lev", kMaxLevels);
                             file.levels.push_back(named(name));
                             return encodelevelsfile(file);
                         });
}

// The editor opened A B C; meanwhile an import appended I. The editor changed B, deleted C and
// added D, and saves: its levels first, then I; it is told about I; a second save keeps I
// without reporting it again.
TEST(SaveLevelsFile, LevelsAppendedMeanwhileAreKeptAfterTheEditorsOwn) {
    TempDir temp;
    const std::string path = temp.path("a.lev");
    auto opened = fileof({"A", "B", "C"});
    writelevelsfile(path, *opened);
    std::vector<uint64_t> known = leveldigests(*opened);
    append(path, "I");

    auto mine = fileof({"A", "B2", "D"});
    const std::vector<LevelRecord> added = savelevelsfile(path, *mine, known, 200);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].levelname, "I");
    EXPECT_EQ(namesin(path), (std::vector<std::string>{"A", "B2", "D", "I"}));

    mine->levels.push_back(added[0]); // the editor shows it now
    mine->levels[0].levelname = "A2";
    EXPECT_TRUE(savelevelsfile(path, *mine, known, 200).empty());
    EXPECT_EQ(namesin(path), (std::vector<std::string>{"A2", "B2", "D", "I"}));
}

// Alone, a save writes exactly the editor's levels; a damaged file is replaced; too many levels
// in all are refused and the file stays as it was.
TEST(SaveLevelsFile, AloneDamagedAndOverfull) {
    TempDir temp;
    const std::string path = temp.path("a.lev");
    auto mine = fileof({"A", "B"});
    std::vector<uint64_t> known;
    EXPECT_TRUE(savelevelsfile(path, *mine, known, 200).empty()); // no file yet
    EXPECT_EQ(readbytes(path), encodelevelsfile(*mine));
    EXPECT_EQ(known, leveldigests(*mine));

    writebytes(path, asbytes("damaged"));
    EXPECT_TRUE(savelevelsfile(path, *mine, known, 200).empty());
    EXPECT_EQ(readbytes(path), encodelevelsfile(*mine));

    append(path, "I");
    append(path, "J");
    const std::vector<uint8_t> before = readbytes(path);
    try {
        savelevelsfile(path, *mine, known, 3);
        ADD_FAILURE() << "more levels than the capacity were written";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), "a.lev: another program added 2 levels to it meanwhile; "
                                         "with them it would hold 4 levels, more than 3");
    }
    EXPECT_EQ(readbytes(path), before);
}

} // namespace
