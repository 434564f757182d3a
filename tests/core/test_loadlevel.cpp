// Level loading: the record, the ring, the creatures, the graphics set, offsets, counters, errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/loadlevel.h"
#include "game/core/sim.h"
#include "game/core/textmap.h"
#include "shared/levelsfile.h"

namespace fs = std::filesystem;

namespace {

class SilentFx : public Effects {
  public:
    void playsound(const char*) override {}
    void stopsound(const char*) override {}
    void showmessage(int) override {}
    bool messageshown(int) const override { return false; }
};

// A graphics set of 100 items whose offsets and sizes the tests choose; it records its loads.
class FakeTiles : public TileSet {
  public:
    void loadfromfile(const std::string& path) override {
        // Thrown before the path is recorded, so loads lists successful loads only. It is a plain
        // runtime_error, which loadlevel has to turn into a LevelLoadError for loaderror to catch
        // it.
        if (fail) throw std::runtime_error(path + ": damaged image list");
        loads.push_back(path);
    }
    int itemcount() const override { return count; }
    int patterncount(int) const override { return 1; }
    // The horizontal and vertical skips of an item differ (7 and 9, 2 and 3), so a mix-up of the
    // two axes shows in the offsets test.
    int skipwidth(int item) const override { return item == 32 ? 7 : item == 12 ? 2 : 0; }
    int skipheight(int item) const override { return item == 32 ? 9 : item == 12 ? 3 : 0; }
    int width(int item) const override { return item == 12 ? 168 : 40; }
    int height(int item) const override { return item == 28 ? 168 : 40; }
    std::vector<std::string> loads;
    int count = 100;
    bool fail = false;
};

// GoogleTest builds a new fixture for each test, so the game, the random generator and the list of
// loads start fresh. The game is given the addresses of fx and tiles, which the fixture owns.
class LoadLevel : public testing::Test {
  protected:
    void SetUp() override {
        // Process number and test name together keep tests that run at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() /
              ("quillnest-loadlevel-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // The content is never read, because FakeTiles does not open the path. The files only have
        // to exist, since a missing set is an error of its own.
        std::ofstream(dir / "forest.dxg") << "set";
        std::ofstream(dir / "computer.dxg") << "set";
        g->gamedir = dir.string() + "/";
        g->effects = &fx;
        g->tiles = &tiles;
        // The tables end far below code 2000, which the animation test uses as a code past them.
        initanimationtables(g->tables, 300);
    }
    void TearDown() override { fs::remove_all(dir); }

    // In a call such as setuplevel(*g, *record(text)) the temporary record lives until the whole
    // statement ends. Keep the pointer in a variable when the record is changed or used again.
    std::unique_ptr<LevelRecord> record(const std::string& map) {
        auto r = std::make_unique<LevelRecord>();
        parsetextmap(map, *r);
        return r;
    }
    // Writes the maps as the configured levels file and reads its directory, as start-up does.
    void writelevels(const std::vector<std::string>& maps) {
        LevelsFile file;
        for (const auto& m : maps)
            file.levels.push_back(*record(m));
        // The header count is set by hand here and has to match the number of records pushed.
        file.header.levelcount = static_cast<int32_t>(maps.size());
        g->config.levelsfile = "Test.lev";
        writelevelsfile((dir / "Test.lev").string(), file);
        readlevelsdirectory((dir / "Test.lev").string(), g->play.levels, g->play.levelnames);
    }
    // Takes the column first, while the array is indexed by row first: cells[1][2] is read as
    // at(2, 1). Index 0 is the border ring, so the map itself starts at 1.
    const tcell& at(int32_t c, int32_t r) const { return g->play.level.cells[r][c]; }
    // Returns the message of a failed load, or an empty string when the level loads. Another type
    // of exception is not caught and fails the test, so this also checks that problems arrive as
    // LevelLoadError.
    std::string loaderror(int32_t k) {
        try {
            loadlevel(*g, k);
        } catch (const LevelLoadError& e) {
            return e.what();
        }
        return "";
    }

    fs::path dir;
    std::unique_ptr<Game> g = std::make_unique<Game>();
    SilentFx fx;
    FakeTiles tiles;
};

TEST_F(LoadLevel, GraphicsSetLoadsOnlyWhenTheNameChangesExactly) {
    writelevels({"graphics: forest.dxg\nmap:\n@\n", "graphics: forest.dxg\nmap:\n@\n",
                 "graphics: Forest.dxg\nmap:\n@\n", "graphics: computer.dxg\nmap:\n@\n"});
    for (int32_t k = 1; k <= 4; ++k)
        loadlevel(*g, k);
    // "Forest.dxg" is found in any letter case, and loads again because the names differ.
    const std::string forest = (dir / "forest.dxg").string();
    // Four loads give three entries, from levels 1, 3 and 4. Level 2 repeats the exact name of
    // level 1 and adds none.
    EXPECT_EQ(tiles.loads,
              (std::vector<std::string>{forest, forest, (dir / "computer.dxg").string()}));
    EXPECT_EQ(g->play.lastgraphicsfile, "computer.dxg");
}

// A positive count in the record is kept whatever the map holds, even with no infotron in it. Zero
// means that the infotrons on the map are counted: "@**" over "*.*" gives 4.
TEST_F(LoadLevel, InfotronsNeeded) {
    const struct {
        const char* map;
        int32_t needed;
    } cases[] = {
        {"needed: 7\nmap:\n@**\n", 7},
        {"needed: 7\nmap:\n@..\n", 7},
        {"needed: 0\nmap:\n@..\n", 0},
        {"needed: 0\nmap:\n@**\n*.*\n", 4},
    };
    for (const auto& c : cases) {
        setuplevel(*g, *record(c.map));
        EXPECT_EQ(g->play.infotronsneeded, c.needed) << c.map;
    }
}

TEST_F(LoadLevel, CreaturesLeaveTheGridInReadingOrder) {
    setuplevel(*g, *record("map:\n.Z.S\n@S..\nS..Z\n"));
    const tlevel& level = g->play.level;
    ASSERT_EQ(level.objectcount, 5);
    // Column, row and code, row by row from the top: the first row ".Z.S" gives (2, 1) with 39 and
    // then (4, 1) with 38. The list of objects counts from 1, hence the k - 1 below.
    const int32_t expected[5][3] = {{2, 1, 39}, {4, 1, 38}, {2, 2, 38}, {1, 3, 38}, {4, 3, 39}};
    for (int k = 1; k <= 5; ++k) {
        const tobject& o = level.objects[k];
        const auto& e = expected[k - 1];
        EXPECT_EQ(o.col, e[0]) << k;
        EXPECT_EQ(o.row, e[1]) << k;
        EXPECT_EQ(o.code, e[2]) << k;
        EXPECT_EQ(o.x, 40.0 * e[0]);
        EXPECT_EQ(o.y, 40.0 * e[1]);
        EXPECT_EQ(o.kind, e[2] == 38 ? 1 : 2);
        EXPECT_EQ(o.framecount, e[2] == 38 ? 8 : 0);
        EXPECT_EQ(o.moving, 0);
        EXPECT_EQ(level.turning[k], 0);
        // The creature now lives only in the object list; its grid cell holds 11 instead of 38 or
        // 39.
        EXPECT_EQ(at(e[0], e[1]).code, 11);
    }
}

// The level is 6 x 6, so the ring lies at index 0 and at 6 + 1 = 7. The corners have codes of
// their own, which is why the loop runs from 1 to 6 and leaves them out.
TEST_F(LoadLevel, BorderRingOfASmallLevel) {
    setuplevel(*g, *record("map:\n@.....\n......\n......\n......\n......\n......\n"));
    EXPECT_EQ(at(0, 0).code, 1);
    EXPECT_EQ(at(7, 0).code, 2);
    EXPECT_EQ(at(0, 7).code, 5);
    EXPECT_EQ(at(7, 7).code, 6);
    for (int32_t k = 1; k <= 6; ++k) {
        EXPECT_EQ(at(k, 0).code, 3);
        EXPECT_EQ(at(k, 7).code, 3);
        EXPECT_EQ(at(0, k).code, 4);
        EXPECT_EQ(at(7, k).code, 4);
        EXPECT_EQ(at(k, 0).layer, 100);
    }
}

TEST_F(LoadLevel, ClearingKeepsOldCodesOutsideAndResetsDrawingValues) {
    // This cell lies far outside the 2 x 1 map loaded next. Its code must survive the load while
    // its layer, pattern, phase and offsets go back to their defaults.
    g->play.level.cells[50][50] = tcell{32, 5, 102, 3, 2.5, 4, 4};
    g->play.level.cells[1][1].phase = 3;
    // The legend entry reads code/layer/pattern, so H must end up with layer 102 and pattern 1:
    // clearing has to come before the record's own values are written.
    setuplevel(*g, *record("legend: H = 29/102/1\nmap:\n@H\n"));
    EXPECT_EQ(at(50, 50).code, 32);
    EXPECT_EQ(at(50, 50).layer, 100);
    EXPECT_EQ(at(50, 50).patternbase, 0);
    EXPECT_EQ(at(50, 50).spare, 0);
    EXPECT_EQ(at(50, 50).phase, 0);
    EXPECT_EQ(at(50, 50).offsetx, 0);
    EXPECT_EQ(at(1, 1).phase, 0);
    EXPECT_EQ(at(2, 1).layer, 102);
    EXPECT_EQ(at(2, 1).patternbase, 1);
}

TEST_F(LoadLevel, OffsetsFromTheSetAndThe168PixelRule) {
    // Item 12 has a vertical skip of 3 but must get 6, so the skip value alone does not satisfy
    // the rule for 168 pixels.
    setuplevel(*g, *record("legend: Q = 500\nmap:\n@#*=Q\n"));
    // 32: its skip values; 12: 168 wide, so 6 down; 28: 168 high, so 13 across; 500: no item.
    const int32_t expected[4][3] = {{2, 7, 9}, {3, 2, 6}, {4, 13, 0}, {5, 0, 0}};
    for (const auto& e : expected) {
        EXPECT_EQ(at(e[0], 1).offsetx, e[1]) << e[0];
        EXPECT_EQ(at(e[0], 1).offsety, e[2]) << e[0];
    }
}

TEST_F(LoadLevel, AnimatedCellsStartAtRandomWholePhases) {
    // The first row is "@." and 38 animated cells, 40 in all like the other two rows, so the
    // animated part starts at column 3.
    auto r = record("map:\n@." + std::string(38, '>') + "\n" + std::string(40, 'X') + "\n" +
                    std::string(40, ':') + "\n");
    r->cells[1][2].code = 2000; // a levels file may hold any code
    setuplevel(*g, *r);
    std::vector<int> seen(8, 0);
    for (int32_t c = 3; c <= 40; ++c) {
        const double phase = at(c, 1).phase;
        EXPECT_EQ(phase, static_cast<int>(phase));
        EXPECT_GE(phase, 0);
        EXPECT_LT(phase, 4);
    }
    for (int32_t c = 1; c <= 40; ++c) {
        const double phase = at(c, 2).phase;
        // An assertion that stops the test, because the phase is used as an index into the 8
        // counters just below.
        ASSERT_GE(phase, 0);
        ASSERT_LT(phase, 8);
        ++seen[static_cast<int>(phase)];
        EXPECT_EQ(at(c, 3).phase, 0); // circuits are not animated
    }
    for (int k = 0; k < 8; ++k)
        EXPECT_GT(seen[k], 0) << "phase " << k << " never drawn";
    EXPECT_EQ(at(2, 1).phase, 0); // a code past the tables is not animated
}

TEST_F(LoadLevel, FixedSeedRepeatsTheStartPhases) {
    writelevels({"map:\n@" + std::string(30, 'X') + "\n"});
    auto phases = [&] {
        std::vector<double> all;
        for (int32_t c = 2; c <= 31; ++c)
            all.push_back(at(c, 1).phase);
        return all;
    };
    g->fixedseed = 5;
    loadlevel(*g, 1);
    const auto first = phases();
    // Moves the generator to another state, so the equal phases below can only come from loadlevel
    // seeding it again with fixedseed.
    g->rng.reseed(99);
    loadlevel(*g, 1);
    EXPECT_EQ(phases(), first);
    g->fixedseed = 6;
    loadlevel(*g, 1);
    EXPECT_NE(phases(), first);
}

TEST_F(LoadLevel, CountersPositionAndLists) {
    PlayState& p = g->play;
    // The stale values all differ from those expected after the load, so a field that setuplevel
    // leaves alone is noticed.
    p.lives = 1;
    p.levtime = 5000;
    p.infotronsgot = 9;
    p.bombsheld = 4;
    p.levelresult = 1;
    p.fallcount = 3;
    p.explosioncount = 2;
    p.bombcount = 1;
    p.explosionlock = true;
    setuplevel(*g, *record("map:\n...\n..@\n"));
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.levtime, 0);
    EXPECT_EQ(p.infotronsgot, 0);
    EXPECT_EQ(p.bombsheld, 0);
    EXPECT_EQ(p.levelresult, 2);
    EXPECT_EQ(p.fallcount, 0);
    EXPECT_EQ(p.explosioncount, 0);
    EXPECT_EQ(p.bombcount, 0);
    EXPECT_FALSE(p.explosionlock);
    // The player's position is the centre of the cell: column 3 gives 3 * 40 + 20 = 140 and row 2
    // gives 100. Creatures are placed without the 20.
    EXPECT_EQ(p.pixelx, 140);
    EXPECT_EQ(p.pixely, 100);
    EXPECT_EQ(p.playerx, 140);
    EXPECT_EQ(p.playery, 100);
}

TEST_F(LoadLevel, ReadsTheRecordFromTheLevelsFile) {
    writelevels({"name: One\nmap:\n@.\n", "name: Two\ngraphics: forest.dxg\nneeded: 2\n"
                                          "legend: H = 29/101/1\nmap:\n.S.\n:@H\n"});
    // startlevel takes its level from this field. Using the second level also proves that the
    // record is found behind the first one in the file.
    g->play.levelnumber = 2;
    startlevel(*g);
    const tlevel& level = g->play.level;
    EXPECT_EQ(level.levelname, "Two");
    EXPECT_EQ(level.graphicsfile, "forest.dxg");
    EXPECT_EQ(level.width, 3);
    EXPECT_EQ(level.height, 2);
    EXPECT_EQ(level.needed, 2);
    EXPECT_EQ(at(1, 2).code, 16);
    EXPECT_EQ(at(3, 2).layer, 101);
    EXPECT_EQ(at(3, 2).patternbase, 1);
    EXPECT_EQ(at(2, 1).code, 11);
    EXPECT_EQ(level.objectcount, 1);
    EXPECT_EQ(g->play.infotronsneeded, 2);
    EXPECT_EQ(g->play.pixelx, 100);
    EXPECT_FALSE(g->play.paused);
}

TEST_F(LoadLevel, FailuresNameTheLevelAndTheProblem) {
    writelevels({"name: Good\nmap:\n@\n", "name: Away\ngraphics: ../forest.dxg\nmap:\n@\n",
                 "name: Deep\ngraphics: sets/forest.dxg\nmap:\n@\n",
                 "name: Lost\ngraphics: nowhere.dxg\nmap:\n@\n",
                 "name: Broken\ngraphics: forest.dxg\nmap:\n@\n"});
    // Level 1 names no graphics set and gets computer.dxg by default. This load must succeed
    // first, as the last check of the test expects that name to survive the failures.
    loadlevel(*g, 1);
    const struct {
        int32_t k;
        const char* part1;
        const char* part2;
    } cases[] = {
        {2, "Level 2 \"Away\"", "not a plain file name"},
        {3, "Level 3 \"Deep\"", "not a plain file name"},
        {4, "Level 4 \"Lost\"", "\"nowhere.dxg\" is missing"},
        {6, "Level 6", "5 levels"},
        {0, "Level 0", "5 levels"},
    };
    for (const auto& c : cases) {
        const std::string message = loaderror(c.k);
        EXPECT_NE(message.find(c.part1), std::string::npos) << message;
        EXPECT_NE(message.find(c.part2), std::string::npos) << message;
    }
    tiles.fail = true;
    const std::string damaged = loaderror(5);
    EXPECT_NE(damaged.find("Level 5 \"Broken\""), std::string::npos) << damaged;
    EXPECT_NE(damaged.find("damaged image list"), std::string::npos) << damaged;
    // The set in place is still the one last loaded; the next try loads again.
    EXPECT_EQ(g->play.lastgraphicsfile, "computer.dxg");
}

TEST_F(LoadLevel, StartMustBeTheCentreOfACellInsideTheLevel) {
    // A 3 x 2 level; its cells' centres are x = 60, 100, 140 and y = 60, 100.
    const struct {
        int32_t x, y;
        bool good;
    } cases[] = {
        {60, 60, true},        {140, 100, true},       {INT32_MIN, INT32_MIN, false},
        {-1000000, 60, false}, {60, INT32_MAX, false}, {4020, 60, false}, // column 100
        {20, 20, false},       {180, 60, false},       {60, 140, false},  // ring
        {61, 60, false},       {60, 59, false},        {-20, 60, false},
    };
    auto r = record("name: Crafted\nmap:\n@..\n...\n");
    LevelsFile file;
    for (const auto& c : cases) {
        r->startx = c.x;
        r->starty = c.y;
        // Stores a copy, so one record can serve all the cases with only its start position
        // changed.
        file.levels.push_back(*r);
    }
    file.header.levelcount = static_cast<int32_t>(file.levels.size());
    g->config.levelsfile = "Test.lev";
    writelevelsfile((dir / "Test.lev").string(), file);
    readlevelsdirectory((dir / "Test.lev").string(), g->play.levels, g->play.levelnames);
    for (int32_t k = 1; k <= static_cast<int32_t>(std::size(cases)); ++k) {
        const auto& c = cases[k - 1];
        const std::string message = loaderror(k);
        const std::string where = std::to_string(c.x) + ", " + std::to_string(c.y);
        if (c.good) {
            EXPECT_EQ(message, "") << where;
            EXPECT_EQ(g->play.pixelx, c.x);
            continue;
        }
        EXPECT_NE(message.find("Level " + std::to_string(k) + " \"Crafted\""), std::string::npos)
            << message;
        EXPECT_NE(message.find("start position (" + where + ") is not the centre of a cell"),
                  std::string::npos)
            << message;
        r->startx = c.x;
        r->starty = c.y;
        // The same refusal must come from setuplevel itself, so a record that did not pass through
        // a levels file is checked too.
        EXPECT_THROW(setuplevel(*g, *r), LevelLoadError) << where;
    }
}

TEST_F(LoadLevel, AnEmptyGraphicsNameIsRefusedAsTheFirstSetToo) {
    // Before any set is loaded the name last loaded is empty too.
    writelevels({"name: Nameless\ngraphics:\nmap:\n@\n"});
    // Comparing names alone would find no change and skip the load, so the name has to be checked
    // before that comparison.
    const std::string message = loaderror(1);
    EXPECT_NE(message.find("Level 1 \"Nameless\": the graphics set \"\" is not a plain file name"),
              std::string::npos)
        << message;
    EXPECT_TRUE(tiles.loads.empty());
}

TEST_F(LoadLevel, ALevelsFileNameWithADirectoryPartIsRefused) {
    writelevels({"name: One\nmap:\n@\n"});
    for (const char* name : {"../Test.lev", "sub/Test.lev", ""}) {
        // Only the configured name changes; the file and the directory already read stay valid, so
        // the refusal can come from nothing but the name.
        g->config.levelsfile = name;
        const std::string message = loaderror(1);
        EXPECT_NE(message.find(std::string("the \"Levels File\" value \"") + name +
                               "\" of Quillnest.cfg is not a plain file name"),
                  std::string::npos)
            << message;
    }
}

TEST_F(LoadLevel, DamagedLevelsFile) {
    writelevels({"name: Only\nmap:\n@...\n"});
    const auto path = dir / "Test.lev";
    // The directory was read before the cut, so the level is still known by number and it is the
    // reading of its record that fails.
    fs::resize_file(path, fs::file_size(path) - 10);
    const std::string message = loaderror(1);
    EXPECT_NE(message.find("Level 1 \"Only\""), std::string::npos) << message;
    EXPECT_NE(message.find("Test.lev"), std::string::npos) << message;
}

} // namespace
