// The levels file: layout, the game's readers, the editor's reader and writer, damaged files.
#include "shared/levelsfile.h"

#include <memory>

#include "testfiles.h"

namespace {

// A level as the editor makes a new one, with the given name and size.
LevelRecord newlevel(std::string name, int width, int height) {
    LevelRecord level;
    level.graphicsfile = "computer.dxg";
    level.levelname = std::move(name);
    level.startx = 100;
    level.starty = 100;
    level.width = width;
    level.height = height;
    // Rows and columns count from 1, so row 0 and column 0 stay as the record's constructor left
    // them. The four values are code, spare, layer and patternbase, in the order the file stores
    // them.
    for (int r = 1; r <= height; ++r)
        for (int c = 1; c <= width; ++c)
            level.cells[r][c] = tcell{16, 0, 100, 0};
    return level;
}

// Every stored word different, so a misplaced cell or field shows.
LevelRecord distinctlevel(std::string graphics, std::string name, int width, int height, int seed) {
    // The code spells out its own position: seed 5, row 2, column 1 gives 50201, and columns up to
    // 99 do not run into the row digits. spare is r - c, negative right of the diagonal, so signs
    // are exercised too. Callers give each level of a file its own seed, which makes a cell taken
    // from the wrong level visible.
    LevelRecord level = newlevel(std::move(name), width, height);
    level.graphicsfile = std::move(graphics);
    level.startx = 40 * width - 20;
    level.starty = 60 + seed;
    level.reserved = -seed;
    level.needed = 3 * seed;
    for (int r = 1; r <= height; ++r)
        for (int c = 1; c <= width; ++c)
            level.cells[r][c] = tcell{seed * 10000 + r * 100 + c, r - c, 100 + (r + c) % 3, c * 4};
    return level;
}

// A file of three differently shaped levels; the editor holds it on the heap.
std::unique_ptr<LevelsFile> samplefile() {
    // levelcount and offsets 1 to 3 are left unset on purpose of no caller: the encoder works them
    // out from the levels vector. The shapes are 6 x 4, 3 x 7 and 99 x 1, so swapped rows and
    // columns cannot go unnoticed, and the second level's empty name covers a string of length
    // zero.
    auto file = std::make_unique<LevelsFile>();
    file->header.reserved = 0x01020304;
    file->header.author = "Ana";
    file->levels.push_back(distinctlevel("computer.dxg", "First", 6, 4, 1));
    file->levels.push_back(distinctlevel("forest.dxg", "", 3, 7, 2));
    file->levels.push_back(distinctlevel("kitchen.dxg", "The third level", 99, 1, 3));
    file->header.offsets[4] = 77; // unused entries are carried as they are
    file->header.offsets[1000] = -5;
    return file;
}

// Compares the stored fields only; phase and the drawing offsets of a cell are not looked at. The
// sizes are asserted before the loops because a's width and height bound the walk through both
// records. A failed ASSERT leaves just this helper, and the calling test goes on.
void expectsamelevel(const LevelRecord& a, const LevelRecord& b) {
    EXPECT_EQ(a.graphicsfile, b.graphicsfile);
    EXPECT_EQ(a.levelname, b.levelname);
    EXPECT_EQ(a.startx, b.startx);
    EXPECT_EQ(a.starty, b.starty);
    EXPECT_EQ(a.reserved, b.reserved);
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    EXPECT_EQ(a.needed, b.needed);
    for (int r = 1; r <= a.height; ++r)
        for (int c = 1; c <= a.width; ++c) {
            const tcell& x = a.cells[r][c];
            const tcell& y = b.cells[r][c];
            ASSERT_TRUE(x.code == y.code && x.spare == y.spare && x.layer == y.layer &&
                        x.patternbase == y.patternbase)
                << "cell row " << r << " column " << c;
        }
}

TEST(LevelsFileLayout, TheDocumentedExampleFile) {
    auto file = std::make_unique<LevelsFile>();
    file->header.author = "Bob";
    file->levels.push_back(newlevel("Untitled", 40, 40));
    std::vector<uint8_t> bytes = encodelevelsfile(*file);

    // The header takes 4 bytes for reserved, 1 + 3 for the author, 4 for the level count and 4000
    // for the offsets, 4012 in all. The record takes 13 + 9 bytes for its two strings, 20 for five
    // words, 1600 cells of 16 bytes and 4 for needed, 25646 in all. Together they make 29658.
    ASSERT_EQ(bytes.size(), 29658u);
    EXPECT_EQ(levelrecordbytes(file->levels[0]), 25646);
    EXPECT_EQ(getint(bytes, 0), 0);     // reserved
    EXPECT_EQ(bytes[4], 3);             // author length
    EXPECT_EQ(getint(bytes, 8), 1);     // levelcount at 5 + n
    EXPECT_EQ(getint(bytes, 12), 4012); // offsets[1] at 9 + n
    EXPECT_EQ(getint(bytes, 16), 0);    // offsets[2], unused
    EXPECT_EQ(bytes[4012], 12);         // "computer.dxg"
    // The name's length byte is at 4025, right after the 13 bytes of the graphics file name, so
    // its letters start at 4026.
    EXPECT_EQ(std::string(bytes.begin() + 4026, bytes.begin() + 4034), "Untitled");
    EXPECT_EQ(getint(bytes, 4034), 100); // startx
    EXPECT_EQ(getint(bytes, 4038), 100); // starty
    EXPECT_EQ(getint(bytes, 4046), 40);  // width
    EXPECT_EQ(getint(bytes, 4050), 40);  // height
    EXPECT_EQ(getint(bytes, 4062), 100); // first cell's layer
    // needed is the record's last word, and with a single level also the last four bytes of the
    // file.
    EXPECT_EQ(getint(bytes, 29654), 0);  // needed
}

TEST(LevelsFileLayout, EmptyAuthorPutsTheFirstRecordAt4009AndRecordsFollowInOrder) {
    auto file = samplefile();
    file->header.author = "";
    std::vector<uint8_t> bytes = encodelevelsfile(*file);
    // Without author letters the offsets table starts at 4 + 1 + 4 = 9 and ends 4000 bytes later,
    // at 4009. The first record takes 427 bytes and the second 372, so the next two offsets are
    // 4436 and 4808.
    EXPECT_EQ(getint(bytes, 9), 4009);
    EXPECT_EQ(getint(bytes, 13), 4009 + levelrecordbytes(file->levels[0]));
    EXPECT_EQ(getint(bytes, 17), getint(bytes, 13) + levelrecordbytes(file->levels[1]));
    // Entry 4 sits at 9 + 3 * 4 = 21. The encoder fills in an entry for each level it writes and
    // has to leave the rest alone, up to entry 1000, the last one.
    EXPECT_EQ(getint(bytes, 21), 77);
    EXPECT_EQ(getint(bytes, 9 + 999 * 4), -5);
    EXPECT_EQ(bytes.size(), size_t(getint(bytes, 17) + levelrecordbytes(file->levels[2])));
    EXPECT_EQ(bytes[4009], 12); // the first record's graphics file name length
}

TEST(LevelsFileLayout, CellsAreStoredRowByRowWithTheirFourWords) {
    auto file = std::make_unique<LevelsFile>();
    file->levels.push_back(distinctlevel("g", "n", 3, 2, 5));
    std::vector<uint8_t> bytes = encodelevelsfile(*file);
    // Each one-letter string takes two bytes with its length, and five words follow: startx,
    // starty, reserved, width and height. The cells therefore start at 4033.
    size_t cells = 4009 + 2 + 2 + 5 * 4;
    // Row 2, column 1 is the fourth cell.
    size_t at = cells + 3 * 16;
    // Stored column by column, row 2, column 1 would be the second cell and this position would
    // hold another code. The words after it are spare = 2 - 1, layer and patternbase = 1 * 4.
    EXPECT_EQ(getint(bytes, at), 50201);
    EXPECT_EQ(getint(bytes, at + 4), 1);
    EXPECT_EQ(getint(bytes, at + 8), 100 + (2 + 1) % 3);
    EXPECT_EQ(getint(bytes, at + 12), 4);
    EXPECT_EQ(getint(bytes, cells + 6 * 16), 15); // needed follows the last cell
}

TEST(LevelsFileEditor, ReadThenWriteReproducesTheFileByteForByte) {
    TempDir temp;
    std::string path = temp.path("Quillnest.lev");
    auto original = samplefile();
    writelevelsfile(path, *original);
    std::vector<uint8_t> written = readbytes(path);

    LevelsFile loaded = readlevelsfile(path, 200);
    EXPECT_EQ(loaded.header.reserved, 0x01020304);
    EXPECT_EQ(loaded.header.author, "Ana");
    EXPECT_EQ(loaded.header.levelcount, 3);
    ASSERT_EQ(loaded.levels.size(), 3u);
    for (size_t k = 0; k < 3; ++k)
        expectsamelevel(loaded.levels[k], original->levels[k]);

    // This write goes over an existing file. Equal bytes show that the reader kept everything the
    // writer needs, the unused offsets included, and the directory listing shows that no helper
    // file stays behind.
    writelevelsfile(path, loaded);
    EXPECT_EQ(readbytes(path), written);
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"Quillnest.lev"});
}

