// The intro, main menu, information, credits and end screens, driven headless.
#include "test_menus_fixture.h"

using namespace testmenus;

namespace {

// Adds nothing to MenuTest; it gives these tests a suite name of their own.
class Intro : public MenuTest {};

// Both limits must be exceeded, not just reached. The sound starts in the 11th frame, at 1100 ms.
// With 64 more frames the total is 75 frames or 7500 ms, still the intro, and the 76th leaves it.
// BackToMenus then lasts one frame before the main menu.
TEST_F(Intro, EndsAfter7500MsWithItsSoundStartedOnceAfter1000Ms) {
    ASSERT_EQ(screen(), screen::Intro);
    frames(10, 100); // 1000 ms: not yet past
    EXPECT_EQ(started("vantreo"), 0);
    frame(100);
    EXPECT_EQ(started("vantreo"), 1);
    frames(64, 100); // 7500 ms: not yet past
    EXPECT_EQ(screen(), screen::Intro);
    frame(100);
    EXPECT_EQ(screen(), screen::BackToMenus);
    EXPECT_EQ(started("vantreo"), 1);
    frame();
    EXPECT_EQ(screen(), screen::MainMenu);
}

TEST_F(Intro, ButtonOneLeavesAtOnceAndStopsTheSound) {
    struct Case {
        int32_t before; // ms of the intro before the press
        int startedsounds;
    };
    // One press comes before the sound has started and one after: 100 ms is a single frame, 1500
    // ms is 15 frames, past the start at 1100 ms. Only the second case has a sound to stop.
    for (const Case c : {Case{100, 0}, Case{1500, 1}}) {
        SCOPED_TRACE(c.before);
        restart();
        frames(c.before / 100, 100);
        // tap includes its own frame, so results can be checked right after it; press only queues
        // the key and needs a frame afterwards.
        tap(vk::Space);
        EXPECT_EQ(screen(), screen::BackToMenus);
        EXPECT_FALSE(g().input.button1);
        EXPECT_EQ(started("vantreo"), c.startedsounds);
        EXPECT_EQ(app().dxsound1.playing("vantreo"), 0);
    }
}

TEST_F(Intro, SpaceHeldPastTheIntroPicksNoMenuItem) {
    frames(5, 100);
    h->key(vk::Space);
    frame();
    EXPECT_EQ(screen(), screen::BackToMenus);
    // The keyboard repeats the held key while the menu slides in and waits.
    for (int k = 0; k < 80; ++k) {
        // A repeat arrives every second frame without a release between. None of them may count as
        // a new press, or the menu would start leaving and play its ok sound.
        if (k % 2 == 0) h->keyrepeat(vk::Space);
        frame();
    }
    h->keyup(vk::Space);
    frame();
    EXPECT_EQ(screen(), screen::MainMenu);
    EXPECT_FALSE(s().menu.menuleaving);
    EXPECT_EQ(started("ok"), 0);
}

class MainMenu : public MenuTest {
  protected:
    // One frame turns BackToMenus into MainMenu, and 60 frames of 16 ms give the titles and items
    // 960 ms to arrive. The tests rely on itemsarrived, since Esc, for one, is swallowed before
    // that.
    void SetUp() override {
        MenuTest::SetUp();
        go(screen::BackToMenus);
        frame();
        ASSERT_EQ(screen(), screen::MainMenu);
        frames(60, 16); // the titles, then the items
        ASSERT_TRUE(s().menu.itemsarrived);
    }
};

TEST_F(MainMenu, UpAndDownWrapAround) {
    struct Case {
        int32_t from, key, to;
    };
    for (const Case c :
         {Case{1, vk::Up, 4}, Case{4, vk::Down, 1}, Case{2, vk::Up, 1}, Case{3, vk::Down, 4}}) {
        // The selection is set directly, so each case stands alone. The extra frame after the
        // checks shows that the press was used up: from 1, Up gives 4 and stays at 4.
        s().menu.menuchoice = c.from;
        tap(c.key);
        EXPECT_EQ(s().menu.menuchoice, c.to) << c.from;
        EXPECT_GE(s().menu.blinkcounter, 100) << "a new selection starts hidden";
        frame();
        EXPECT_EQ(s().menu.menuchoice, c.to) << "one press moves once";
    }
}

TEST_F(MainMenu, AHeldKeyMovesTheSelectionOnce) {
    s().menu.menuchoice = 1;
    h->key(vk::Down);
    frame();
    for (int k = 0; k < 10; ++k) {
        h->keyrepeat(vk::Down);
        frame();
    }
    h->keyup(vk::Down);
    frame();
    EXPECT_EQ(s().menu.menuchoice, 2);
}

TEST_F(MainMenu, PointerRowsSelectItemsAndOutsideTheColumnTheSelectionStays) {
    struct Case {
        int x, y;
        int32_t choice;
    };
    // The selection carries over from case to case, so the order matters. The first four walk down
    // the rows to 4, and the rest must leave it there. For example, (235, 300) is level with the
    // first row but outside the column; accepting it would give 1.
    s().menu.menuchoice = 2;
    for (const Case c : {Case{300, 300, 1}, Case{300, 340, 2}, Case{300, 380, 3}, Case{300, 420, 4},
                         Case{235, 300, 4}, Case{435, 300, 4}, Case{300, 290, 4}, Case{300, 450, 4},
                         Case{436, 340, 4}}) {
        moveto(c.x, c.y);
        frame();
        EXPECT_EQ(s().menu.menuchoice, c.choice) << c.x << "," << c.y;
        EXPECT_FALSE(s().input.mousemoved);
    }
}

TEST_F(MainMenu, APointerRestingAfterAScreenChangeSelectsNothing) {
    // The players screen's Back lies where the menu's last item is.
    constexpr int kBackX = 280, kBackY = 430;
    for (const bool clicked : {false, true}) {
        SCOPED_TRACE(clicked ? "Back clicked" : "Esc");
        // Item 1 is chosen because the resting pointer lies on item 4. If the pointer took the
        // selection, the Enter below would request closing instead of opening the players screen.
        s().menu.menuchoice = 1;
        go(screen::Players);
        frames(40);
        moveto(kBackX, kBackY);
        frame();
        if (clicked)
            click(kBackX, kBackY);
        else
            press(vk::Esc);
        frames(45); // out, then the menu's items in
        ASSERT_EQ(screen(), screen::MainMenu);
        ASSERT_TRUE(s().menu.itemsarrived);
        moveto(kBackX, kBackY); // the window system tells again where the pointer rests
        frame();
        EXPECT_EQ(s().menu.menuchoice, 1);
        tap(vk::Enter);
        frames(15);
        EXPECT_FALSE(s().closerequested);
        EXPECT_EQ(screen(), screen::Players);
    }
    go(screen::BackToMenus);
    frames(15);
    // One pixel to the side is enough to count as movement, whereas the repeated position above
    // was not.
    moveto(kBackX + 1, kBackY);
    frame();
    EXPECT_EQ(s().menu.menuchoice, 4) << "a pointer that moves selects";
}

TEST_F(MainMenu, AKeyPressedAndReleasedWithinOneFrameActsOnce) {
    struct Case {
        int32_t key;
        int32_t choice; // after the frame
        bool leaving;
    };
    for (const Case c : {Case{vk::Down, 3, false}, Case{vk::Up, 1, false}, Case{vk::Enter, 2, true},
                         Case{vk::Space, 2, true}}) {
        SCOPED_TRACE(c.key);
        s().menu.menuchoice = 2;
        // Key down and key up both arrive before the frame, so the press must be remembered even
        // though the key is no longer held. From item 2, Down gives 3 and Up gives 1, while Enter
        // and Space keep 2 and start leaving.
        press(c.key);
        frame();
        EXPECT_EQ(s().menu.menuchoice, c.choice);
        EXPECT_EQ(s().menu.menuleaving, c.leaving);
        frame();
        EXPECT_EQ(s().menu.menuchoice, c.choice) << "once";
        EXPECT_FALSE(g().input.button1 || g().input.up || g().input.down || g().input.enterrequest);
        // Cancels the departure, so the next case finds the menu still in place.
        s().menu.menuleaving = false;
    }
}

TEST_F(MainMenu, EscShowsMessage21OnlyOnceTheItemsAreInPlace) {
    press(vk::Esc);
    frame();
    EXPECT_EQ(queued(), std::vector<int32_t>{21});
    EXPECT_FALSE(g().input.escrequest);
    // Emptied so that the last check sees only messages from the later Esc presses.
    clearmessages(s().messages);

    // Items sliding out, then in again at the next entry: Esc is swallowed.
    tap(vk::Space);
    ASSERT_TRUE(s().menu.menuleaving);
    press(vk::Esc);
    frame();
    EXPECT_FALSE(g().input.escrequest);
    frames(15);
    ASSERT_EQ(screen(), screen::Players);
    go(screen::BackToMenus);
    // The first of these frames enters the main menu and the second finds the items still sliding,
    // which the assertion below confirms.
    frames(2);
    ASSERT_FALSE(s().menu.itemsarrived);
    press(vk::Esc);
    frame();
    EXPECT_FALSE(g().input.escrequest);
    EXPECT_TRUE(queued().empty());
}

TEST_F(MainMenu, EscWhileTheTitlesSlideInIsSwallowedOnceTheItemsMove) {
    // The fixture has already let the titles arrive, so the game is built afresh. The base SetUp
    // is called because this class's own would run the slide to its end again.
    h.reset();
    MenuTest::SetUp();
    go(screen::MainMenu);
    frame(100);
    ASSERT_FALSE(s().menu.smarrived);
    press(vk::Esc);
    frame(16);
    // The limit of 60 frames keeps the test from hanging if the items never arrive; the assertion
    // after it then fails.
    for (int k = 0; k < 60 && !s().menu.itemsarrived; ++k)
        frame(16);
    ASSERT_TRUE(s().menu.itemsarrived);
    EXPECT_FALSE(g().input.escrequest);
    EXPECT_TRUE(queued().empty());
}

TEST_F(MainMenu, TheBlinkDoesNotDependOnTheFrameRate) {
    // The counter gains 100 in 300 ms, one step per 3 ms. Time left over from a frame has to be
    // carried on: without that, frames of 1 or 2 ms would add nothing and 30 frames of 10 ms would
    // add 90. Both fields are zeroed so that no rest from the previous frame length leaks in.
    for (int32_t dt : {1, 2, 5, 10}) {
        s().menu.blinkcounter = 0;
        s().menu.blinkremainder = 0;
        frames(300 / dt, dt);
        EXPECT_EQ(s().menu.blinkcounter, 100) << dt;
    }
}

TEST_F(MainMenu, EachItemLeadsToItsScreenAndTheLastOneClosesTheProgram) {
    struct Case {
        int32_t choice, next;
    };
    for (const Case c :
         {Case{1, screen::Players}, Case{2, screen::Information}, Case{3, screen::Credits}}) {
        SCOPED_TRACE(c.choice);
        go(screen::BackToMenus);
        frame();
        frames(15, 16);
        s().menu.menuchoice = c.choice;
        // A page other than 1, so that the check below can see the menu reset it, whichever item
        // was chosen.
        s().menu.infopage = 5;
        // The sound count runs on through all cases, so only its increase is compared.
        const int oks = started("ok");
        tap(vk::Space);
        EXPECT_EQ(started("ok"), oks + 1);
        frames(11, 16); // 176 ms: the items are still on their way out
        EXPECT_EQ(screen(), screen::MainMenu);
        frame(16);
        EXPECT_EQ(screen(), c.next);
        EXPECT_EQ(s().menu.infopage, 1);
    }
    go(screen::BackToMenus);
    frame();
    frames(15, 16);
    s().menu.menuchoice = 4;
    // The click lies on the fourth row, so the pointer and the preset selection agree. This item
    // asks for the program to close instead of changing the screen.
    click(300, 430);
    frame();
    frames(12, 16);
    EXPECT_TRUE(s().closerequested);
}

class Information : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        go(screen::Information);
    }
};

