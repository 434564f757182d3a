// The headless scenario runner: its script, its frame loop, its JSON state and its command line.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/textmap.h"
#include "recordingeffects.h"
#include "runcommand.h"
#include "scenario.h"
#include "script.h"
#include "shared/levelsfile.h"

namespace fs = std::filesystem;

namespace {

using Kind = ScriptCommand::Kind;

// A word command fills a whole line, while a line of letters yields one command per letter group.
// "RSLD B" gives five entries: R steps right, SL is one snap with Space and Left, D steps down,
// and the blank before B is skipped.
TEST(SimScript, Commands) {
    const auto c = parsescript("// a comment\n"
                               "hold up+right 100\n"
                               "\n"
                               "wait 50\r\n"
                               "RSLD B\n"
                               "hold esc+space+ctrl+down+left 0\n");
    const struct {
        Kind kind;
        uint8_t keys;
        int32_t ms;
        int line;
    } expected[] = {
        {Kind::Hold, key::Up | key::Right, 100, 2},
        {Kind::Wait, 0, 50, 4},
        {Kind::Step, key::Right, 0, 5},
        {Kind::Snap, key::Space | key::Left, 0, 5},
        {Kind::Step, key::Down, 0, 5},
        {Kind::Bomb, key::Ctrl, 0, 5},
        {Kind::Hold, key::Esc | key::Space | key::Ctrl | key::Down | key::Left, 0, 6},
    };
    // The sizes must agree before the loop, which indexes both lists with the same k.
    ASSERT_EQ(c.size(), std::size(expected));
    for (size_t k = 0; k < c.size(); ++k) {
        EXPECT_EQ(c[k].kind, expected[k].kind) << k;
        EXPECT_EQ(c[k].keys, expected[k].keys) << k;
        EXPECT_EQ(c[k].ms, expected[k].ms) << k;
        EXPECT_EQ(c[k].line, expected[k].line) << k;
    }
}

TEST(SimScript, Errors) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"hold jump 10\n", "line 1: unknown key \"jump\""},
        {"hold up\n", "hold needs KEYS and MS"},
        {"wait\n", "wait needs MS"},
        {"wait -5\n", "\"-5\" is not a number"},
        {"wait 10x\n", "\"10x\" is not a number"},
        {"wait 10 more\n", "unexpected \"more\""},
        {"\nRRQ\n", "line 2: unknown command \"RRQ\""},
        {"S\n", "unknown command"},
    };
    for (const auto& c : cases) {
        // The message stays empty when nothing is thrown, so a script that is wrongly accepted
        // fails both searches below.
        std::string message;
        try {
            parsescript(c.text, "moves.txt");
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
        EXPECT_NE(message.find("moves.txt"), std::string::npos) << message;
    }
}

// The configuration is changed after the effects object is built, so the expectations hold only if
// the switches are read again at each call.
TEST(SimEffects, QueueRulesAsInTheGame) {
    Configuration config;
    RecordingEffects fx(config);
    config.showtips = false;
    fx.showmessage(2);
    EXPECT_FALSE(fx.messageshown(2));
    config.showtips = true;
    // Twelve requests for ten places: the last two are dropped without a sound, so messages and
    // sounds both stop at 10.
    for (int k = 0; k < 12; ++k)
        fx.showmessage(34);
    EXPECT_EQ(fx.messages.size(), 10u); // ten on screen at most
    EXPECT_EQ(fx.sounds.size(), 10u);
    EXPECT_EQ(fx.sounds.back(), "aparemesaj");
    // At exactly 5000 ms the ten messages still hold their places, and message 2 is turned away.
    // One millisecond more frees them, and the same request then succeeds.
    fx.agemessages(5000);
    fx.showmessage(2);
    EXPECT_EQ(fx.messages.size(), 10u);
    fx.agemessages(1);
    fx.showmessage(2);
    EXPECT_EQ(fx.messages.back(), 2);
    EXPECT_TRUE(fx.messageshown(2));
    // With sounds off the request leaves no record, so the newest entry is still the one from the
    // last accepted message.
    config.soundsenabled = false;
    fx.playsound("explozie");
    EXPECT_EQ(fx.sounds.back(), "aparemesaj");
}

