// Replays end where the runs they recorded ended: scripted runs, the built demos, a run played in
// the game with changing frame times, speed, pause and cheats; and a changed level is refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/replay.h"
#include "game/core/textmap.h"
#include "game/screens/replays.h"
#include "game/test_shell_fixture.h"
#include "runcommand.h"
#include "scenario.h"
#include "script.h"
#include "shared/craftedreplays.h"
#include "shared/levelsfile.h"
#include "shared/replayfile.h"

namespace fs = std::filesystem;

namespace {

fs::path outdir() {
    return outputfolder();
}

std::string levelspath() {
    return (outdir() / "Quillnest.lev").string();
}

std::string readtext(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tests below take the entry at index k as the solution of level k + 1. That holds only while
// the levels have solutions without a gap, since one missing file would shift all later entries
// down by one.
std::vector<fs::path> solutions() {
    std::vector<fs::path> out;
    for (const auto& e :
         fs::directory_iterator(fs::path(QUILLNEST_SOURCE_DIR) / "assets" / "levels"))
        if (e.path().extension() == ".solution") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// A scenario in the output folder with the shipped levels file's directory read.
std::unique_ptr<Scenario> scenario() {
    auto sim = std::make_unique<Scenario>();
    Game& g = sim->game();
    g.gamedir = outdir().string() + "/";
    readlevelsdirectory(levelspath(), g.play.levels, g.play.levelnames);
    return sim;
}

// The final JSON of a replay played headless on the shipped levels file.
std::string playback(const Replay& replay) {
    // A new scenario keeps any state of the recorded run out of the result. readreplaylevel comes
    // first because it fills the record that startreplay needs, and it throws when the level no
    // longer matches the replay.
    auto sim = scenario();
    auto record = std::make_unique<LevelRecord>();
    readreplaylevel(replay, levelspath(), "run.qnr", *record);
    sim->startreplay(replay, *record, true);
    sim->runreplay(replay);
    return sim->json();
}

TEST(ShippedReplays, EverySolutionRecordedPlaysBackToTheSameState) {
    const std::vector<fs::path> all = solutions();
    ASSERT_GE(all.size(), 31u);
    auto record = std::make_unique<LevelRecord>();
    // One recorder serves all the levels, so begin has to drop the frames and the outcome of the
    // run before.
    ReplayRecorder recorder;
    for (size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].filename().string());
        auto sim = scenario();
        Game& g = sim->game();
        const int level = int(k + 1);
        readlevel(levelspath(), g.play.levels, level, *record);
        g.play.levelnumber = level;
        sim->start(*record, 1, true);
        // The order matters here. begin follows start, so the recording opens on the level as it
        // is set up, and the recorder is attached before run, so no frame of the script is missed.
        recorder.begin(g, "Quillnest.lev");
        sim->recorder = &recorder;
        sim->run(parsescript(readtext(all[k]), all[k].string()));
        const std::string scripted = sim->json();
        const Replay& recorded = recorder.finish(g);
        ASSERT_FALSE(recorder.overflowed());
        EXPECT_EQ(recorded.outcome, replayoutcome::Won);
        EXPECT_EQ(recorded.frames, uint32_t(sim->frames));
        // Through the file's bytes, as a watcher gets it.
        const Replay read = parsereplay(encodereplay(recorded), "run.qnr");
        // The whole JSON text is compared, so a difference in any value it prints fails the test,
        // not just a different outcome.
        EXPECT_EQ(playback(read), scripted);
    }
}

TEST(ShippedReplays, TheBuiltDemosWinTheirLevels) {
    std::vector<fs::path> demos;
    for (const auto& e : fs::directory_iterator(outdir() / "demos"))
        demos.push_back(e.path());
    EXPECT_EQ(demos.size(), solutions().size());
    for (const fs::path& demo : demos) {
        SCOPED_TRACE(demo.filename().string());
        const Replay replay = readreplay(demo.string());
        EXPECT_EQ(replay.levelsfile, "Quillnest.lev");
        // A demo's name starts with its level in two digits, and stoi reads them as decimal: "05"
        // gives 5.
        EXPECT_EQ(replay.level, std::stoi(demo.filename().string().substr(0, 2)));
        const std::string json = playback(replay);
        // The comma closes the number, so a value such as 12 can't pass for 1.
        EXPECT_NE(json.find("\"levelresult\":1,"), std::string::npos);
        EXPECT_NE(json.find("\"screen\":10,"), std::string::npos);
    }
}

TEST(ShippedReplays, AChangedLevelIsRefusedAndTheOthersStillPlay) {
    auto sim = scenario();
    Game& g = sim->game();
    auto record = std::make_unique<LevelRecord>();
    readlevel(levelspath(), g.play.levels, 3, *record);
    g.play.levelnumber = 3;
    sim->start(*record, 1, true);
    ReplayRecorder recorder;
    recorder.begin(g, "Quillnest.lev");
    sim->recorder = &recorder;
    // Index 2 is the solution of level 3, the level started above.
    sim->run(parsescript(readtext(solutions()[2])));
    const Replay replay = recorder.finish(g);

    testshell::GameDir dir;
    LevelsFile edited = readlevelsfile(levelspath(), kMaxLevels);
    const std::string copy = dir.file("Quillnest.lev");
    // The copy is first written back unchanged and has to be accepted. This shows that the later
    // refusal comes from the changed cell and not from rewriting the file.
    writelevelsfile(copy, edited);
    EXPECT_NO_THROW(readreplaylevel(replay, copy, "run.qnr", *record));
    // Levels are indexed from 0 here, although they are numbered from 1 elsewhere, so levels[2] is
    // level 3.
    edited.levels[2].cells[2][2].code = 1; // one cell of level 3
    writelevelsfile(copy, edited);
    try {
        readreplaylevel(replay, copy, "run.qnr", *record);
        // Reached only when nothing was thrown; without it the test would pass in that case.
        ADD_FAILURE() << "the changed level was played";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "run.qnr: level 3 of Quillnest.lev has changed since the replay was recorded");
    }
}