TEST(LevelsFileEditor, RecordsOutOfOrderAreReadByOffsetAndWrittenBackInOrder) {
    auto file = samplefile();
    std::vector<uint8_t> bytes = encodelevelsfile(*file);
    // Level 1 and 2 trade places in the offsets table.
    int32_t first = getint(bytes, 12), second = getint(bytes, 16);
    // With the three-letter author the table starts at 9 + 3 = 12, so 12 and 16 are the entries of
    // levels 1 and 2. Only the table changes; the records stay where they are.
    setint(bytes, 12, second);
    setint(bytes, 16, first);
    LevelsFile loaded = parselevelsfile(bytes, "x.lev", 200);
    expectsamelevel(loaded.levels[0], file->levels[1]);
    expectsamelevel(loaded.levels[1], file->levels[0]);
    std::vector<uint8_t> rewritten = encodelevelsfile(loaded);
    // The writer computes offsets afresh instead of carrying the swapped ones: the level now first
    // starts right behind the header at 4012, where the loaded entry said 4439. The size is
    // unchanged because the same records were merely put in another order.
    EXPECT_EQ(getint(rewritten, 12), 4012);
    EXPECT_EQ(rewritten.size(), bytes.size());
}

TEST(LevelsFileEditor, AFileWithMoreLevelsThanTheCapacityIsRefused) {
    std::vector<uint8_t> bytes = encodelevelsfile(*samplefile());
    // The capacity belongs to the caller and is separate from the format's own limit of 1000
    // levels. A file that fills it exactly, 3 of 3, still opens.
    EXPECT_EQ(errorof<FormatError>([&] { parselevelsfile(bytes, "big.lev", 2); }),
              "big.lev: the file holds 3 levels; at most 2 can be opened");
    EXPECT_EQ(parselevelsfile(bytes, "big.lev", 3).levels.size(), 3u);
}

