// The SupaPlex levels file: reading it, its titles, level names and the translation of a level.
#include "shared/supaplexlevels.h"

#include <memory>

#include "supaplexsample.h"
#include "testfiles.h"

namespace {

// Larger than every cell code the tests below expect from a translation, the highest being 63, so
// an overwritten ring cell cannot pass for an untouched one.
constexpr int32_t kRingMark = 900;

// For the 58 by 22 level the ring is rows 0 and 23 and columns 0 and 59. Cells further out are not
// ring, except where they share row 0 or column 0, so callers stay within those bounds.
bool isring(int r, int c) {
    return r == 0 || c == 0 || r == kImportHeight + 1 || c == kImportWidth + 1;
}

// A record as the editor gives one to the translation: a new level, its ring marked so that a
// write outside the level proper shows.
std::unique_ptr<LevelRecord> givenlevel() {
    auto level = std::make_unique<LevelRecord>();
    level->graphicsfile = "forest.dxg";
    level->levelname = "Named";
    level->startx = level->starty = 100;
    for (auto& row : level->cells)
        row.fill(tcell{16, 0, 100, 0});
    // The marks go in after the fill, which covers the ring cells as well and would erase them.
    for (int r = 0; r <= kImportHeight + 1; ++r)
        for (int c = 0; c <= kImportWidth + 1; ++c)
            if (isring(r, c)) level->cells[r][c].code = kRingMark;
    return level;
}

// The name is only a label here; the bytes come from memory and no such file is opened.
SupaplexLevels parsesample(const SupaplexSample& sample) {
    return parsesupaplexlevels(sample.bytes, "Levels.dat");
}

TEST(SupaplexLevels, TheLevelIsTheGridWithoutItsRing) {
    SupaplexSample sample;
    // Level 7: empty inside, its four corners distinct.
    for (int r = 1; r <= 22; ++r)
        for (int c = 1; c <= 58; ++c)
            sample.settile(7, r, c, 0);
    // Four different tiles in the corners reveal a grid that is mirrored, transposed or shifted by
    // one, which equal corners would hide.
    sample.settile(7, 1, 1, 4);
    sample.settile(7, 1, 58, 20);
    sample.settile(7, 22, 1, 1);
    sample.settile(7, 22, 58, 7);
    sample.settile(8, 1, 1, 24); // the next record is not read
    const SupaplexLevels file = parsesample(sample);
    auto level = givenlevel();
    // Nonzero values are put in first, so that the zeros expected afterwards must have been
    // written by the translation and not merely left from a new record.
    level->needed = 5;
    level->reserved = 9;
    translatesupaplexlevel(file, 7, *level);

    EXPECT_EQ(level->width, 58);
    EXPECT_EQ(level->height, 22);
    EXPECT_EQ(level->startx, 100);
    EXPECT_EQ(level->starty, 100);
    EXPECT_EQ(level->needed, 0);
    EXPECT_EQ(level->reserved, 0);
    EXPECT_EQ(level->levelname, "Named");
    EXPECT_EQ(level->graphicsfile, "forest.dxg");
    EXPECT_EQ(level->cells[1][1].code, 12);
    EXPECT_EQ(level->cells[1][58].code, 19);
    EXPECT_EQ(level->cells[22][1].code, 20);
    EXPECT_EQ(level->cells[22][58].code, 63);
    int empty = 0;
    for (int r = 1; r <= 22; ++r)
        for (int c = 1; c <= 58; ++c) {
            const tcell& cell = level->cells[r][c];
            // Adds 1 for a cell that is empty in all three respects. Of the 58 * 22 = 1276 cells
            // the four corners differ, so the count must be 1272.
            empty += cell.code == 15 && cell.layer == 100 && cell.patternbase == 0;
        }
    EXPECT_EQ(empty, 58 * 22 - 4); // no wall of the ring came in
    for (int r = 0; r <= 23; ++r)
        for (int c = 0; c <= 59; ++c)
            if (isring(r, c)) {
                EXPECT_EQ(level->cells[r][c].code, kRingMark) << "row " << r << ", column " << c;
            }
}

TEST(SupaplexLevels, TileBytesBecomeTheirCells) {
    // Several tiles share a result: 9 to 12 and 13 to 16 both give codes 49 to 52 on layer 102,
    // and 8 and 18 both give 21. Tiles 26 and 27, like 37 and 38, share a code and differ only in
    // patternbase, 0 for the first and 1 for the second.
    const struct {
        uint8_t tile;
        int32_t code, patternbase, layer;
    } cases[] = {
        {0, 15, 0, 100},  {1, 20, 0, 100},  {3, 16, 0, 100},  {4, 12, 0, 100},   {7, 63, 0, 100},
        {8, 21, 0, 100},  {9, 49, 0, 102},  {10, 50, 0, 102}, {11, 51, 0, 102},  {12, 52, 0, 102},
        {13, 49, 0, 102}, {14, 50, 0, 102}, {15, 51, 0, 102}, {16, 52, 0, 102},  {17, 38, 0, 100},
        {18, 21, 0, 100}, {21, 16, 0, 100}, {22, 16, 0, 100}, {23, 16, 0, 100},  {24, 39, 0, 100},
        {25, 16, 0, 100}, {26, 29, 0, 100}, {27, 29, 1, 100}, {33, 34, 0, 100},  {37, 31, 0, 100},
        {38, 31, 1, 100}, {39, 16, 0, 100}, {40, 16, 0, 100}, {255, 16, 0, 100},
    };
    SupaplexSample sample;
    // One case per cell of row 3 of the last level, so that neighbours stay side by side.
    int column = 1;
    for (const auto& x : cases)
        sample.settile(111, 3, column++, x.tile);
    // The 29 cases fill columns 1 to 29, and this puts circuit to the right of the last one.
    sample.settile(111, 3, column, 2);
    // Level 111 begins at 110 * 1536 = 168960 and its record ends at 170496, the end of the file,
    // so this also tests the last record's offset.
    const SupaplexLevels file = parsesample(sample);
    auto level = givenlevel();
    translatesupaplexlevel(file, 111, *level);
    column = 1;
    for (const auto& x : cases) {
        // A tile's row and column in the file are also its cell's indexes, since both grids have
        // the ring at index 0; no offset is needed.
        const tcell& cell = level->cells[3][column++];
        EXPECT_EQ(cell.code, x.code) << "tile " << int(x.tile);
        EXPECT_EQ(cell.patternbase, x.patternbase) << "tile " << int(x.tile);
        EXPECT_EQ(cell.layer, x.layer) << "tile " << int(x.tile);
    }
    // No tile places the player: the start stays where a new level has it.
    EXPECT_EQ(level->startx, 100);
    EXPECT_EQ(level->starty, 100);
}

TEST(SupaplexLevels, TitlesAsStoredAndNamesTrimmed) {
    SupaplexSample sample;
    // The six characters are padded with 17 spaces to the stored 23, and the title comes back with
    // that padding intact.
    sample.settitle(2, "  -x- ");
    const SupaplexLevels file = parsesample(sample);
    EXPECT_EQ(supaplextitle(file, 1), "----- LEVEL 001 -------");
    EXPECT_EQ(supaplextitle(file, 2), "  -x-                  ");
    EXPECT_EQ(supaplextitle(file, 111), "----- LEVEL 111 -------");
    EXPECT_EQ(supaplexlistline(file, 1), "1 ----- LEVEL 001 -------");
    EXPECT_EQ(supaplexlistline(file, 111), "111 ----- LEVEL 111 -------");
    // These are the numbers directly outside the valid range 1 to 111; 0 would otherwise lead to
    // an offset before the first record.
    for (int n : {0, 112}) {
        EXPECT_THROW(supaplextitle(file, n), std::out_of_range);
        EXPECT_THROW(supaplexlistline(file, n), std::out_of_range);
        auto level = givenlevel();
        EXPECT_THROW(translatesupaplexlevel(file, n, *level), std::out_of_range);
    }

    // Spaces and dashes are stripped from both ends only, so those between words stay, double
    // spaces included. When nothing is left, as with a title of dashes or an empty one, the name
    // becomes "Untitled". Underscores are not stripped.
    const struct {
        const char* title;
        const char* name;
    } names[] = {
        {"----- LEVEL 001 -------", "LEVEL 001"},
        {"  -x-                  ", "x"},
        {"--- TWO  WORDS - OR-SO ", "TWO  WORDS - OR-SO"},
        {"                       ", "Untitled"},
        {"- - - - - - - - - - - -", "Untitled"},
        {"", "Untitled"},
        {"_under_", "_under_"},
    };
    for (const auto& x : names)
        EXPECT_EQ(importlevelname(x.title), x.name) << '"' << x.title << '"';
}

TEST(SupaplexLevels, ReadsTheRecordsAndRefusesAShortOrUnreadableFile) {
    TempDir dir;
    SupaplexSample sample;
    // A distinct tile in the last record makes the byte comparison below notice if that record is
    // lost or replaced.
    sample.settile(111, 5, 5, 4);
    std::vector<uint8_t> longer = sample.bytes;
    // The 700 extra bytes have to be dropped: the result is compared with the sample's bytes
    // alone.
    longer.resize(kSupaplexFileBytes + 700, 7);
    writebytes(dir.path("LONGER.DAT"), longer);
    const SupaplexLevels file = readsupaplexlevels(dir.path("LONGER.DAT"));
    EXPECT_EQ(file.bytes, sample.bytes);
    EXPECT_EQ(file.name, "LONGER.DAT");

    // One byte short of 170496 is already refused, and the message gives the actual length.
    std::vector<uint8_t> shorter = sample.bytes;
    shorter.pop_back();
    writebytes(dir.path("short.dat"), shorter);
    std::string message = errorof<FormatError>([&] { readsupaplexlevels(dir.path("short.dat")); });
    EXPECT_NE(message.find("short.dat: the file is 170495 bytes long"), std::string::npos)
        << message;
    writebytes(dir.path("empty.dat"), {});
    message = errorof<FormatError>([&] { readsupaplexlevels(dir.path("empty.dat")); });
    EXPECT_NE(message.find("empty.dat: the file is 0 bytes long"), std::string::npos) << message;
    message = errorof<FileError>([&] { readsupaplexlevels(dir.path("missing.dat")); });
    EXPECT_NE(message.find("missing.dat"), std::string::npos) << message;
    // A directory must be reported as a FileError, like the missing file, and not as a levels file
    // of the wrong length.
    message = errorof<FileError>([&] { readsupaplexlevels(dir.dir()); });
    EXPECT_NE(message.find(dir.dir()), std::string::npos) << message;
}

} // namespace