TEST_F(Information, PageKeysClampAtBothEndsAndStillClick) {
    s().menu.infopage = 1;
    tap(vk::PageUp);
    EXPECT_EQ(s().menu.infopage, 1);
    EXPECT_EQ(started("click"), 1);
    // From page 1, six presses reach page 7 and two more are held there. The sound plays for those
    // too: eight presses here and the PageUp above make 9.
    for (int k = 0; k < 8; ++k) {
        tap(vk::PageDown);
    }
    EXPECT_EQ(s().menu.infopage, 7);
    EXPECT_EQ(started("click"), 9);
}

TEST_F(Information, ArrowKeysTurnPagesOncePerPress) {
    struct Case {
        int32_t key, page;
    };
    for (const Case c :
         {Case{vk::Down, 5}, Case{vk::Right, 5}, Case{vk::Up, 3}, Case{vk::Left, 3}}) {
        s().menu.infopage = 4;
        h->key(c.key);
        frames(3);
        // The repeat in the middle of the hold must turn no second page, so four presses give four
        // clicks in all.
        h->keyrepeat(c.key);
        frames(3);
        h->keyup(c.key);
        frame();
        EXPECT_EQ(s().menu.infopage, c.page) << c.key;
    }
    EXPECT_EQ(started("click"), 4);
}