TEST(LevelsFileEditor, TheWriterRefusesWhatTheFileCannotHoldAndKeepsTheOldFile) {
    TempDir temp;
    std::string path = temp.path("Quillnest.lev");
    writelevelsfile(path, *samplefile());
    std::vector<uint8_t> old = readbytes(path);

    struct Case {
        const char* label;
        void (*damage)(LevelsFile&);
        const char* message;
    };
    // Messages count levels from 1 while the vector counts from 0, so damage to levels[1] is
    // reported as level 2. Strings are limited to 255 characters because their length is stored in
    // one byte.
    const Case cases[] = {
        {"long author", [](LevelsFile& f) { f.header.author.assign(256, 'a'); },
         "Quillnest.lev: the author is 256 characters long; at most 255 can be stored"},
        {"long name", [](LevelsFile& f) { f.levels[1].levelname.assign(300, 'n'); },
         "Quillnest.lev: level 2's name is 300 characters long; at most 255 can be stored"},
        {"long graphics", [](LevelsFile& f) { f.levels[2].graphicsfile.assign(256, 'g'); },
         "Quillnest.lev: level 3's graphics file name is 256 characters long; at most 255 can be "
         "stored"},
        {"width 0", [](LevelsFile& f) { f.levels[0].width = 0; },
         "Quillnest.lev: level 1 has width 0; it must be 1 to 99"},
        {"height 100", [](LevelsFile& f) { f.levels[2].height = 100; },
         "Quillnest.lev: level 3 has height 100; it must be 1 to 99"},
    };
    for (const Case& c : cases) {
        // A fresh sample for each case keeps one case's damage out of the next. The bytes on disk
        // are compared after every refusal, so the writer has to finish its checks before it
        // replaces the file.
        auto file = samplefile();
        c.damage(*file);
        EXPECT_EQ(errorof<FormatError>([&] { writelevelsfile(path, *file); }), c.message)
            << c.label;
        EXPECT_EQ(readbytes(path), old) << c.label;
    }
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"Quillnest.lev"});
}

