// The solver: won levels whose replay wins in the scenario runner, levels with no way to win,
// a spent budget, and the command line's files read back by quillnest-sim.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/core/game.h"
#include "game/core/loadlevel.h"
#include "game/core/textmap.h"
#include "game/solve/headless.h"
#include "game/solve/report.h"
#include "game/solve/snapshot.h"
#include "game/solve/solver.h"
#include "runcommand.h"
#include "scenario.h"
#include "script.h"
#include "shared/levelsfile.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<LevelRecord> level(const char* map) {
    auto record = std::make_unique<LevelRecord>();
    parsetextmap(map, *record);
    return record;
}

// Plays a replay in the scenario runner, which draws as it goes: a second frame loop.
void expectreplaywins(const Replay& replay, const LevelRecord& record) {
    auto sim = std::make_unique<Scenario>();
    sim->startreplay(replay, record, false);
    sim->runreplay(replay);
    EXPECT_EQ(sim->game().play.levelresult, 1);
    EXPECT_EQ(sim->screen, 10);
}

TEST(Solver, WinsSmallLevels) {
    const struct {
        const char* name;
        const char* map;
    } cases[] = {
        // Out and back for the infotron; the exit is entered from below.
        {"walk", "map:\nE.*\n@..\n"},
        // The ball must be pushed into the hole, off the way to the infotron.
        {"push", "map:\n#####E\n@:O.*.\n###.##\n"},
        // The infotron lies under a ball, which falls once the player has passed.
        {"under a ball", "map:\nE.O..\n..*.@\n#####\n"},
        // Two infotrons of three are enough.
        {"needed", "needed: 2\nmap:\n*.E.*\n@...#\n####*\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = level(c.map);
        SolveOptions options;
        options.budget.seconds = 30;
        const SolveResult r = solvelevel(*record, options);
        ASSERT_EQ(r.outcome, SolveOutcome::Won) << resultline(r);
        EXPECT_EQ(r.replay.outcome, replayoutcome::Won);
        EXPECT_EQ(r.moves + 1, static_cast<int32_t>(r.solution.size()));
        expectreplaywins(r.replay, *record);

        // The script as written, read back and played by the scenario runner, wins too.
        auto sim = std::make_unique<Scenario>();
        sim->start(*record, options.seed, false);
        sim->run(parsescript(formatscript(r.solution)));
        EXPECT_EQ(sim->game().play.levelresult, 1);
        EXPECT_EQ(sim->screen, 10);
    }
}

TEST(Solver, FindsNoWayWhenThereIsNone) {
    const struct {
        const char* name;
        const char* map;
    } cases[] = {
        // The infotron lies behind a wall of walls.
        {"walled in", "map:\nE..#*\n@..#.\n"},
        // Every infotron can be had, but there is no exit.
        {"no exit", "map:\n*.@.*\n.....\n"},
        // A one-way cell lets the player into the room with the infotron but never out again.
        {"one way", "map:\nE.#*.\n@.r..\n..#..\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = level(c.map);
        SolveOptions options;
        options.budget.seconds = 30;
        const SolveResult r = solvelevel(*record, options);
        EXPECT_EQ(r.outcome, SolveOutcome::NoWay) << resultline(r);
        EXPECT_GT(r.states, 1u);
        EXPECT_FALSE(r.exitreached);
    }
}

TEST(Solver, StopsAtItsBudget) {
    // Wide open, with a creature on its rounds and the exit far away: more than a few states.
    const auto record = level("map:\n"
                              "@..................*\n"
                              "....................\n"
                              ".........S..........\n"
                              "....................\n"
                              ".:.:.:.:.:.:.:.:.:..\n"
                              "*..................E\n");
    SolveOptions options;
    options.budget.states = 40;
    SolveResult r = solvelevel(*record, options);
    EXPECT_EQ(r.outcome, SolveOutcome::Undecided);
    EXPECT_FALSE(r.cancelled);
    EXPECT_GE(r.states, 40u);
    EXPECT_LT(r.states, 60u);
    EXPECT_EQ(r.needed, 2);
    EXPECT_EQ(resultline(r).rfind("undecided after 0 s (", 0), 0u) << resultline(r);

    // A memory limit below what the store starts with stops it at once.
    options.budget.states = 0;
    options.budget.memorybytes = 1 << 16;
    r = solvelevel(*record, options);
    EXPECT_EQ(r.outcome, SolveOutcome::Undecided);
    EXPECT_LE(r.states, 1u);

    // A cancel stops it, and says so.
    options.budget.memorybytes = uint64_t(1) << 28;
    SolveProgress progress;
    progress.cancel = true;
    r = solvelevel(*record, options, &progress);
    EXPECT_EQ(r.outcome, SolveOutcome::Undecided);
    EXPECT_TRUE(r.cancelled);
}

TEST(Solver, PutAsideStatesPlayOnAlike) {
    // Creatures of both kinds, falling and rolling things, a bomb, an explosion, a death, a
    // phased cell and a pusher: every list and timer a state holds is in use at some frame.
    const auto record = level("map:\n"
                              "@::::O:O:O:O::::\n"
                              ":::::*:*:O:*::::\n"
                              "::.:::::::::.:::\n"
                              "...............S\n"
                              "...Z............\n"
                              ".X......S.....{.\n"
                              "................\n");
    auto a = std::make_unique<HeadlessPlay>();
    std::unique_ptr<HeadlessPlay> b;
    a->start(*record, 7, 1);
    const auto initial = std::make_unique<CellGrid>(a->game().play.level.cells);
    const uint8_t keys[] = {key::Right, key::Right, key::Right, key::Down,  key::Right,
                            key::Right, key::Up,    0,          key::Right, key::Down,
                            key::Down,  key::Down,  key::Left,  0,          key::Ctrl};
    std::vector<uint8_t> ka, kb;
    bool moving = false;
    for (int k = 0; k < 300 && a->playing(); ++k) {
        // Now and then a fresh load takes up a's state as put aside, and both play on.
        if (k % 5 == 0) {
            b = std::make_unique<HeadlessPlay>();
            b->start(*record, 7, 1);
            encodestate(a->game(), *initial, ka);
            decodestate(ka, *initial, a->game().play.levtime, b->game());
        }
        a->frame(keys[k / 12 % std::size(keys)]);
        b->frame(keys[k / 12 % std::size(keys)]);
        encodestate(a->game(), *initial, ka);
        encodestate(b->game(), *initial, kb);
        ASSERT_EQ(ka, kb) << "frame " << k;
        EXPECT_EQ(statehash(ka), statehash(kb));
        moving |= a->game().play.fallcount > 0 && a->game().play.level.objectcount > 0;
    }
    EXPECT_TRUE(moving) << "falling things and creatures were both under way at some frame";
}

TEST(Solver, RefusesALevelWithoutAStart) {
    auto record = level("map:\n@.*E\n");
    record->startx = record->starty = 0;
    EXPECT_THROW(solvelevel(*record, SolveOptions{}), LevelLoadError);
}

TEST(Solver, ResultLines) {
    SolveResult r;
    r.outcome = SolveOutcome::Won;
    r.moves = 57;
    r.replay.time = 14200;
    EXPECT_EQ(resultline(r), "won in 57 moves (14.2 s of play)");
    r.outcome = SolveOutcome::NoWay;
    r.states = 123456;
    EXPECT_EQ(resultline(r), "no way to win (123,456 states)");
    r.outcome = SolveOutcome::Undecided;
    r.seconds = 60.2;
    r.states = 2100000;
    r.infotrons = 14;
    r.needed = 20;
    EXPECT_EQ(resultline(r),
              "undecided after 60 s (2.1 M states): 14 of 20 infotrons, exit not reached");
}

TEST(Solver, ScriptsReadBackAsWritten) {
    const std::string text = "RRLU SD B\nwait 160\nhold up+space 48\nSL\n";
    const auto commands = parsescript(text);
    const auto again = parsescript(formatscript(commands));
    ASSERT_EQ(again.size(), commands.size());
    for (size_t k = 0; k < again.size(); ++k) {
        EXPECT_EQ(again[k].kind, commands[k].kind) << k;
        EXPECT_EQ(again[k].keys, commands[k].keys) << k;
        EXPECT_EQ(again[k].ms, commands[k].ms) << k;
    }
}

// The command line, run from the output folder.
class SolveProgram : public testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quillnest-solve-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path out = outputfolder();
        program = (out / "quillnest-solve").string();
        sim = (out / "quillnest-sim").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    int run(const std::string& args, std::string& out) {
        return runcommand(program + " " + args + " 2>&1", out);
    }
    fs::path dir;
    std::string program, sim;
};

TEST_F(SolveProgram, WritesASolutionAndAReplayThatWin) {
    LevelsFile levels;
    for (const char* map : {"map:\n@.\n", "map:\nE.#*\n@.:.\n"}) {
        levels.levels.emplace_back();
        parsetextmap(map, levels.levels.back());
    }
    levels.header.levelcount = 2;
    const std::string lev = (dir / "Test.lev").string();
    writelevelsfile(lev, levels);
    const std::string solution = (dir / "2.solution").string();
    const std::string replay = (dir / "2.qnr").string();
    std::string out;
    ASSERT_EQ(run("--lev " + lev + " --level 2 --out " + solution + " --record " + replay, out), 0)
        << out;
    EXPECT_EQ(out.rfind("won in ", 0), 0u) << out;

    const std::string runs[] = {"--lev " + lev + " --level 2 --script " + solution,
                                "--replay " + replay + " --lev " + lev};
    for (const std::string& args : runs) {
        ASSERT_EQ(runcommand(sim + " " + args + " 2>/dev/null", out), 0) << args << "\n" << out;
        EXPECT_NE(out.find("\"levelresult\":1,"), std::string::npos) << args << "\n" << out;
        EXPECT_NE(out.find("\"screen\":10,"), std::string::npos) << args << "\n" << out;
    }
}

TEST_F(SolveProgram, ExitStatuses) {
    const std::string won = file("won.txt", "map:\nE*\n@.\n");
    const std::string walled = file("walled.txt", "map:\nE.#*\n@.#.\n");
    const struct {
        std::string args;
        int code;
        const char* message;
    } cases[] = {
        {"--map " + won + " --quiet", 0, "won in "},
        {"--map " + walled, 1, "no way to win ("},
        {"", 2, "give either --map or --lev"},
        {"--map " + won + " --record x.qnr", 2, "--record needs --lev"},
        {"--map " + won + " --seconds 0", 2, "--seconds"},
        {"--map " + won + " --memory 1", 2, "--memory"},
        {"--map " + won + " --fast", 2, "unknown option --fast"},
        {"--map " + (dir / "missing.txt").string(), 2, "missing.txt: cannot open"},
        {"--map " + file("nostart.txt", "map:\n.*E\n"), 2, "nostart.txt"},
        {"--lev " + file("bad.lev", "not a levels file") + " --level 1", 2, "bad.lev"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(run(c.args, out), c.code) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
    }
}

} // namespace