// A run played in the running game, recorded as it goes, then played headless.
class GameRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // The shipped levels have to be in place before the harness starts the game in this
        // folder. Overwriting lets them replace a levels file that is already there.
        fs::copy_file(levelspath(), dir.file("Quillnest.lev"),
                      fs::copy_options::overwrite_existing);
        h = std::make_unique<testshell::Harness>(dir.path());
        ASSERT_TRUE(h->start());
        Game& g = h->game();
        g.players.playercount = 1;
        g.players.playernames[1] = "Ana";
        g.players.currentplayer = 1;
    }
    Game& g() { return h->game(); }
    // No frame runs between press and release, so the key is already up when the next frame is
    // played.
    void tap(int32_t key) {
        h->key(key);
        h->keyup(key);
    }
    // The counters and the creatures' cells, in one line.
    static std::string counters(const PlayState& p) {
        std::ostringstream out;
        // The spaces keep neighbouring numbers apart; without them 1 and 12 would read the same as
        // 11 and 2.
        out << p.lives << ' ' << p.infotronsgot << ' ' << p.bombsheld << ' ' << p.levelresult << ' '
            << p.playerx << ' ' << p.playery << ' ' << p.levtime << ' ' << p.level.objectcount;
        for (int32_t k = 1; k <= p.level.objectcount; ++k)
            out << ' ' << p.level.objects[k].col << ',' << p.level.objects[k].row;
        return out.str();
    }
    // The same default legend is used for the played and the replayed grid, so equal cells give
    // equal text.
    static std::string grid(const PlayState& p) {
        std::string out;
        for (const std::string& row : printgrid(p.level, TextLegend{}))
            out += row + "\n";
        return out;
    }

    testshell::GameDir dir;
    std::unique_ptr<testshell::Harness> h;
};

