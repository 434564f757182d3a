// The screen table, the one-shot screens, the reset, the frame handler and the display modes.
#include "test_shell_fixture.h"

#include "game/screens/messages.h"

using namespace testshell;

namespace {
// Marker handlers: each records which slot ran.
int lastrun = -1;
// The slot number is a template argument because the table takes plain functions, which cannot
// carry a value of their own.
template <int N> void marker(App&, int32_t) {
    lastrun = N;
}

// Slots 1 and 5 keep their real handlers, as the tests below check what those one-shot screens do.
// Slots 4 and 8 get no marker because switching to them leaves the previous handler in place.
void installmarkers(App& app) {
    auto& t = app.shell.screens;
    t[0] = marker<0>;
    t[2] = marker<2>;
    t[3] = marker<3>;
    t[6] = marker<6>;
    t[7] = marker<7>;
    t[9] = marker<9>;
    t[10] = marker<10>;
    t[11] = marker<11>;
    t[12] = marker<12>;
}

class ShellScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
        installmarkers(*h->app);
    }
    // Clearing the marker first makes -1 mean that no marked slot ran in this frame, as when a
    // one-shot screen's real handler ran instead.
    int run(int32_t elapsed = 16) {
        lastrun = -1;
        h->frame(elapsed);
        return lastrun;
    }
    GameDir dir;
    std::unique_ptr<Harness> h;
};
} // namespace

TEST_F(ShellScreens, TableInstallsEachScreenAndKeepsThePreviousOneFor4And8AndOutOfRange) {
    const int32_t plain[] = {0, 2, 3, 6, 7, 9, 10, 11, 12};
    for (int32_t n : plain) {
        setscreen(*h->app, n);
        EXPECT_EQ(h->game().shell.screen, n);
        EXPECT_EQ(run(), n);
    }
    const int32_t keep[] = {4, 8, 13, -1, 255};
    for (int32_t n : keep) {
        // Going to screen 7 first fixes which handler is the previous one. The odd number is still
        // stored as the current screen, so the screen number and the running handler differ
        // afterwards.
        setscreen(*h->app, 7);
        setscreen(*h->app, n);
        EXPECT_EQ(h->game().shell.screen, n);
        EXPECT_EQ(run(), 7) << n;
        EXPECT_TRUE(h->app->DXTimer.enabled());
        EXPECT_STREQ(h->shell().caption, "Quillnest");
    }
}

// The switch itself changes nothing in the menu; the next frame resets it, starts song 2, the menu
// song of the test configuration, and moves on to screen 2. The marker of screen 2 therefore runs
// one frame later. The menu choice of 3 survives the reset.
TEST_F(ShellScreens, ScreenOneResetsPlaysTheMenuSongAndGoesToTheMenu) {
    h->shell().menu.menuitemsy = 290;
    h->shell().menu.menuchoice = 3;
    setscreen(*h->app, 1);
    EXPECT_EQ(h->shell().menu.menuitemsy, 290); // one-shot: acts on the next frame
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(h->shell().menu.menuitemsy, 480.0);
    EXPECT_EQ(h->shell().menu.menuchoice, 3);
    EXPECT_EQ(h->game().shell.currentsong, 2);
    EXPECT_EQ(h->game().shell.screen, 2);
    EXPECT_EQ(run(), 2);
}

// This happens inside the switch, before any frame, so a request left over from earlier is not
// pending when the screen first runs.
TEST_F(ShellScreens, PlayersScreenEntryClearsItsRequestsAndPlaysTheMenuSong) {
    h->shell().input.addrequest = true;
    h->shell().input.editdeleterequest = true;
    setscreen(*h->app, 3);
    EXPECT_FALSE(h->shell().input.addrequest);
    EXPECT_FALSE(h->shell().input.editdeleterequest);
    EXPECT_EQ(h->game().shell.currentsong, 2);
}

// The work is split: the switch starts song 3, which the configuration gives for level 1, and the
// following frame loads the level and enters play.
TEST_F(ShellScreens, LoadLevelPlaysTheLevelSongLoadsAndEntersPlay) {
    h->game().play.levelnumber = 1;
    setscreen(*h->app, 5);
    EXPECT_EQ(h->game().shell.currentsong, 3);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(h->game().shell.screen, 9);
    EXPECT_TRUE(h->shell().levelinprogress);
    EXPECT_EQ(h->game().play.level.width, 6);
    EXPECT_TRUE(h->boxes.empty());
}