TEST(LevelsFileGame, TheDirectoryReaderFillsTheHeaderAndTheLevelNames) {
    TempDir temp;
    std::string path = temp.path("Quillnest.lev");
    auto file = samplefile();
    writelevelsfile(path, *file);

    auto levels = std::make_unique<Tlevels>();
    // Slot 0 is unused, and the extra element makes kMaxLevels itself a valid index. The marker in
    // slot 4 shows that the directory reader touches only the names of the levels the file holds,
    // here 1 to 3.
    auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
    (*names)[4] = "kept";
    readlevelsdirectory(path, *levels, *names);
    EXPECT_EQ(levels->reserved, 0x01020304);
    EXPECT_EQ(levels->author, "Ana");
    EXPECT_EQ(levels->levelcount, 3);
    EXPECT_EQ(levels->offsets[1], 4012);
    EXPECT_EQ(levels->offsets[4], 77);
    EXPECT_EQ((*names)[1], "First");
    EXPECT_EQ((*names)[2], "");
    EXPECT_EQ((*names)[3], "The third level");
    EXPECT_EQ((*names)[4], "kept");
}

TEST(LevelsFileGame, TheLevelReaderFillsOnlyTheStoredFieldsOfTheLevelProper) {
    TempDir temp;
    std::string path = temp.path("Quillnest.lev");
    auto file = samplefile();
    writelevelsfile(path, *file);
    auto levels = std::make_unique<Tlevels>();
    auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
    readlevelsdirectory(path, *levels, *names);

    auto level = std::make_unique<LevelRecord>();
    // Every cell, border cells included, gets values that the sample levels do not contain, so an
    // untouched cell can be told from a written one. The last three values belong to fields that
    // are not in the file.
    for (auto& row : level->cells)
        for (tcell& cell : row)
            cell = tcell{777, 7, 7, 7, 2.5, 3, 4};
    // Level 2 is 3 wide and 7 high. The cells checked below lie just outside it on each side: row
    // 0, column 0, column 4 and row 8.
    readlevel(path, *levels, 2, *level);
    expectsamelevel(*level, file->levels[1]);
    // Outside rows 1..7 and columns 1..3 nothing changed, and inside only the stored words.
    EXPECT_EQ(level->cells[0][1].code, 777);
    EXPECT_EQ(level->cells[1][0].code, 777);
    EXPECT_EQ(level->cells[1][4].code, 777);
    EXPECT_EQ(level->cells[8][1].code, 777);
    EXPECT_EQ(level->cells[3][2].phase, 2.5);
    EXPECT_EQ(level->cells[3][2].offsetx, 3);

    // The same from the bytes in memory, for the widest level.
    std::vector<uint8_t> bytes = readbytes(path);
    // The record still holds level 2, so this also shows that a level can be read over another of
    // a different shape: 99 x 1 over 3 x 7.
    parselevel(bytes, "Quillnest.lev", *levels, 3, *level);
    expectsamelevel(*level, file->levels[2]);
}

