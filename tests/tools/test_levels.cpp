// The level compiler (text maps <-> levels files) and the shipped "Quillnest.lev", each level
// played to its exit by its solution script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/textmap.h"
#include "levelmaps.h"
#include "runcommand.h"
#include "scenario.h"
#include "script.h"
#include "shared/levelsfile.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are on disk. A file that can't be opened gives an empty
// string and no error.
std::string readtext(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder for maps and levels files, removed afterwards.
class LevelMaps : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture in one run never share
        // a folder.
        dir = fs::temp_directory_path() /
              ("quillnest-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to the caller.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The message of the error `f` throws, empty when it throws none.
    template <typename F> static std::string error(F f) {
        // Exceptions not derived from std::exception pass through and fail the test. Because
        // success gives an empty string, a search for expected words fails when nothing was
        // thrown, and a caller that expects success compares with "".
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }
    fs::path dir;
};

void expectsamelevel(const LevelRecord& a, const LevelRecord& b) {
    EXPECT_EQ(a.levelname, b.levelname);
    EXPECT_EQ(a.graphicsfile, b.graphicsfile);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.startx, b.startx);
    EXPECT_EQ(a.starty, b.starty);
    EXPECT_EQ(a.needed, b.needed);
    // Rows and columns count from 1. The bounds come from `a` alone, and a differing size above is
    // reported without stopping the function, so the cells are still compared after a size
    // mismatch.
    for (int r = 1; r <= a.height; ++r)
        for (int c = 1; c <= a.width; ++c) {
            // Three fields decide equality. The value that tcell takes in second place is left
            // out.
            const tcell &x = a.cells[r][c], &y = b.cells[r][c];
            EXPECT_TRUE(x.code == y.code && x.layer == y.layer && x.patternbase == y.patternbase)
                << "column " << c << ", row " << r << ": " << x.code << "/" << x.layer << "/"
                << x.patternbase << " against " << y.code << "/" << y.layer << "/" << y.patternbase;
        }
}

// Six rows of six cells. H and h differ only in their last number, so losing it would merge them.
// W gives the code alone and * gives two numbers, so the shorter legend forms are read as well.
const char* const kMixedMap = "name: Mixed bag\n"
                              "graphics: kitchen.dxg\n"
                              "needed: 3\n"
                              "legend: H = 29/101/0\n"
                              "legend: h = 29/101/1\n"
                              "legend: W = 34\n"
                              "legend: * = 68/102\n" // takes a default character for another code
                              "map:\n"
                              "Hh:;,.\n"
                              "WW*O=E\n"
                              "@.lrud\n"
                              "BbDT><\n"
                              "^vSZX{\n"
                              "}+ot#.\n";

TEST_F(LevelMaps, CompileThenPrintReadsBackTheSameLevels) {
    const std::string first = write("01-first.txt", kMixedMap);
    // This map has no graphics, needed or legend line, so whatever stands in for them has to
    // survive the round trip too.
    const std::string plain = write("02-plain.txt", "name: Plain\nmap:\n......\n..@...\n......\n"
                                                    "......\n......\n***...\n");
    const LevelsFile compiled = compilemaps({first, plain});
    ASSERT_EQ(compiled.levels.size(), 2u);
    EXPECT_EQ(compiled.header.author, "Quillnest team");

    // Through the file's bytes, as the game and the editor read it.
    const std::vector<uint8_t> bytes = encodelevelsfile(compiled);
    const LevelsFile read = parselevelsfile(bytes, "Quillnest.lev", 200);
    ASSERT_EQ(read.levels.size(), 2u);
    EXPECT_EQ(read.header.author, "Quillnest team");
    const std::string* sources[] = {&first, &plain};
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(*sources[k]);
        auto original = std::make_unique<LevelRecord>();
        // The expected record comes straight from the source text, while the other has gone from
        // text to record, bytes, record and text again before it is parsed. A loss in any of those
        // steps shows up in the comparison.
        loadtextmap(*sources[k], *original);
        std::vector<std::string> warnings;
        const std::string printed = printlevel(read.levels[k], warnings);
        EXPECT_TRUE(warnings.empty());
        auto again = std::make_unique<LevelRecord>();
        parsetextmap(printed, *again, nullptr, "printed");
        expectsamelevel(*original, *again);
    }
}