TEST_F(Information, ArrowClicksTurnPagesAndTheGapBetweenThemDoesNothing) {
    struct Case {
        int x, y;
        int32_t page;
    };
    // Probes the edges on both sides. At x 80, y 423 still turns back and 433 already turns
    // forward, while 424 to 432 is the gap. 400 and 457 lie just above and below the arrows, and x
    // 50 and 127 lie beside them. A click that hits nothing still clears button1.
    for (const Case c : {Case{80, 410, 3}, Case{80, 423, 3}, Case{80, 424, 4}, Case{80, 428, 4},
                         Case{80, 432, 4}, Case{80, 433, 5}, Case{80, 456, 5}, Case{50, 410, 4},
                         Case{127, 440, 4}, Case{80, 400, 4}, Case{80, 457, 4}}) {
        s().menu.infopage = 4;
        click(c.x, c.y);
        frame();
        EXPECT_EQ(s().menu.infopage, c.page) << c.x << "," << c.y;
        EXPECT_FALSE(g().input.button1);
    }
}

TEST_F(Information, EscReturnsToTheMenusAndTheNextVisitOpensAtPageOne) {
    s().menu.infopage = 6;
    press(vk::Esc);
    frame();
    EXPECT_EQ(screen(), screen::BackToMenus);
    frame();
    frames(60, 16);
    s().menu.menuchoice = 2;
    // Coming in through the menu is what sets the page to 1; returning from help during a level
    // keeps it.
    tap(vk::Space);
    frames(12, 16);
    EXPECT_EQ(screen(), screen::Information);
    EXPECT_EQ(s().menu.infopage, 1);
}

