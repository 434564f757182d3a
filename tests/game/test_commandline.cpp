// The game's command line: good and bad arguments, and a test run of one level to each ending.
#include <functional>
#include <sstream>

#include "game/screens/commandline.h"
#include "game/screens/playscreen.h"
#include "shared/playernames.h"
#include "test_shell_fixture.h"

using namespace testshell;

namespace {

// Checks how argument lists are turned into a StartChoice, then plays single levels the way such a
// choice starts them. The exit status tells the cases apart: -1 lets the program start, 0 means
// the requested text was printed, and 2 means the arguments were refused with a message. For the
// test runs, a snapshot of the game directory is taken before the start and compared after the
// game has been closed and destroyed, which shows that a run leaves no trace on disk.
struct Outcome {
    StartChoice choice;
    std::string out;
    std::string err;
};

// String streams stand in for the two outputs, so a text that lands on the wrong one is noticed.
Outcome run(const GameDir& dir, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o;
    o.choice = readcommandline(args, dir.path(), out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// A levels file of one level named "Elsewhere", outside the game's directory.
std::string otherlevels(const GameDir& dir, const std::string& file = "one.lev",
                        const std::string& graphics = "forest.dxg") {
    LevelsFile f;
    LevelRecord r;
    r.graphicsfile = graphics;
    r.levelname = "Elsewhere";
    r.width = 4;
    r.height = 4;
    r.startx = 60; // the centre of cell (1, 1)
    r.starty = 60;
    // The exit goes into the far corner, away from the start in cell (1, 1).
    r.cells[4][4].code = 63;
    f.levels.push_back(r);
    const std::string path = dir.file("other/" + file);
    // Creating a folder that exists is no error, so repeated calls can put several files side by
    // side in "other".
    fs::create_directories(dir.file("other"));
    writelevelsfile(path, f);
    return path;
}

TEST(CommandLine, GoodAndBadArguments) {
    GameDir dir;
    const std::string other = otherlevels(dir);
    const std::string noset = otherlevels(dir, "noset.lev", "nowhere.dxg");
    // A set reached through a folder is refused even where it exists, and so is no name at all.
    fs::create_directories(dir.file("sets"));
    fs::copy_file(dir.file("forest.dxg"), dir.file("sets/forest.dxg"));
    const std::string deepset = otherlevels(dir, "deepset.lev", "sets/forest.dxg");
    const std::string nameless = otherlevels(dir, "nameless.lev", "");
    const std::string damaged = dir.file("other/damaged.lev");
    // A hundred letters have the size of a real file but not the content of a levels file.
    writefile(damaged, std::string(100, 'x'));
    struct Case {
        std::vector<std::string> args;
        // The choice's window, level and levelsfile are compared for -1 alone; after 0 or 2 the
        // program does not start.
        int status;
        std::string out; // expected within stdout
        std::string err; // expected within stderr; empty: nothing on stderr
        bool window = false;
        int32_t level = 0;
        std::string levelsfile;
    };
    // The game's own levels file has 3 levels and the other one has 1, so 4 and 2 are each just
    // past the end. Level 0 in an accepted choice means that no level was named. The graphics set
    // matters once a level is named: noset.lev passes alone and is refused together with --level
    // 1.
    const Case cases[] = {
        {{}, -1, "", ""},
        {{"--window"}, -1, "", "", true},
        {{"--help"}, 0, "--levels FILE", ""},
        {{"--window", "--version"}, 0, "Quillnest", ""},
        {{"--level", "3"}, -1, "", "", false, 3},
        {{"--levels", other, "--level", "1", "--window"}, -1, "", "", true, 1, other},
        {{"--levels", other}, -1, "", "", false, 0, other},
        {{"--level", "4"}, 2, "", "there is no level 4; the levels file has 3"},
        {{"--levels", other, "--level", "2"}, 2, "", "there is no level 2; the levels file has 1"},
        {{"--level", "0"}, 2, "", "whole number from 1: 0"},
        {{"--level", "2x"}, 2, "", "whole number from 1: 2x"},
        {{"--level"}, 2, "", "option --level needs a value"},
        {{"--levels", dir.file("none.lev")}, 2, "", "cannot read the levels file"},
        {{"--levels", damaged, "--level", "1"}, 2, "", "damaged.lev"},
        {{"--levels", noset}, -1, "", "", false, 0, noset},
        {{"--levels", noset, "--level", "1"}, 2, "", "needs the graphics set \"nowhere.dxg\""},
        {{"--levels", deepset, "--level", "1"}, 2, "", "graphics set \"sets/forest.dxg\""},
        {{"--levels", nameless, "--level", "1"}, 2, "", "needs the graphics set \"\", which"},
        {{"--fullscreen"}, 2, "", "unknown option --fullscreen"},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const auto& a : c.args)
            name += a + " ";
        const Outcome o = run(dir, c.args);
        EXPECT_EQ(o.choice.exitstatus, c.status) << name;
        // An empty expectation is strict and demands an empty stream, while other texts need only
        // occur somewhere in it.
        if (c.out.empty())
            EXPECT_EQ(o.out, "") << name;
        else
            EXPECT_NE(o.out.find(c.out), std::string::npos) << name << o.out;
        if (c.err.empty())
            EXPECT_EQ(o.err, "") << name;
        else
            EXPECT_NE(o.err.find(c.err), std::string::npos) << name << o.err;
        if (c.status != -1) continue;
        EXPECT_EQ(o.choice.window, c.window) << name;
        EXPECT_EQ(o.choice.level, c.level) << name;
        EXPECT_EQ(o.choice.levelsfile, c.levelsfile) << name;
    }
}

// The hint at --help belongs to arguments of the wrong form: an unknown option, a bad number or a
// missing value. A file that cannot be read or a level that does not exist was understood, so its
// message stands without the hint.
TEST(CommandLine, OnlyArgumentsNotUnderstoodPointToTheHelp) {
    GameDir dir;
    struct Case {
        std::vector<std::string> args;
        bool usage;
    };
    const Case cases[] = {
        {{"--fullscreen"}, true},
        {{"--level", "0"}, true},
        {{"--replay"}, true},
        {{"--replay", dir.file("none.qnr")}, false},
        {{"--levels", dir.file("none.lev")}, false},
        {{"--level", "4"}, false},
    };
    for (const Case& c : cases) {
        const Outcome o = run(dir, c.args);
        EXPECT_EQ(o.choice.exitstatus, 2) << c.args[0];
        EXPECT_EQ(o.err.find("--help") != std::string::npos, c.usage) << c.args[0] << ": " << o.err;
    }
}

// A test run started as the program starts one, in a game directory with a players file.
class TestRun : public ::testing::Test {
  protected:
    // A failed ASSERT in here returns from start alone; the calling test goes on.
    void start(int32_t level, const std::string& levelsfile = {}) {
        PlayerRecords players;
        players.setdefaults();
        players.playercount = 1;
        players.playernames[1] = "Ana";
        // Another speed than the configuration's: a rewritten file would differ.
        writeplayernames(dir.file("playersnames.grf"), players, 250);
        // The snapshot comes after the players file is written and before the game exists, so a
        // difference found later is the run's doing.
        before = dir.snapshot();
        h = std::make_unique<Harness>(dir.path());
        // The options of the Harness's own App are copied and just the test level and levels file
        // are changed, then a second App replaces the first.
        AppOptions options = h->app->options;
        options.testlevel = level;
        options.levelsfile = levelsfile;
        h->app = std::make_unique<App>(options);
        // The replacement App needs its own errorbox, which collects the texts in boxes.
        h->app->errorbox = [this](const std::string& text) { h->boxes.push_back(text); };
        ASSERT_TRUE(h->start());
        h->frame(16); // loads the level
        ASSERT_EQ(h->game().shell.screen, screen::Play);
        ASSERT_EQ(h->game().play.levelnumber, level);
    }
    // Frames of 20 ms until the program is asked to end; false when it is not within 5 s.
    bool untilclosed() {
        // 250 frames at most, ending early once the program asks to close.
        for (int t = 0; t < 5000 && !h->app->shell.closerequested; t += 20)
            h->frame(20);
        return h->app->shell.closerequested;
    }

    GameDir dir;
    std::vector<std::pair<std::string, std::string>> before;
    // Declared after dir and therefore destroyed before it, so the game is gone before its
    // directory object.
    std::unique_ptr<Harness> h;
};

// The three endings are brought about directly after one frame of play, without walking through
// the level. Each must stop at the LevelEnd screen and ask the program to close by itself.
TEST_F(TestRun, EachEndingEndsTheProgramWithItsWordAndWritesNothing) {
    struct Case {
        const char* word;
        std::function<void(Harness&)> end;
    };
    const Case cases[] = {
        {"won",
         [](Harness& h) {
             h.game().play.exitreached = true; // as the player's move leaves them at the exit
             h.game().play.levelresult = 1;
         }},
        {"lost", [](Harness& h) { h.game().play.lives = 0; }},
        {"aborted", [](Harness& h) { h.key(vk::Esc); }},
    };
    for (const Case& c : cases) {
        start(2);
        h->frame(20);
        c.end(*h);
        ASSERT_TRUE(untilclosed()) << c.word;
        EXPECT_EQ(h->game().shell.screen, screen::LevelEnd) << c.word << ": no players screen";
        EXPECT_STREQ(testrunoutcome(h->app->testresult), c.word);
        EXPECT_TRUE(FormClose(*h->app));
        // The game is closed and destroyed before the comparison, so anything written on the way
        // out would show up too.
        h.reset();
        EXPECT_EQ(dir.snapshot(), before) << c.word;
    }
}

TEST_F(TestRun, PlaysTheGivenLevelsFileAndClosingEarlyCountsAsAborted) {
    GameDir elsewhere; // a directory of its own: the game's directory is compared file by file
    const std::string other = otherlevels(elsewhere);
    start(1, other);
    EXPECT_EQ(h->game().play.level.levelname, "Elsewhere");
    h->frame(20);
    // The window is closed in the middle of play, with no win, loss or Esc to set a result, and
    // the word must still be "aborted".
    closemainwindow(*h->app);
    EXPECT_STREQ(testrunoutcome(h->app->testresult), "aborted");
    EXPECT_TRUE(FormClose(*h->app));
    h.reset();
    EXPECT_EQ(dir.snapshot(), before) << "the configuration still names its own levels file";
}

} // namespace