TEST(LevelsFileGame, ALevelThatIsNotThereOrIsDamagedLeavesTheLevelUnchanged) {
    TempDir temp;
    std::string path = temp.path("Quillnest.lev");
    auto file = samplefile();
    writelevelsfile(path, *file);
    auto levels = std::make_unique<Tlevels>();
    auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
    readlevelsdirectory(path, *levels, *names);
    // Starting from level 1's contents gives the failed reads something to spoil. The single
    // comparison near the end covers all of them, so a reader may store into the record only once
    // the whole level has proved good.
    auto level = std::make_unique<LevelRecord>(file->levels[0]);

    for (int k : {0, 4, -1})
        EXPECT_EQ(errorof<FormatError>([&] { readlevel(path, *levels, k, *level); }),
                  "Quillnest.lev: there is no level " + std::to_string(k) +
                      "; the file holds 3 levels");

    // The file was cut inside level 3's cells after the directory was read.
    std::vector<uint8_t> bytes = readbytes(path);
    // The last 20 bytes are level 3's needed word and its last cell. The directory in memory still
    // has the old offsets, so the level reader has to check against the file as it is now.
    bytes.resize(bytes.size() - 20);
    writebytes(path, bytes);
    EXPECT_EQ(errorof<FormatError>([&] { readlevel(path, *levels, 3, *level); }),
              "Quillnest.lev: level 3 ends past the end of the file");
    Tlevels moved = *levels;
    // An offset equal to the file size points one past the last byte and is refused like any other
    // outside value.
    moved.offsets[2] = int32_t(bytes.size());
    EXPECT_EQ(errorof<FormatError>([&] { readlevel(path, moved, 2, *level); }),
              "Quillnest.lev: level 2 starts at " + std::to_string(bytes.size()) +
                  ", outside the file");
    moved.offsets[2] = -1;
    EXPECT_EQ(errorof<FormatError>([&] { readlevel(path, moved, 2, *level); }),
              "Quillnest.lev: level 2 starts at -1, outside the file");
    // The 12 bytes skipped are the length byte and letters of kitchen.dxg, so "The third level" is
    // taken for the graphics file name and everything after it is out of step. The test asks only
    // for a FormatError, as it does not matter which check stops the read.
    moved.offsets[2] = levels->offsets[3] + 12; // inside a record: reads garbage as a record
    EXPECT_THROW(readlevel(path, moved, 2, *level), FormatError);
    expectsamelevel(*level, file->levels[0]);
    // A file that cannot be opened raises FileError, whereas bad contents raise FormatError.
    EXPECT_THROW(readlevel(temp.path("none.lev"), *levels, 1, *level), FileError);
}