TEST_F(MenuTest, CreditsStopAtMinus1200After33Point6Seconds) {
    go(screen::Credits);
    // The text moves 5 units in each 100 ms frame, starting from 480: 335 frames take off 1675 and
    // give -1195. The next frame lands exactly on -1200, and 50 more must not pass it.
    frames(335, 100);
    EXPECT_DOUBLE_EQ(s().menu.creditsy, -1195.0);
    frame(100);
    EXPECT_DOUBLE_EQ(s().menu.creditsy, -1200.0);
    frames(50, 100);
    EXPECT_DOUBLE_EQ(s().menu.creditsy, -1200.0);
    press(vk::Esc);
    frame();
    EXPECT_EQ(screen(), screen::BackToMenus);
}

TEST_F(MenuTest, EndScreenImageStopsAt200AndEscReturnsToThePlayers) {
    go(screen::End);
    // Same speed as the credits: 55 frames take 275 off 480, leaving 205. One more reaches 200,
    // where the image stays.
    frames(55, 100);
    EXPECT_DOUBLE_EQ(s().menu.endy, 205.0);
    frames(10, 100);
    EXPECT_DOUBLE_EQ(s().menu.endy, 200.0);
    press(vk::Esc);
    frame();
    EXPECT_EQ(screen(), screen::Players);
    // Leaving puts the image back at its starting height, so the next visit plays the movement
    // again.
    EXPECT_DOUBLE_EQ(s().menu.endy, 480.0);
    EXPECT_FALSE(g().input.escrequest);
}

} // namespace