// Plays a small text map with a script, after which the tests read the final state. The test
// framework builds a new fixture for each test, so no scenario is carried from one to the next.
class Sim : public testing::Test {
  protected:
    // The map's legend goes into the scenario, so that row() and the JSON print cells with the
    // characters the map itself defined. The seed is fixed at 7 to keep runs repeatable; `at`
    // lists the times in milliseconds at which states are wanted.
    void play(const std::string& map, const std::string& script,
              const std::vector<int64_t>& at = {}) {
        auto record = std::make_unique<LevelRecord>();
        parsetextmap(map, *record, &sim->legend);
        sim->start(*record, 7, false);
        sim->run(parsescript(script), at);
    }
    const PlayState& p() const { return sim->game().play; }
    // Row 0 is the border above the map, so the first map row is row 1, and each string also
    // begins and ends with a border character: "@:" is printed four characters wide.
    std::string row(int r) const {
        return printgrid(p().level, sim->legend)[static_cast<size_t>(r)];
    }

    std::unique_ptr<Scenario> sim = std::make_unique<Scenario>();
};

TEST_F(Sim, StepsEndOnCellCentres) {
    play("map:\n@:::#\n", "RR");
    // Cells are 40 pixels wide and the border takes column 0, so column 1 is centred on 60. Two
    // steps of 40 lead to 140, while row 1 keeps y at 60.
    EXPECT_EQ(p().playerx, 140);
    EXPECT_EQ(p().playery, 60);
    EXPECT_EQ(p().playerstate, 0);
    // 40 pixels at 0.3 per ms take nine 16 ms frames; the key is released on arrival.
    EXPECT_EQ(sim->frames, 18);
    // The runner's clock and the level's clock must agree: 18 frames of 16 ms are 288 ms.
    EXPECT_EQ(sim->time, 18 * 16);
    EXPECT_EQ(p().levtime, 18 * 16);
    EXPECT_EQ(sim->effects().sounds,
              (std::vector<std::string>{"manancacircuit", "manancacircuit"}));
}

// A wall stands to the right, so the player never leaves x = 60. The step has to give up after one
// frame, since waiting for an arrival would never end.
TEST_F(Sim, RefusedStepTakesOneFrame) {
    play("map:\n@#\n", "R");
    EXPECT_EQ(p().playerx, 60);
    EXPECT_EQ(sim->frames, 1);
}

TEST_F(Sim, SnapEatsInPlaceUntilTheCellIsEmpty) {
    // The snap empties the neighbouring cell while the player stays on its own, which is why x is
    // still 60 and both cells print as '.'.
    play("map:\n@:\n", "SR");
    EXPECT_EQ(p().playerx, 60);
    EXPECT_EQ(row(1), "4..4");
    // 80 ms are five frames of 16 ms; the upper bound leaves room for two more.
    EXPECT_LE(sim->frames, 7); // about 80 ms at speed 300
    EXPECT_GE(sim->frames, 5);
}

TEST_F(Sim, TerminalChainAndLostInfotronTips) {
    // The terminal sets off the blocks in scan order; each blast destroys one infotron.
    play("map:\n@T....\n......\nB*B*B*\n", "R");
    EXPECT_EQ(p().explosioncount, 3);
    // The three bombs and the three infotrons of the bottom row are all gone. The player, two rows
    // higher, is out of reach and keeps all 3 lives.
    EXPECT_EQ(row(3), "4......4");
    EXPECT_EQ(p().lives, 3);
    EXPECT_EQ(sim->effects().messages, (std::vector<int>{2, 4, 7}));
    // Other sounds may be mixed in with the blasts, so only the matching names are counted, each
    // comparison adding 0 or 1.
    size_t blasts = 0;
    for (const auto& s : sim->effects().sounds)
        blasts += s == "explozie";
    EXPECT_EQ(blasts, 3u);
}