// The same damaged bytes go to the game's directory reader and the editor's reader; damage past
// a record's name is the level reader's to find, so the game's other levels stay playable.
TEST(LevelsFileDamaged, EveryReaderNamesTheFileAndTheProblem) {
    auto file = std::make_unique<LevelsFile>();
    file->header.author = "ab";
    file->levels.push_back(distinctlevel("computer.dxg", "One", 2, 2, 1));
    file->levels.push_back(distinctlevel("forest.dxg", "Two", 3, 2, 2));
    const std::vector<uint8_t> good = encodelevelsfile(*file);
    // With the two-letter author the level count is at 7 and the offsets start at 11, so level 2's
    // entry is at 15. Its record starts at 4011 + 105 = 4116. The asserts pin these positions,
    // because the damage below is placed by them.
    const size_t second = size_t(getint(good, 15));
    ASSERT_EQ(second, 4011u + 105u);
    ASSERT_EQ(good.size(), second + 135u);
    // Level 2's width comes after 11 bytes of graphics file name, 4 of name and 12 for startx,
    // starty and reserved. Its height is 4 bytes further on.
    const size_t secondwidth = second + 11 + 4 + 12;

    struct Case {
        std::string label;
        std::vector<uint8_t> bytes;
        std::string message;
        bool inrecord = false; // past level 2's name: the directory takes the file
    };
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
    auto with = [&](size_t at, int32_t value) {
        std::vector<uint8_t> bytes = good;
        setint(bytes, at, value);
        return bytes;
    };
    // An author of 255 characters would end at byte 260, far past the 40 bytes that are left.
    std::vector<uint8_t> longauthor = cut(40);
    longauthor[4] = 255;
    std::vector<uint8_t> longname = good;
    // This is the length byte of level 2's name. 200 characters from 4128 would end at 4328, but
    // the file has 4251 bytes.
    longname[second + 11] = 200;

    // The width 0x40000000 has to fail the range check before it enters any size calculation:
    // times 16 bytes a cell it no longer fits 32 bits. In the last case height 3 is legal in
    // itself, but the extra row of three cells needs 48 bytes the file does not have.
    const Case cases[] = {
        {"empty file", {}, "file ends while reading the header"},
        {"cut in reserved", cut(2), "file ends while reading the header"},
        {"cut in author", cut(6), "file ends while reading the author"},
        {"author longer than the file", longauthor, "file ends while reading the author"},
        {"cut in level count", cut(9), "file ends while reading the level count"},
        {"cut in offsets", cut(2000), "file ends while reading the offsets table"},
        {"header only", cut(4011), "level 1 starts at 4011, outside the file"},
        {"negative level count", with(7, -1), "the level count is -1; it must be 0 to 1000"},
        {"level count 1001", with(7, 1001), "the level count is 1001; it must be 0 to 1000"},
        {"huge level count", with(7, INT32_MAX),
         "the level count is 2147483647; it must be 0 to 1000"},
        {"negative offset", with(15, -4), "level 2 starts at -4, outside the file"},
        {"offset past the end", with(15, 999999), "level 2 starts at 999999, outside the file"},
        {"offset at the end", with(15, int32_t(good.size())),
         "level 2 starts at " + std::to_string(good.size()) + ", outside the file"},
        {"cut in graphics name", cut(second + 5),
         "file ends while reading level 2's graphics file name"},
        {"name longer than the file", longname, "file ends while reading level 2's name"},
        {"cut in width", cut(secondwidth + 2), "file ends while reading level 2's width", true},
        {"width 0", with(secondwidth, 0), "level 2 has width 0; it must be 1 to 99", true},
        {"width 100", with(secondwidth, 100), "level 2 has width 100; it must be 1 to 99", true},
        {"huge width", with(secondwidth, 0x40000000),
         "level 2 has width 1073741824; it must be 1 to 99", true},
        {"negative height", with(secondwidth + 4, -3), "level 2 has height -3; it must be 1 to 99",
         true},
        {"cut in cells", cut(good.size() - 20), "level 2 ends past the end of the file", true},
        {"cut in needed", cut(good.size() - 1), "level 2 ends past the end of the file", true},
        {"cells run past the end", with(secondwidth + 4, 3),
         "level 2 ends past the end of the file", true},
    };
    for (const Case& c : cases) {
        const std::string expected = "Quillnest.lev: " + c.message;
        auto levels = std::make_unique<Tlevels>();
        auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
        if (c.inrecord) {
            // The directory reader stops at the names, so it takes this file whole, and level 1
            // can still be read. Only asking for level 2 brings up the error.
            parselevelsdirectory(c.bytes, "Quillnest.lev", *levels, *names);
            EXPECT_EQ(levels->levelcount, 2) << c.label;
            EXPECT_EQ((*names)[2], "Two") << c.label;
            auto level = std::make_unique<LevelRecord>();
            parselevel(c.bytes, "Quillnest.lev", *levels, 1, *level);
            EXPECT_EQ(level->levelname, "One") << c.label;
            EXPECT_EQ(errorof<FormatError>(
                          [&] { parselevel(c.bytes, "Quillnest.lev", *levels, 2, *level); }),
                      expected)
                << c.label;
        } else {
            EXPECT_EQ(errorof<FormatError>(
                          [&] { parselevelsdirectory(c.bytes, "Quillnest.lev", *levels, *names); }),
                      expected)
                << c.label;
            // A refused directory must leave the count at its initial 0 even when the fault lies
            // in the last name, so results are stored only after everything has been read.
            EXPECT_EQ(levels->levelcount, 0) << c.label << ": the directory was taken in part";
        }
        // The editor reads all levels at once, so it reports both groups of damage, in the same
        // words as the game's readers.
        EXPECT_EQ(errorof<FormatError>([&] { parselevelsfile(c.bytes, "Quillnest.lev", 200); }),
                  expected)
            << c.label;
    }
}

} // namespace