TEST_F(LevelMaps, PrintGivesEveryOtherCellALegendLine) {
    // A level as the editor may leave it: cells no default character stands for.
    auto level = std::make_unique<LevelRecord>();
    parsetextmap("name: Edited\nmap:\n@.....\n......\n......\n......\n......\n......\n", *level);
    const struct {
        int c, r;
        int32_t code, layer, patternbase;
    } cells[] = {
        {2, 1, 29, 101, 0}, {3, 1, 29, 101, 1}, {4, 1, 16, 102, 0},  {1, 2, 75, 100, 0},
        {2, 2, 12, 100, 2}, {3, 2, 37, 101, 13}, {4, 2, 999, 100, 0}, {5, 2, 29, 101, 1},
    };
    // The table lists column before row, while cells takes the row first: {3, 1, 29, 101, 1} goes
    // to cells[1][3]. The eight entries hold seven distinct triples, as 29/101/1 is also at column
    // 5, row 2. The count below takes off four other lines and six rows of cells to arrive at
    // those 7.
    for (const auto& x : cells) level->cells[x.r][x.c] = tcell{x.code, 0, x.layer, x.patternbase};
    std::vector<std::string> warnings;
    const std::string printed = printlevel(*level, warnings);
    EXPECT_TRUE(warnings.empty());
    // One legend line per distinct cell: the repeated 29/101/1 shares its character.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n') - 4 - 6, 7) << printed;
    auto again = std::make_unique<LevelRecord>();
    parsetextmap(printed, *again, nullptr, "printed");
    expectsamelevel(*level, *again);
}

TEST_F(LevelMaps, PrintWarnsOrRefusesWhatAMapCannotHold) {
    auto level = std::make_unique<LevelRecord>();
    parsetextmap("name: Edited\nmap:\n@.....\n......\n......\n......\n......\n......\n", *level);
    std::vector<std::string> warnings;

    // A map has one character per cell, and the start takes it, so another code in that cell can't
    // be written. This and the broken name are losses that still give a printed map with warnings.
    // The checks below also fix their order, start cell first.
    level->cells[1][1].code = 12; // the start cell holds an infotron
    level->levelname = "two\nlines";
    const std::string printed = printlevel(*level, warnings);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("start cell"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("line breaks"), std::string::npos) << warnings[1];
    auto again = std::make_unique<LevelRecord>();
    parsetextmap(printed, *again, nullptr, "printed");
    // The line break has become a space, which keeps the name on one line and the printed map
    // readable.
    EXPECT_EQ(again->levelname, "two lines");

    // From here printlevel has to throw instead of warning. The index is row 3, column 4, while
    // the message names the column first.
    level->cells[3][4].layer = 7;
    EXPECT_NE(error([&] { printlevel(*level, warnings); }).find("column 4, row 3"), std::string::npos);
    // Putting the layer back leaves the start position as the only thing that can be refused next.
    // That position is 40 * 7 + 20 = 300, beyond column 6, the last one.
    level->cells[3][4].layer = 100;
    level->startx = 40 * 7 + 20; // column 7 of a level 6 wide
    EXPECT_NE(error([&] { printlevel(*level, warnings); }).find("start position"), std::string::npos);
}

// A map of `rows` rows of `width` cells with the start in the first cell.
std::string blankmap(int width, int rows) {
    // The width must be at least 1, since width - 1 is converted to an unsigned size. For example,
    // blankmap(5, 6) gives "@...." followed by five rows of ".....". There is no header, so
    // callers can put lines such as "graphics:" in front.
    std::string text = "map:\n";
    for (int r = 0; r < rows; ++r)
        text += (r == 0 ? "@" : ".") + std::string(size_t(width - 1), '.') + "\n";
    return text;
}

TEST_F(LevelMaps, CompileRefusesBadMapsNamingTheFile) {
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"odd.txt", blankmap(5, 6), "5 cells wide"},
        {"narrow.txt", blankmap(4, 6), "4 cells wide"},
        {"tall.txt", blankmap(6, 72), "72 cells high"},
        {"short.txt", blankmap(8, 7), "7 cells high"},
        {"letter.txt", "name: x\nmap:\n@.....\n..Q...\n", "line 4: character 'Q'"},
        {"nostart.txt", "map:\n......\n", "no start"},
        {"away.txt", "graphics: ../../etc\n" + blankmap(6, 6), "\"../../etc\" is not a plain"},
        {"deep.txt", "graphics: sets/forest.dxg\n" + blankmap(6, 6), "is not a plain file name"},
        {"nameless.txt", "graphics:\n" + blankmap(6, 6), "\"\" is not a plain file name"},
    };
    for (const auto& c : cases) {
        const std::string path = write(c.name, c.text);
        const std::string message = error([&] { compilemaps({path}); });
        EXPECT_NE(message.find(path), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
    }
    // Sizes the editor gives are accepted.
    EXPECT_EQ(error([&] { compilemaps({write("ok.txt", blankmap(70, 6))}); }), "");
}