TEST_F(Sim, EscapeEndsTheLevelAndTheRunnerStops) {
    // One frame of Esc is enough. The level ends during the wait, so the rest of the wait and the
    // four steps are never played.
    play("map:\n@:\n", "hold esc 16\nwait 3000\nRRRR");
    EXPECT_EQ(sim->screen, 10);
    // Giving up has its own result, 3, where a won level has 1.
    EXPECT_EQ(p().levelresult, 3);
    EXPECT_LE(p().lives, 0); // set to 0, and the blast on the player's cell takes one more
    EXPECT_TRUE(p().gameover);
    // About one second of frames, then nothing more advances.
    EXPECT_GE(sim->frames, 1000 / 16);
    // The division drops the remainder, so 62 to 64 frames are accepted. The 3000 ms wait alone
    // would have taken 188.
    EXPECT_LE(sim->frames, 1000 / 16 + 2);
}

TEST_F(Sim, StatesAtRequestedTimes) {
    // A state is taken at the first frame boundary that is not before its time: 100 ms falls
    // between frames 6 (96 ms) and 7 (112 ms), so frame 7 is used.
    play("map:\n@::\n", "R", {0, 100, 1000});
    ASSERT_EQ(sim->snapshots.size(), 3u);
    EXPECT_NE(sim->snapshots[0].find("\"frames\":0,"), std::string::npos);
    EXPECT_NE(sim->snapshots[1].find("\"frames\":7,"), std::string::npos);  // 112 ms
    EXPECT_NE(sim->snapshots[2].find("\"frames\":63,"), std::string::npos); // 1008 ms
    EXPECT_EQ(sim->time, 1008); // ran on without keys until the last time
    EXPECT_EQ(p().playerx, 100);
}

TEST_F(Sim, JsonCarriesEveryField) {
    // The empty script runs no frame, so the JSON shows the level as it starts. Code 500 gets its
    // character from the map's own legend line, which keeps it out of the "unknown" list.
    play("legend: Q = 500\nmap:\n@QS\n", "");
    const std::string json = sim->json();
    size_t last = 0;
    for (const char* key :
         {"grid",       "unknown",     "lives",       "infotronsgot", "infotronsneeded",
          "bombsheld",  "levelresult", "exitreached", "gameover",     "playerstate",
          "playerx",    "playery",     "levtime",     "fallcount",    "objectcount",
          "explosions", "bombs",       "frames",      "screen",       "movers",
          "messages",   "sounds"}) {
        // The quotes and the colon make the search match a whole key, so "bombs" is not found
        // inside "bombsheld".
        const size_t at = json.find(std::string("\"") + key + "\":");
        ASSERT_NE(at, std::string::npos) << key;
        // Adding 1 lets the first key pass even at position 0; after that each key must come later
        // than the one before.
        EXPECT_GT(at + 1, last) << key << " out of order";
        last = at;
    }
    // The creature's cell prints as '_' in the grid; the creature itself is listed under "movers",
    // column first and then row.
    EXPECT_NE(json.find("\"grid\":[\"13332\",\"4.Q_4\",\"53336\"]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"unknown\":[]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"movers\":[[3,1,38]]"), std::string::npos) << json;
    EXPECT_NE(json.find("\"playerx\":60,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"screen\":9,"), std::string::npos) << json;
}

TEST_F(Sim, UnknownCodesAreListed) {
    play("map:\n@.\n", "");
    // The code is put straight into the running level, past the map parser. The cell is indexed by
    // row and then column, but listed as column, row, code: [2,1,90].
    sim->game().play.level.cells[1][2].code = 90;
    EXPECT_NE(sim->json().find("\"unknown\":[[2,1,90]]"), std::string::npos) << sim->json();
    EXPECT_NE(sim->json().find("\"4.?4\""), std::string::npos);
}