TEST_F(GameRun, EndsHeadlessInTheSameGridCountersAndOutcome) {
    // A level with creatures, falling objects and explosives to blow up with the cheat's bombs.
    g().play.levelnumber = 17;
    h->type("lobarinzup");
    setscreen(*h->app, 5);
    h->frame(16);
    ASSERT_EQ(g().shell.screen, 9);
    // The fixed seed gives the same keys, speeds and frame times on each run of the test, so a
    // failure can be repeated.
    Rng dice(11);
    const int32_t keys[] = {vk::Up, vk::Down, vk::Left, vk::Right};
    int32_t held = vk::Right;
    h->key(held);
    std::string endgrid, endcounters;
    for (int frame = 0; frame < 4000 && g().shell.screen == 9; ++frame) {
        const int roll = dice.random(100);
        if (roll < 4) { // another direction
            h->keyup(held);
            held = keys[dice.random(4)];
            h->key(held);
        } else if (roll < 5) {
            h->type(dice.random(2) ? "+" : "-");
        }
        // At frames 50, 250, 450 and so on the arrow is let go before Ctrl goes down. Ten frames
        // later Ctrl is released and the arrow pressed again. A turn drawn in between can still
        // press an arrow while Ctrl is held.
        if (frame % 200 == 50) { // a cheat's bomb placed where the player stands
            h->keyup(held);
            h->type("b");
            h->key(vk::Ctrl, {false, true, false});
        }
        if (frame % 200 == 60) {
            h->keyup(vk::Ctrl);
            h->key(held);
        }
        // The same key pauses at frame 300 and resumes at 340.
        if (frame == 300 || frame == 340) h->type("p"); // paused for 40 frames
        // Sends a speed key at a fixed frame, whatever the dice have drawn before.
        if (frame == 500) h->type(dice.random(2) ? "+" : "-");
        // Esc gives a level that is still running an end well within the 4000 frames of the loop.
        if (frame == 3000) tap(vk::Esc);
        // Every seventh frame takes 33 ms and the others 15 to 18, so a playback that assumed a
        // steady frame time would drift from the recorded run.
        h->frame(frame % 7 == 0 ? 33 : 15 + dice.random(4));
        // The state is taken on the very frame that changes to screen 10, before the frames played
        // below can alter it. The loop then ends, as it needs screen 9.
        if (g().shell.screen == 10) {
            endgrid = grid(g().play);
            endcounters = counters(g().play);
        }
    }
    ASSERT_EQ(g().shell.screen, 10) << "the level ended";
    // The replay is read from a file afterwards, so the game is first given up to 200 frames to
    // get through screen 10.
    for (int k = 0; k < 200 && g().shell.screen == 10; ++k)
        h->frame(16);

    const Replay replay = readreplay(lastrunpath(g()));
    EXPECT_NE(replay.outcome, replayoutcome::Unfinished);
    // These three checks guard the test itself. If no frame had another speed, a pause or added
    // bombs, equal end states would say nothing about replaying them.
    const bool spedup = std::any_of(replay.runs.begin(), replay.runs.end(),
                                    [](const ReplayRun& r) { return r.frame.speed != 300; });
    const bool paused = std::any_of(replay.runs.begin(), replay.runs.end(), [](const ReplayRun& r) {
        return (r.frame.input & replayinput::Paused) != 0;
    });
    const bool given = std::any_of(replay.runs.begin(), replay.runs.end(), [](const ReplayRun& r) {
        return (r.frame.input & replayinput::BombsMask) != 0;
    });
    EXPECT_TRUE(spedup && paused && given) << "the run exercised what it should";

    // The playback uses a bare Scenario without the harness, so it has only the replay and the
    // levels file to work from.
    auto sim = std::make_unique<Scenario>();
    sim->game().gamedir = dir.path();
    auto record = std::make_unique<LevelRecord>();
    readreplaylevel(replay, dir.file("Quillnest.lev"), "last.qnr", *record);
    sim->startreplay(replay, *record, true);
    sim->runreplay(replay);
    EXPECT_EQ(sim->screen, 10);
    EXPECT_EQ(grid(sim->game().play), endgrid);
    EXPECT_EQ(counters(sim->game().play), endcounters);
}

// The command line: --record and --replay.
class ReplayProgram : public ::testing::Test {
  protected:
    void SetUp() override { program = (outdir() / "quillnest-sim").string(); }
    // Error output is merged into `out`, so the checks see messages from both streams. The return
    // value is the exit status that the tests compare.
    int run(const std::string& args, std::string& out) {
        return runcommand(program + " " + args + " 2>&1", out);
    }
    testshell::GameDir dir;
    std::string program;
};