// The shipped maps, in level order, and the solution beside each.
std::vector<fs::path> shippedmaps() {
    std::vector<fs::path> maps;
    for (const auto& entry : fs::directory_iterator(fs::path(QUILLNEST_SOURCE_DIR) / "assets" / "levels")) {
        const std::string name = entry.path().filename().string();
        // Two digits and a hyphen mark a level's map, as in "01-first.txt", and other files in the
        // folder are passed over. The size is tested first so that the three characters looked at
        // exist.
        if (entry.path().extension() == ".txt" && name.size() > 3 && std::isdigit(name[0]) &&
            std::isdigit(name[1]) && name[2] == '-')
            maps.push_back(entry.path());
    }
    // A directory_iterator promises no order. With two leading digits, sorting by path also sorts
    // by number, "09-" before "10-", so the map at index k - 1 can stand for level k.
    std::sort(maps.begin(), maps.end());
    return maps;
}

TEST(ShippedLevels, EverySolutionWinsItsLevel) {
    const fs::path outdir = outputfolder();
    const std::string levpath = (outdir / "Quillnest.lev").string();
    ASSERT_TRUE(fs::exists(levpath)) << levpath << " is not built";
    auto sim = std::make_unique<Scenario>();
    Game& g = sim->game();
    g.gamedir = outdir.string() + "/";
    // This fills in the level count that bounds the loop below and the directory that readlevel is
    // given, so it has to come before both.
    readlevelsdirectory(levpath, g.play.levels, g.play.levelnames);
    const std::vector<fs::path> maps = shippedmaps();
    // The loop indexes maps by the level count of the built file, so a mismatch has to end the
    // test here and not run past the vector.
    ASSERT_EQ(g.play.levels.levelcount, int32_t(maps.size()));
    EXPECT_GE(g.play.levels.levelcount, 31); // thirty to play, and the last one leads to the end screen

    auto record = std::make_unique<LevelRecord>();
    auto source = std::make_unique<LevelRecord>();
    // These describe the set as a whole and are checked after the loop. They are gathered before
    // the `continue` below, so levels without a solution count too.
    bool large = false, small = false, explicitneeded = false, allneeded = false;
    std::vector<std::string> graphics;
    for (int k = 1; k <= g.play.levels.levelcount; ++k) {
        const fs::path& map = maps[size_t(k - 1)];
        SCOPED_TRACE("level " + std::to_string(k) + ", " + map.filename().string());
        readlevel(levpath, g.play.levels, k, *record);
        loadtextmap(map.string(), *source);
        EXPECT_EQ(record->levelname, source->levelname);
        EXPECT_FALSE(record->levelname.empty());
        // Both sides have to be large: a level 70 wide and 24 high doesn't count.
        large |= record->width >= 60 && record->height >= 60;
        small |= record->width <= 8 && record->height <= 8;
        (record->needed == 0 ? allneeded : explicitneeded) = true;
        if (std::find(graphics.begin(), graphics.end(), record->graphicsfile) == graphics.end())
            graphics.push_back(record->graphicsfile);

        fs::path solution = map;
        solution.replace_extension(".solution");
        // A level without a written solution is proven by the solver's pass over the levels.
        if (!fs::exists(solution)) continue;
        g.play.levelnumber = k;
        // One Scenario plays all the levels in turn, so start has to clear the last result. A win
        // left over from the level before would otherwise pass for this one.
        sim->start(*record, 1, true);
        sim->run(parsescript(readtext(solution), solution.string()));
        const PlayState& p = g.play;
        EXPECT_EQ(p.levelresult, 1);
        EXPECT_TRUE(p.exitreached);
        EXPECT_GT(p.lives, 0);
        EXPECT_GE(p.infotronsgot, p.infotronsneeded);
        // Winning alone is not enough: the script has to keep running until the game has changed
        // to screen 10.
        EXPECT_EQ(sim->screen, 10) << "the solution ends before the level-end screen";
    }
    EXPECT_TRUE(large) << "no level of 60 by 60 cells or more";
    EXPECT_TRUE(small) << "no level of 8 by 8 cells or less";
    EXPECT_TRUE(allneeded && explicitneeded);
    // Counts distinct graphics file names over all levels. A level that brings in a fifth name
    // fails here, and so does a change that drops the last use of one.
    EXPECT_EQ(graphics.size(), 4u);
}

} // namespace
