// The play frame without drawing: the order of the simulation, pausing, the level's outcome and
// the recording of progress.
#include <limits>

#include "game/core/tick.h"
#include "world_fixture.h"

namespace {

class TickTest : public WorldTest {
  protected:
    void open() {
        load({
            "......",
            "..@...",
            "......",
            "######",
        });
    }
    // Frames of `d` ms; returns the screen the last one asked for.
    int32_t frames(int n, int32_t d = 20) {
        int32_t next = nextscreen::Stay;
        for (int i = 0; i < n; ++i) {
            simulationstep(g, d);
            next = playoutcome(g, d).last();
        }
        return next;
    }
};

// --- Order of the simulation
// ----------------------------------------------------------------------

// The push begun by the player's move is started by the world update of the same frame.
TEST_F(TickTest, PlayersPushMovesTheBallInTheSameFrame) {
    load({"@O..", "####"});
    g.input.right = true;
    simulationstep(g, 20);
    EXPECT_EQ(p.playerstate, 5);
    ASSERT_EQ(p.fallcount, 1);
    EXPECT_EQ(p.falling[1].motion, 4);
}

// Explosions set off by the creatures age in the same frame; those of bombs start the next one.
TEST_F(TickTest, ExplosionsAgeAfterCreaturesAndBeforeBombs) {
    load({
        "#@#",
        "#Z#",
        "###",
    });
    simulationstep(g, 20); // the creature sets out up, into the player's cell
    simulationstep(g, 20); // and touches it
    ASSERT_EQ(p.explosioncount, 1);
    EXPECT_DOUBLE_EQ(p.explosionlist[1].timer, 0.02 * 20);

    load({
        "......",
        "..@...",
        "######",
    });
    p.bomblist[1] = PlacedBomb{5, 1, 19.9};
    p.bombcount = 1;
    simulationstep(g, 20);
    ASSERT_EQ(p.explosioncount, 1);
    EXPECT_EQ(p.bombcount, 0);
    EXPECT_DOUBLE_EQ(p.explosionlist[1].timer, 0);
}

TEST_F(TickTest, PauseStopsTheSimulationButNotTheOutcome) {
    load({
        "O#@",
        ".#.",
        ".#.",
        "##.",
    });
    simulationstep(g, 20);
    ASSERT_EQ(p.fallcount, 1);
    const double y = p.falling[1].y;
    p.paused = true;
    p.bomblist[1] = PlacedBomb{3, 3, 5};
    p.bombcount = 1;
    frames(10);
    EXPECT_EQ(p.levtime, 20);
    EXPECT_DOUBLE_EQ(p.falling[1].y, y);
    EXPECT_DOUBLE_EQ(p.bomblist[1].fuse, 5);

    p.exitreached = true;
    p.levelresult = 1;
    EXPECT_EQ(frames(24), nextscreen::Stay);
    EXPECT_EQ(frames(1), nextscreen::LevelEnd) << "the exit timer runs while paused";
    EXPECT_TRUE(p.paused) << "reaching the exit does not end the pause";
    EXPECT_EQ(p.levtime, 20);
}

// --- Outcome ------------------------------------------------------------------------------------

TEST_F(TickTest, EscAbortsAfterASecond) {
    open();
    frames(5);
    p.paused = true;
    g.input.escrequest = true;
    EXPECT_EQ(frames(1), nextscreen::Stay);
    EXPECT_EQ(p.lives, -1) << "lives 0, then the blast on the player's cell takes one more";
    EXPECT_EQ(p.levelresult, 3);
    EXPECT_TRUE(p.aborted);
    EXPECT_TRUE(p.gameover);
    EXPECT_FALSE(p.paused);
    EXPECT_FALSE(g.input.escrequest);
    ASSERT_EQ(p.explosioncount, 1);
    EXPECT_EQ(p.explosionlist[1].column, 3);
    EXPECT_EQ(p.explosionlist[1].row, 2);

    g.input.escrequest = true; // pressed again: left for the next screen that reads Esc
    EXPECT_EQ(frames(48), nextscreen::Stay);
    EXPECT_TRUE(g.input.escrequest);
    const ScreenRequests last = playoutcome(g, 20); // 1000 ms after the Esc
    EXPECT_EQ(last.count, 2) << "out of lives and aborted both ask for the level end";
    EXPECT_EQ(last.last(), nextscreen::LevelEnd);
    EXPECT_EQ(p.levelresult, 3);
}

TEST_F(TickTest, EscUnderTheExplosionLockStillAborts) {
    open();
    p.explosionlock = true;
    g.input.escrequest = true;
    frames(1);
    EXPECT_EQ(p.explosioncount, 0);
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(p.levelresult, 3);
    EXPECT_EQ(frames(49), nextscreen::LevelEnd);
}

TEST_F(TickTest, LastLifeLostEndsTheLevelAfterASecond) {
    open();
    p.lives = 1;
    explodeat(g, 3, 2);
    EXPECT_EQ(p.lives, 0);
    EXPECT_EQ(frames(49), nextscreen::Stay);
    EXPECT_TRUE(p.gameover);
    EXPECT_EQ(frames(1), nextscreen::LevelEnd);
    EXPECT_EQ(p.levelresult, 2);
}

struct ExitCase {
    const char* name;
    int32_t at;     // ms after the exit at which the event happens
    char event;     // 'd' the last life lost, 'e' Esc, 'p' pause, '-' nothing
    int32_t result; // levelresult shown
};

class ExitThen : public TickTest, public ::testing::WithParamInterface<ExitCase> {};

// Whatever follows within the half second, the level ends 500 ms after the exit.
TEST_P(ExitThen, LevelEndsHalfASecondAfterTheExit) {
    const ExitCase& c = GetParam();
    open();
    p.exitreached = true; // as the player's move sets them at the exit
    p.levelresult = 1;
    int32_t t = 0, next = nextscreen::Stay;
    while (next == nextscreen::Stay && t < 3000) {
        if (t == c.at) {
            if (c.event == 'd') p.lives = 0;
            if (c.event == 'e') g.input.escrequest = true;
            if (c.event == 'p') p.paused = true;
        }
        simulationstep(g, 20);
        next = playoutcome(g, 20).last();
        t += 20;
    }
    EXPECT_EQ(next, nextscreen::LevelEnd);
    EXPECT_EQ(t, 500);
    EXPECT_EQ(p.levelresult, c.result);
}

INSTANTIATE_TEST_SUITE_P(Tick, ExitThen,
                         ::testing::Values(ExitCase{"Nothing", -1, '-', 1},
                                           ExitCase{"Death", 200, 'd', 1},
                                           ExitCase{"Esc", 300, 'e', 3},
                                           ExitCase{"Pause", 0, 'p', 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickTest, ScreenRequestsEndThePauseAndStaySet) {
    open();
    p.paused = true;
    g.input.characterrequest = true;
    EXPECT_EQ(frames(1), nextscreen::CharacterSelection);
    EXPECT_FALSE(p.paused);
    EXPECT_TRUE(g.input.characterrequest);

    g.input.characterrequest = false;
    p.paused = true;
    g.input.helprequest = true;
    EXPECT_EQ(frames(1), nextscreen::Information);
    EXPECT_FALSE(p.paused);
    EXPECT_TRUE(g.input.helprequest);
}

// When several switches fall in one frame they come in order and the last one decides.
TEST_F(TickTest, LastRequestOfTheFrameDecides) {
    open();
    p.exitreached = true;
    frames(24);
    g.input.characterrequest = true;
    g.input.helprequest = true;
    const ScreenRequests r = playoutcome(g, 20);
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.screens[0], nextscreen::LevelEnd);
    EXPECT_EQ(r.screens[1], nextscreen::CharacterSelection);
    EXPECT_EQ(r.screens[2], nextscreen::Information);
    EXPECT_EQ(r.last(), nextscreen::Information);
}

// --- Level end and progress -------------------------------------------------------------------

TEST_F(TickTest, LevelEndShowsForJustOverTwoSeconds) {
    EXPECT_FALSE(levelendexpired(g, 1000));
    EXPECT_FALSE(levelendexpired(g, 1000));
    EXPECT_TRUE(levelendexpired(g, 1));
}

struct ProgressCase {
    const char* name;
    int32_t result, reached, number, count;
    int32_t reachedafter, numberafter;
};

class Progress : public TickTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, RecordsOnlyAWonLevel) {
    const ProgressCase& c = GetParam();
    g.players.currentplayer = 7;
    g.players.levelreached[7] = c.reached;
    g.players.levelreached[6] = 1;
    p.levelnumber = c.number;
    p.levels.levelcount = c.count;
    p.levelresult = c.result;
    recordprogress(g);
    EXPECT_EQ(g.players.levelreached[7], c.reachedafter);
    EXPECT_EQ(p.levelnumber, c.numberafter);
    EXPECT_EQ(g.players.levelreached[6], 1);
}

INSTANTIATE_TEST_SUITE_P(Tick, Progress,
                         ::testing::Values(ProgressCase{"WonFurthest", 1, 3, 3, 5, 4, 4},
                                           ProgressCase{"WonEarlierLevel", 1, 5, 2, 5, 5, 3},
                                           ProgressCase{"WonTheLastLevel", 1, 5, 5, 5, 5, 6},
                                           ProgressCase{"Killed", 2, 3, 3, 5, 3, 3},
                                           ProgressCase{"Aborted", 3, 3, 3, 5, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A level left running for weeks (or a replay's long frames) adds up more milliseconds than a
// timer holds: each stops at the top of its range, past its threshold, and never wraps below it.
TEST_F(TickTest, TimersStopAtTheTopOfTheirRange) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    open();
    p.aborted = p.gameover = p.exitreached = true;
    p.aborttimer = p.gameovertimer = p.exittimer = kTop - 10;
    EXPECT_EQ(playoutcome(g, 1000).last(), nextscreen::LevelEnd);
    EXPECT_EQ(playoutcome(g, 1000).last(), nextscreen::LevelEnd);
    EXPECT_EQ(p.aborttimer, kTop);
    EXPECT_EQ(p.gameovertimer, kTop);
    EXPECT_EQ(p.exittimer, kTop);
    p.endtimer = kTop - 10;
    EXPECT_TRUE(levelendexpired(g, 1000));
    EXPECT_EQ(p.endtimer, kTop);

    // The idle animation and the pause after a lost life still end.
    open();
    p.idling = true;
    p.idleanimtimer = kTop - 10;
    murphymove(g, 1000);
    EXPECT_FALSE(p.idling);
    EXPECT_EQ(p.idletimer, 0);
    p.dying = true;
    p.lives = 2;
    p.deathtimer = kTop - 10;
    murphymove(g, 1000);
    EXPECT_FALSE(p.dying);
}

} // namespace