namespace {

// A level in progress left for the information screen (F1) and resumed with Esc.
class HelpDuringALevel : public MenuTest {
  protected:
    // The player's record and the level number are filled in before LoadLevel, which needs one
    // frame to reach Play. levelreached starts at 1, so a recorded win shows as 2.
    void SetUp() override {
        MenuTest::SetUp();
        g().players.playercount = 1;
        g().players.playernames[1] = "Ann";
        g().players.levelreached[1] = 1;
        g().play.levelnumber = 1;
        go(screen::LoadLevel);
        frame();
        ASSERT_EQ(screen(), screen::Play);
        frames(3);
    }
    // The frame with F1 is still a frame of play, and it also switches the screen. Page 4 is set
    // during the visit and must survive the return to the level. A failed ASSERT leaves only this
    // helper, not the calling test.
    void helpandback() {
        h->key(vk::F1);
        frame();
        ASSERT_EQ(screen(), screen::Information);
        s().menu.infopage = 4;
        frame();
        press(vk::Esc);
        frame();
        ASSERT_EQ(screen(), screen::Play);
        EXPECT_FALSE(g().input.helprequest);
        EXPECT_EQ(s().menu.infopage, 4);
    }
    // Frames until the players screen follows the level-end screen; the level-end picture seen.
    int32_t finish() {
        // The result is read while the level-end screen is showing, before the frame that may
        // leave it. It stays 0 if that screen never appears, and the 400-frame limit, 6.4 seconds,
        // prevents an endless loop.
        int32_t result = 0;
        for (int k = 0; k < 400 && screen() != screen::Players; ++k) {
            if (screen() == screen::LevelEnd) result = g().play.levelresult;
            frame(16);
        }
        EXPECT_EQ(screen(), screen::Players);
        return result;
    }
};

TEST_F(HelpDuringALevel, ExitReachedThenHelpKeepsTheWinAndItsTimer) {
    g().play.exitreached = true; // as the player's move does on the exit
    g().play.levelresult = 1;
    frame(100);
    helpandback();
    // 100 ms from the frame above plus 16 ms from the frame of F1 make 116. The two frames around
    // the information screen add nothing.
    const int32_t timer = g().play.exittimer;
    EXPECT_TRUE(g().play.exitreached);
    EXPECT_EQ(timer, 116) << "the frame of F1 counted, the information screen's time not";
    g().play.lives = 0; // and then dies
    // (500 - 116) / 16 - 1 is 23 frames, which brings the timer to 484, still in play. The two
    // frames that follow take it to 500 and 516, past the limit. The death set just before must
    // neither restart the wait nor turn the win into a loss.
    frames((500 - timer) / 16 - 1);
    EXPECT_EQ(screen(), screen::Play);
    frames(2);
    EXPECT_EQ(screen(), screen::LevelEnd) << "500 ms after the exit, not 1000 ms after the death";
    EXPECT_EQ(finish(), 1);
    EXPECT_EQ(g().players.levelreached[1], 2);
}

TEST_F(HelpDuringALevel, HelpThenDeathRecordsNoWin) {
    helpandback();
    // A result of 2 stands for a level not won, already in place during play. Help must not change
    // it to 1, or the death below would raise levelreached.
    EXPECT_EQ(g().play.levelresult, 2);
    g().play.lives = 0;
    EXPECT_EQ(finish(), 2);
    EXPECT_EQ(g().players.levelreached[1], 1);
    EXPECT_EQ(g().play.levelnumber, 1);
}

} // namespace