TEST_F(ReplayProgram, ARecordedRunPrintsTheSameStateWhenPlayedBack) {
    // Index 4 is the solution of level 5, matching the --level option below.
    const std::string solution = solutions()[4].string();
    const std::string qnr = dir.file("five.qnr");
    std::string scripted, replayed;
    ASSERT_EQ(run("--lev " + levelspath() + " --level 5 --script " + solution + " --record " + qnr,
                  scripted),
              0)
        << scripted;
    // Only the replay is given: the program finds the levels file by the name stored in it.
    ASSERT_EQ(run("--replay " + qnr, replayed), 0) << replayed;
    EXPECT_EQ(replayed, scripted);
    EXPECT_NE(replayed.find("\"levelresult\":1,"), std::string::npos);

    // Exit status 2 stands for options that don't go together, and 1 for files that can't be used.
    // The last case relies on the levels file in this test's own folder having no level 5; unlike
    // GameRun, this fixture doesn't copy the shipped one over it.
    const struct {
        std::string args;
        int code;
        std::string message;
    } cases[] = {
        {"--replay " + qnr + " --script " + solution, 2, "--replay takes only"},
        {"--replay " + qnr + " --seed 4", 2, "--replay takes only"},
        {"--map x.txt --script " + solution + " --record " + qnr, 2, "--record needs --lev"},
        {"--replay " + dir.file("none.qnr"), 1, "none.qnr"},
        {"--replay " + dir.file("Quillnest.cfg"), 1, "Quillnest.cfg: not a replay file"},
        {"--replay " + qnr + " --lev " + dir.file("Quillnest.lev"), 1,
         "five.qnr: Quillnest.lev: there is no level 5"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(run(c.args, out), c.code) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
    }
}

// Replays that overflow the timers or play for days, and a replay whose levels file name holds
// control bytes: one line naming the file, exit status 1, nothing written. A script that plays
// longer than a replay may last stops too.
TEST_F(ReplayProgram, RefusesWhatPlaysForeverOrOverflowsOnOneLine) {
    struct Case {
        std::string what, args, expected;
    };
    std::vector<Case> cases;
    // Each pass adds one case, so the number of cases so far gives each file its own name:
    // crafted0, crafted1 and so on.
    for (const CraftedReplay& c : craftedreplays()) {
        const std::string file = dir.file(std::string("crafted") + std::to_string(cases.size()));
        testshell::writefile(file, craftedtext(c.runs));
        cases.push_back(
            {c.what, "--replay " + file,
             "quillnest-sim: " + fs::path(file).filename().string() + ": " + c.problem});
    }
    const std::vector<ReplayRun> runs = {{1, {16, 0, 300}}};
    // The two control bytes have to come out as the visible text \x1B and \x07, while the
    // printable characters around them stay as they are.
    testshell::writefile(dir.file("away.qnr"), craftedtext(runs, "\x1B[31m\x07.lev"));
    cases.push_back({"control bytes", "--replay " + dir.file("away.qnr"),
                     "quillnest-sim: " + dir.file("away.qnr") +
                         ": its levels file \\x1B[31m\\x07.lev is not among the data files; "
                         "give it with --lev"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto files = dir.snapshot();
        std::string out;
        EXPECT_EQ(run(c.args, out), 1);
        // An output folder without the game's pictures says so first.
        if (out.rfind("quillnest-sim: \"quillnest.dxg\"", 0) == 0) out.erase(0, out.find('\n') + 1);
        EXPECT_EQ(out, c.expected + "\n");
        EXPECT_EQ(dir.snapshot(), files);
    }

    testshell::writefile(dir.file("map.txt"), "map:\n@.\n");
    // The wait is one more than the 14400000 ms limit. With frames of 1000 ms that limit is
    // reached after 14400 frames, far below 8388608, so it is the time and not the frame count
    // that stops the run.
    testshell::writefile(dir.file("long.script"), "wait 14400001\n");
    std::string out;
    EXPECT_EQ(
        run("--map " + dir.file("map.txt") + " --dt 1000 --script " + dir.file("long.script"), out),
        1);
    EXPECT_NE(out.find("quillnest-sim: the run goes on past 8388608 frames or 14400000 ms, the "
                       "longest a level is played\n"),
              std::string::npos)
        << out;
}

// A level played longer than a replay may last is not kept, as one of more frames than it holds.
TEST(ReplayRecorderLimits, ALevelLongerThanAReplayMayLastIsNotKept) {
    namespace in = replayinput;
    // Each case meets a different limit. Frames of the longest time use up the duration, so their
    // number is the duration divided by that time. Frames of no time never add to the duration, so
    // only the frame count can stop them.
    const struct {
        const char* what;
        ReplayFrame frame;
        uint32_t fits; // frames of it a replay holds
    } cases[] = {
        {"paused for hours",
         {kMaxReplayElapsed, in::Paused, 300},
         uint32_t(kMaxReplayDuration / kMaxReplayElapsed)},
        {"frames of no time", {0, in::Left, 300}, kMaxReplayFrames},
    };
    auto game = std::make_unique<Game>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayRecorder recorder;
        recorder.begin(*game, "Quillnest.lev");
        // Filling up to the limit must still be accepted, and the one frame added after it must
        // not. Checking both sides catches a limit that is off by one.
        for (uint32_t k = 0; k < c.fits; ++k)
            recorder.add(c.frame);
        EXPECT_FALSE(recorder.overflowed());
        recorder.add(c.frame);
        EXPECT_TRUE(recorder.overflowed());
    }
    ReplayRecorder recorder;
    recorder.begin(*game, "Quillnest.lev");
    // A single frame is enough here: the recorder has to refuse it for its own length, long before
    // either total is reached.
    recorder.add({kMaxReplayElapsed + 1, 0, 300});
    EXPECT_TRUE(recorder.overflowed()) << "a frame longer than the game runs";
}

} // namespace
