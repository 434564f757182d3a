// The play screen and the level-end screen in the running shell: switches, the outcome picture
// and the player's progress.
#include "game/core/tick.h"
#include "game/screens/playscreen.h"
#include "test_shell_fixture.h"

using namespace testshell;

namespace {

// Fixture that reaches play the way the shell does, through the LoadLevel screen, with player 1 on
// level 1. The tests then set play state by hand and count frames to see when the shell switches
// screens.
class PlayScreen : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so tests can rely on a loaded level
    // with gametick as the handler.
    void SetUp() override {
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
        Game& g = h->game();
        g.players.currentplayer = 1;
        g.players.levelreached[1] = 1;
        g.play.levelnumber = 1;
        setscreen(*h->app, screen::LoadLevel);
        h->frame(16); // loads the level and switches to play
        ASSERT_EQ(g.shell.screen, screen::Play);
        ASSERT_EQ(h->app->shell.screenhandler, &gametick);
    }
    Game& g() { return h->game(); }
    PlayState& p() { return h->game().play; }
    int32_t screennow() { return h->game().shell.screen; }
    // Frames of 20 ms until the screen changes or `limit` ms have passed; returns the time taken.
    int32_t until(int32_t screen, int32_t limit) {
        // Time advances in whole frames, so the result is a multiple of 20, and 0 if the screen is
        // already showing. A timeout returns the limit, rounded up to 20, without failing the
        // test.
        int32_t t = 0;
        while (screennow() != screen && t < limit) {
            h->frame(20);
            t += 20;
        }
        return t;
    }
    // The colour "youmadeit" takes on the back surface.
    uint32_t madeitcolour() {
        // Drawing on a separate surface gives the colour the same storage rounding as the screen
        // pixels it is compared with.
        Surface s;
        s.draw(h->app->perslist, h->app->perslist.find("youmadeit"), 0, 0, 0);
        return s.pixel(10, 10);
    }

    // Declared before the harness because members are destroyed in reverse order: the harness goes
    // while the directory object still exists.
    GameDir dir;
    std::unique_ptr<Harness> h;
};

TEST_F(PlayScreen, ExitLeadsToTheLevelEndAndRecordsProgress) {
    h->frame(20);
    p().exitreached = true; // as the player's move leaves them at the exit
    p().levelresult = 1;
    EXPECT_EQ(until(screen::LevelEnd, 2000), 500);
    EXPECT_EQ(h->app->shell.screenhandler, &levelend);
    EXPECT_EQ(g().players.levelreached[1], 1) << "recorded only when the level-end screen closes";

    h->frame(20);
    const uint32_t blue = madeitcolour();
    // Offsets 0 and 39 are opposite corners of a 40 by 40 picture; the pixel one to the left must
    // lie outside it.
    EXPECT_EQ(h->app->dxdraw.pixel(kOutcomeX, kOutcomeY), blue);
    EXPECT_EQ(h->app->dxdraw.pixel(kOutcomeX + 39, kOutcomeY + 39), blue);
    EXPECT_NE(h->app->dxdraw.pixel(kOutcomeX - 1, kOutcomeY + 20), blue);

    for (int i = 0; i < 99; ++i)
        h->frame(20); // 2000 ms shown: not yet
    EXPECT_EQ(screennow(), screen::LevelEnd);
    // The screen closes on the first frame past 2000 ms, which is 2020.
    h->frame(20);
    EXPECT_EQ(screennow(), screen::Players);
    EXPECT_EQ(g().players.levelreached[1], 2);
    EXPECT_EQ(p().levelnumber, 2);
    EXPECT_EQ(p().endtimer, 0);
    EXPECT_FALSE(p().exitreached) << "the reset runs on leaving";
    EXPECT_EQ(p().exittimer, 0);
}