TEST_F(ShellScreens, LoadLevelFailureIsReportedAndReturnsToThePlayersScreen) {
    // The levels file stays readable; what is missing is the picture set it names, so the error
    // box has to name that file.
    dir.remove("forest.dxg");
    h->game().play.levelnumber = 2;
    setscreen(*h->app, 5);
    run();
    ASSERT_EQ(h->boxes.size(), 1u);
    EXPECT_NE(h->boxes[0].find("forest.dxg"), std::string::npos) << h->boxes[0];
    EXPECT_EQ(h->game().shell.screen, 3);
    EXPECT_FALSE(h->shell().levelinprogress);
}

// Every value is first moved away from its reset value, so one that the reset misses shows up
// below. When you add a value to the reset, add it to both halves.
TEST_F(ShellScreens, ResetPutsBackEveryValueOfItsTable) {
    ShellState& s = h->shell();
    Game& g = h->game();
    s.menu.menuitemsy = 290;
    s.menu.itemsarrived = true;
    s.menu.creditsy = -1200;
    s.menu.endy = 200;
    s.players.namepanelx = -10;
    s.players.levelpanelx = 306;
    s.players.buttonsy = 415;
    s.players.nameinplace = s.players.levelinplace = s.players.buttonsinplace = true;
    // These flags rest at true, so they are set to false here; the same holds for the character
    // screen's out flags.
    s.players.nameslidingout = s.players.levelslidingout = s.players.buttonsslidingout = false;
    s.players.leaving = true;
    s.players.playerschoice = 2;
    s.players.playerarrowclick = s.players.levelarrowclick = true;
    s.players.playerarrowhover = s.players.levelarrowhover = 3;
    s.players.typing = true;
    s.character.leftpicturex = 188;
    s.character.rightpicturex = 340;
    s.character.titley = 400;
    s.character.leftin = s.character.rightin = s.character.titlein = true;
    s.character.leftout = s.character.rightout = s.character.titleout = false;
    s.character.selection = 2;
    g.input.clicked = g.input.enterrequest = g.input.snapkey = true;
    s.input.uprequest = s.input.downrequest = true;
    // Queues a real message, so that both the queue and the mark that message 12 was shown have
    // something to clear.
    showmessage(*h->app, 12);
    g.play.playerstate = 4;
    g.play.dying = g.play.idling = true;
    g.play.aborted = g.play.gameover = g.play.exitreached = true;
    g.play.aborttimer = g.play.gameovertimer = g.play.exittimer = 300;
    // Not in the table: kept.
    s.menu.menuchoice = 3;
    s.menu.smx = 30;
    g.play.lives = 2;

    resetgame(*h->app);

    EXPECT_EQ(s.menu.menuitemsy, 480.0);
    EXPECT_FALSE(s.menu.itemsarrived);
    EXPECT_EQ(s.menu.creditsy, 480.0);
    EXPECT_EQ(s.menu.endy, 480.0);
    EXPECT_EQ(s.players.namepanelx, -271.0);
    EXPECT_EQ(s.players.levelpanelx, 640.0);
    EXPECT_EQ(s.players.buttonsy, 480.0);
    EXPECT_FALSE(s.players.nameinplace || s.players.levelinplace || s.players.buttonsinplace);
    EXPECT_TRUE(s.players.nameslidingout && s.players.levelslidingout &&
                s.players.buttonsslidingout);
    EXPECT_FALSE(s.players.leaving);
    EXPECT_EQ(s.players.playerschoice, 0);
    EXPECT_FALSE(s.players.playerarrowclick || s.players.levelarrowclick);
    EXPECT_EQ(s.players.playerarrowhover, 0);
    EXPECT_EQ(s.players.levelarrowhover, 0);
    EXPECT_FALSE(s.players.typing);
    EXPECT_EQ(s.character.leftpicturex, -92);
    EXPECT_EQ(s.character.rightpicturex, 640);
    EXPECT_EQ(s.character.titley, 480);
    EXPECT_FALSE(s.character.leftin || s.character.rightin || s.character.titlein);
    EXPECT_TRUE(s.character.leftout && s.character.rightout && s.character.titleout);
    EXPECT_EQ(s.character.selection, 0);
    EXPECT_FALSE(g.input.clicked || g.input.enterrequest || g.input.snapkey);
    EXPECT_FALSE(s.input.uprequest || s.input.downrequest);
    EXPECT_EQ(s.messages.count, 0);
    EXPECT_FALSE(s.messages.messageshown[12]);
    EXPECT_EQ(g.play.playerstate, 0);
    EXPECT_FALSE(g.play.dying || g.play.idling);
    EXPECT_FALSE(g.play.aborted || g.play.gameover || g.play.exitreached);
    EXPECT_EQ(g.play.aborttimer + g.play.gameovertimer + g.play.exittimer, 0);
    EXPECT_EQ(s.menu.menuchoice, 3);
    EXPECT_EQ(s.menu.smx, 30);
    EXPECT_EQ(g.play.lives, 2);
}