// The command line, run from the output folder.
class SimProgram : public testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test programs that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("quillnest-sim-" + std::to_string(getpid()));
        fs::create_directories(dir);
        program = (outputfolder() / "quillnest-sim").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is handed to the program.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    // Runs the program with arguments; returns its exit code, output and errors in `out`.
    int run(const std::string& args, std::string& out) {
        return runcommand(program + " " + args + " 2>&1", out);
    }
    fs::path dir;
    std::string program;
};

TEST_F(SimProgram, PlaysAMapWithAScript) {
    const std::string map = file("m.txt", "map:\n@::\n");
    const std::string script = file("s.txt", "R\n");
    std::string out;
    ASSERT_EQ(run("--map " + map + " --script " + script + " --dt 20 --seed 3", out), 0) << out;
    EXPECT_NE(out.find("\"playerx\":100,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"screen\":9,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"frames\":7,"), std::string::npos) << out; // 40 / (0.3 * 20), rounded up

    // Without --dt a frame is 16 ms, so 40 ms is reached after three frames. Several requested
    // states are printed as an array, hence the leading bracket.
    ASSERT_EQ(run("--map " + map + " --at 0,40", out), 0) << out;
    EXPECT_NE(out.find("[{\"grid\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"frames\":3,"), std::string::npos) << out;
}

TEST_F(SimProgram, PlaysALevelOfALevelsFile) {
    LevelsFile levels;
    for (const char* map : {"map:\n@:\n", "name: Second\nmap:\n:@:\n"}) {
        levels.levels.emplace_back();
        parsetextmap(map, levels.levels.back());
    }
    // Adding records does not update the header, so the count is set by hand before writing.
    levels.header.levelcount = 2;
    const std::string path = (dir / "Test.lev").string();
    writelevelsfile(path, levels);
    std::string out;
    // The player starts in column 2 of the second map and eats its way left to x = 60. The first
    // map is only two cells wide, so the expected grid also proves that --level counts from 1.
    ASSERT_EQ(run("--lev " + path + " --level 2 --script " + file("s.txt", "L\n"), out), 0) << out;
    EXPECT_NE(out.find("\"grid\":[\"13332\",\"4..:4\",\"53336\"]"), std::string::npos) << out;
    EXPECT_NE(out.find("\"playerx\":60,"), std::string::npos) << out;

    // A level number out of range is an argument error with status 2; a file that cannot be opened
    // gives status 1.
    EXPECT_EQ(run("--lev " + path + " --level 3", out), 2);
    EXPECT_NE(out.find("has 2 levels"), std::string::npos) << out;
    EXPECT_EQ(run("--lev " + (dir / "none.lev").string() + " --level 1", out), 1);
    EXPECT_NE(out.find("none.lev"), std::string::npos) << out;
}

TEST_F(SimProgram, RefusesBadArguments) {
    const std::string map = file("m.txt", "map:\n@::\n");
    // Status 2 stands for a wrong command line, status 1 for a file that cannot be opened or
    // parsed. x.lev is never created, so the cases that name it also require the arguments to be
    // checked before any file is opened.
    const struct {
        std::string args;
        int code;
        const char* message;
    } cases[] = {
        {"", 2, "give either --map or --lev"},
        {"--map " + map + " --lev x.lev --level 1", 2, "either"},
        {"--lev x.lev", 2, "--lev needs --level"},
        {"--map " + map + " --dt 0", 2, "--dt"},
        {"--map " + map + " --at 50,10", 2, "must not decrease"},
        {"--map " + map + " --fast 1", 2, "unknown option --fast"},
        {"--map " + map + " --dt", 2, "needs a value"},
        {"--map " + (dir / "missing.txt").string(), 1, "missing.txt: cannot open"},
        {"--map " + file("bad.txt", "map:\n@Q\n"), 1, "bad.txt, line 2"},
        {"--map " + map + " --script " + file("bad.script", "jump\n"), 1, "bad.script, line 1"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(run(c.args, out), c.code) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
    }
}

} // namespace