TEST_F(PlayScreen, AKeyPressedAndReleasedWithinOneFrameMovesThePlayerOneCell) {
    h->frame(20);
    const double x = p().playerx, y = p().playery;
    // Both events arrive before the next frame, so the press must outlive the release. The exact
    // 40 pixels below fail for a lost press and for a second step.
    h->key(vk::Right);
    h->keyup(vk::Right);
    for (int i = 0; i < 50; ++i)
        h->frame(20);
    EXPECT_EQ(p().playerx, x + 40);
    EXPECT_EQ(p().playery, y);
}

TEST_F(PlayScreen, EscAbortsWithoutProgress) {
    h->frame(20);
    h->key(vk::Esc);
    h->keyup(vk::Esc);
    h->frame(20);
    EXPECT_TRUE(p().aborted);
    EXPECT_EQ(p().levelresult, 3);
    EXPECT_GE(p().explosioncount, 1);
    // The frame that handled Esc already used 20 of the 1000 ms, which leaves 49 frames.
    EXPECT_EQ(until(screen::LevelEnd, 3000), 980) << "1000 ms after the frame of the Esc";
    EXPECT_EQ(until(screen::Players, 3000), 2020);
    EXPECT_EQ(g().players.levelreached[1], 1);
    EXPECT_EQ(p().levelnumber, 1);
}

TEST_F(PlayScreen, EscAfterTheExitShowsAbortedAtTheExitsTime) {
    p().exitreached = true;
    p().levelresult = 1;
    h->frame(20);
    h->frame(20);
    h->key(vk::Esc);
    // Esc does not restart the delay: two frames have gone, so 500 - 40 = 460 ms remain. Only the
    // result changes, from 1 to 3, and that withholds the progress.
    EXPECT_EQ(until(screen::LevelEnd, 2000), 460);
    EXPECT_EQ(p().levelresult, 3);
    EXPECT_NE(h->app->dxdraw.pixel(kOutcomeX + 10, kOutcomeY + 10), madeitcolour());
    until(screen::Players, 3000);
    EXPECT_EQ(g().players.levelreached[1], 1);
    EXPECT_EQ(p().levelnumber, 1);
}

TEST_F(PlayScreen, WinningTheLastLevelKeepsTheReachedLevel) {
    const int32_t last = p().levels.levelcount;
    ASSERT_GE(last, 1);
    g().players.levelreached[1] = last;
    p().levelnumber = last;
    p().exitreached = true;
    p().levelresult = 1;
    until(screen::LevelEnd, 2000);
    until(screen::Players, 3000);
    EXPECT_EQ(g().players.levelreached[1], last);
    // The level number still steps past the end, while the reached level stays capped at the level
    // count.
    EXPECT_EQ(p().levelnumber, last + 1);
}

TEST_F(PlayScreen, PausedPlayIsStillDrawnAndStandsStill) {
    h->frame(20);
    const double levtime = p().levtime;
    p().paused = true;
    h->app->dxdraw.fill(0x123456);
    h->frame(20);
    EXPECT_NE(h->app->dxdraw.pixel(320, 200), 0x123456u);
    EXPECT_EQ(p().levtime, levtime);
}

TEST_F(PlayScreen, ChangeCharacterAndHelpOpenTheirScreensAndPlayGoesOn) {
    h->frame(20);
    p().paused = true;
    g().input.characterrequest = true;
    h->frame(20);
    EXPECT_EQ(screennow(), screen::Character);
    EXPECT_FALSE(p().paused);
    EXPECT_TRUE(g().input.characterrequest);

    // The switch leaves the request set, so it is cleared here; otherwise the next play frame
    // would open the character screen again.
    g().input.characterrequest = false;
    // Going straight to Play, not through LoadLevel, keeps the level's state, as the clock check
    // below shows.
    setscreen(*h->app, screen::Play);
    const double levtime = p().levtime;
    h->frame(20);
    EXPECT_EQ(p().levtime, levtime + 20) << "the level goes on where it was";
    g().input.helprequest = true;
    h->frame(20);
    EXPECT_EQ(screennow(), screen::Information);
}

} // namespace