// Whether a reset clears the play state depends on whether a level is in progress. Entering screen
// 9 is enough for that, without loading one; the information screen does not end it, but the
// level-end screen does.
TEST_F(ShellScreens, ResetDuringALevelKeepsThePlayStateAndClearsItBetweenLevels) {
    Game& g = h->game();
    auto setoutcome = [&] {
        g.play.playerstate = 4;
        g.play.dying = true;
        g.play.exitreached = true;
        g.play.exittimer = 200;
    };
    setscreen(*h->app, 9);
    setoutcome();
    // F1 during play: the information screen returns to the level through a reset.
    setscreen(*h->app, 6);
    resetgame(*h->app);
    setscreen(*h->app, 9);
    EXPECT_EQ(g.play.playerstate, 4);
    EXPECT_TRUE(g.play.dying);
    EXPECT_TRUE(g.play.exitreached);
    EXPECT_EQ(g.play.exittimer, 200);
    // The credits position shows that the display switch really ran a reset: it returns from 0 to
    // 480, while the exit flag stays set.
    h->shell().menu.creditsy = 0;
    togglefullscreen(*h->app); // Alt+Enter during play
    EXPECT_EQ(h->shell().menu.creditsy, 480.0);
    EXPECT_TRUE(g.play.exitreached);
    // The level ends: the level-end screen's reset clears it.
    setscreen(*h->app, 10);
    resetgame(*h->app);
    EXPECT_EQ(g.play.playerstate, 0);
    EXPECT_FALSE(g.play.dying || g.play.exitreached);
    EXPECT_EQ(g.play.exittimer, 0);
}

TEST_F(ShellScreens, FullScreenSwitchTwiceReturnsToFullScreenWithTheTimerRunning) {
    EXPECT_TRUE(h->app->fullscreen);
    togglefullscreen(*h->app);
    EXPECT_FALSE(h->app->fullscreen);
    EXPECT_TRUE(h->app->DXTimer.enabled());
    EXPECT_TRUE(h->shell().surfaceready);
    // Enter with Alt switches the display and must not also count as an Enter for the current
    // screen.
    h->key(vk::Enter, KeyShift{true, false, false});
    EXPECT_TRUE(h->app->fullscreen);
    EXPECT_FALSE(h->game().input.enterrequest);
}

// The frame adds its elapsed time to the messages first, so the screen already sees age 40 in the
// first 40 ms frame. While the surface is down neither messages nor screens advance, and the age
// stays at 40.
TEST_F(ShellScreens, FrameAgesMessagesBeforeTheScreenAndSkipsWhileTheSurfaceIsDown) {
    showmessage(*h->app, 12);
    // Static because a lambda stored as a plain function cannot capture a local variable.
    static int32_t seenage;
    h->shell().screens[7] = [](App& app, int32_t) { seenage = app.shell.messages.entries[0].age; };
    setscreen(*h->app, 7);
    h->frame(40);
    EXPECT_EQ(seenage, 40);
    DXDrawFinalize(*h->app);
    EXPECT_FALSE(h->app->DXTimer.enabled());
    EXPECT_STREQ(h->shell().caption, "Quillnest [Pause]");
    h->frame(40);
    // The timer is off by now, so this call checks that the handler itself also tests for the
    // surface.
    DXTimerTimer(*h->app, 40); // even called directly, a lost surface draws nothing
    EXPECT_EQ(h->shell().messages.entries[0].age, 40);
    DXDrawInitialize(*h->app);
    EXPECT_EQ(h->shell().messages.count, 0); // the surface's return resets the screens
}

TEST_F(ShellScreens, FrameRateTextOnlyWhenShown) {
    setscreen(*h->app, 7);
    // Counts the lit pixels in the top left 40 x 16 corner after one frame. The surface is
    // blackened before each count, and the marker for screen 7 draws nothing, so what is lit comes
    // from the frame itself.
    auto topleftlit = [&] {
        h->app->dxdraw.fill(0);
        h->frame(16);
        int lit = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 40; ++x)
                lit += h->app->dxdraw.pixel(x, y) != 0;
        return lit;
    };
    EXPECT_EQ(topleftlit(), 0);
    h->type("r");
    // More than 20 lit pixels asks for real text, not a stray dot.
    EXPECT_GT(topleftlit(), 20);
}

TEST(ShellFrames, NoScreenRunsBeforeTheFirstSwitch) {
    GameDir dir;
    Harness h(dir.path());
    // Only the surface is brought up, without the start-up that would switch to a screen. The
    // frame handler therefore meets a null screen handler and has to skip it.
    DXDrawInitialize(*h.app);
    EXPECT_EQ(h.shell().screenhandler, nullptr);
    h.frame(16); // must not crash nor draw a screen
    EXPECT_EQ(h.game().shell.screen, 0);
}
