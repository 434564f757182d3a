// The character selection, driven headless: clicks on and between the pictures, Esc, the slides
// and the return to a level in progress.
#include "test_menus_fixture.h"

using namespace testmenus;

namespace {

// Drives the character screen with simulated clicks, keys and timed frames, and checks what was
// chosen, what was stored and which screen follows. The left picture stands for ballcharacter true
// and a stored playercharacter of 1, the right one for false and 0. A selection of 2 is a choice
// and leads on to LoadLevel, 1 is Esc and leads to Players, and 0 means nothing has been decided.
// When a level is in progress, both ways out lead back to Play instead. Most tests first let 400
// ms pass, more than the slide in needs.
constexpr int kLeftX = 200, kRightX = 400, kBetweenX = 300, kPictureY = 250;

class CharacterSelection : public MenuTest {
  public:
    // With a single player who is also the current one, slot 1 of playercharacter is the entry the
    // screen writes.
    void SetUp() override {
        MenuTest::SetUp();
        g().players.playercount = 1;
        g().players.playernames[1] = "Ann";
        g().players.currentplayer = 1;
    }
    CharacterScreenState& c() { return s().character; }
    // Frames until the screen changes, at most a second; the screen then.
    int32_t leave() {
        // The cap of 100 frames of 10 ms lets a screen that does not leave fail the caller's
        // comparison instead of hanging the test.
        for (int k = 0; k < 100 && screen() == screen::Character; ++k)
            frame(10);
        return screen();
    }
};

TEST_F(CharacterSelection, AClickBetweenThePicturesChoosesNothingButStoresTheCharacter) {
    go(screen::Character);
    frames(40, 10);
    // The two settings contradict each other on purpose: the 1 found later can only have been
    // copied from the configuration, although nothing was chosen.
    g().config.ballcharacter = true;
    g().players.playercharacter[1] = 0;
    click(kBetweenX, kPictureY);
    frame();
    EXPECT_EQ(c().selection, 0);
    EXPECT_EQ(started("click"), 0);
    EXPECT_EQ(g().players.playercharacter[1], 1);
    frames(50, 10);
    EXPECT_EQ(screen(), screen::Character);
}

TEST_F(CharacterSelection, OnlyThePointerCountsNotWhereThePicturesAreDrawn) {
    struct Case {
        int x;
        bool ball;
    };
    // 279 and 341 lie close to the gap on either side: the first still counts as left, the second
    // already as right.
    for (const Case k :
         {Case{kLeftX, true}, Case{279, true}, Case{341, false}, Case{kRightX, false}}) {
        SCOPED_TRACE(k.x);
        restart();
        // Starting from the opposite character makes the click responsible for the value found
        // afterwards.
        g().config.ballcharacter = !k.ball;
        go(screen::Character);
        click(k.x, kPictureY);
        frame(10); // the left picture is still far from its place
        ASSERT_LT(c().leftpicturex, 0);
        EXPECT_EQ(c().selection, 2);
        EXPECT_EQ(g().config.ballcharacter, k.ball);
        EXPECT_EQ(g().players.playercharacter[1], k.ball ? 1 : 0);
        EXPECT_EQ(started("click"), 1);
        EXPECT_EQ(leave(), screen::LoadLevel);
    }
}

TEST_F(CharacterSelection, KeysMoveAHighlightAndChooseIt) {
    struct Case {
        bool ballbefore;
        std::vector<int32_t> moves;
        int32_t choose;
        bool ball;
    };
    // Without moves, the choosing key takes the configured character. 72 and Up act like Left, 76
    // and Down like Right. The sixth case starts at false and goes to true, false and true again
    // before 90 chooses it.
    const Case cases[] = {
        {true, {}, vk::Enter, true},          {false, {}, vk::Space, false},
        {true, {vk::Right}, 90, false},       {false, {vk::Left}, vk::Enter, true},
        {true, {76}, vk::Space, false},       {false, {72, vk::Right, vk::Left}, 90, true},
        {true, {vk::Down}, vk::Enter, false}, {false, {vk::Up}, vk::Enter, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::PrintToString(k.moves) + " " + std::to_string(k.choose));
        restart();
        g().config.ballcharacter = k.ballbefore;
        moveto(kBetweenX, kPictureY); // the pointer, between the pictures, chooses nothing
        go(screen::Character);
        frames(40, 10);
        for (int32_t key : k.moves)
            tap(key);
        tap(k.choose);
        EXPECT_EQ(c().selection, 2);
        EXPECT_EQ(g().config.ballcharacter, k.ball);
        EXPECT_EQ(g().players.playercharacter[1], k.ball ? 1 : 0);
        EXPECT_EQ(started("click"), 1);
        EXPECT_EQ(leave(), screen::LoadLevel);
    }
}

// Space goes down during play and comes up after the check, so the character screen opens and
// slides in with the button held. That held state must not be taken for a new choice.
TEST_F(CharacterSelection, AKeyStillHeldFromTheLevelChoosesNothing) {
    go(screen::LoadLevel);
    frame();
    ASSERT_EQ(screen(), screen::Play);
    h->key(vk::Space); // snapping
    h->type("c");
    frame();
    ASSERT_EQ(screen(), screen::Character);
    frames(40, 10);
    EXPECT_EQ(c().selection, 0);
    h->keyup(vk::Space);
}

TEST_F(CharacterSelection, EscCountsOnlyOnceTheLeftPictureIsInPlace) {
    go(screen::Character);
    frame(100);
    press(vk::Esc);
    frame(100);
    EXPECT_EQ(c().selection, 0);
    // The early Esc is used up rather than kept, otherwise it would take effect as soon as the
    // picture arrived.
    EXPECT_FALSE(g().input.escrequest);
    frame(79); // 279 ms
    press(vk::Esc);
    // This frame reaches 280 ms and Esc is still refused; the next one reaches 282 ms, where
    // leftin is set.
    frame(1);
    EXPECT_EQ(c().selection, 0);
    frame(2);
    ASSERT_TRUE(c().leftin);
    press(vk::Esc);
    frame(1);
    EXPECT_EQ(c().selection, 1);
    EXPECT_EQ(leave(), screen::Players);
    EXPECT_EQ(c().leftpicturex, -92) << "reset on the way back";
}

TEST_F(CharacterSelection, ClicksWhileSlidingOutChangeTheChoiceOrStopTheSlide) {
    go(screen::Character);
    frames(40, 10);
    click(kLeftX, kPictureY);
    frames(10, 10);
    EXPECT_TRUE(g().config.ballcharacter);
    click(kRightX, kPictureY);
    frame(10);
    EXPECT_FALSE(g().config.ballcharacter);
    click(kBetweenX, kPictureY);
    frame(10);
    // The position is noted after the click between the pictures; 500 ms without movement then
    // prove that the slide stopped.
    const int32_t stopped = c().leftpicturex;
    frames(50, 10);
    EXPECT_EQ(c().leftpicturex, stopped);
    EXPECT_EQ(screen(), screen::Character);
    // From the stopped state a new click on a picture sets the slide going again and leaves the
    // screen.
    click(kRightX, kPictureY);
    EXPECT_EQ(leave(), screen::LoadLevel);
    EXPECT_FALSE(g().config.ballcharacter);
}

// Opened from a level with the change-character key: back to it without loading it again.
TEST_F(CharacterSelection, FromALevelAChoiceOrEscReturnsToItAsItWas) {
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose);
        restart();
        go(screen::LoadLevel);
        frame();
        ASSERT_EQ(screen(), screen::Play);
        // 320 ms of play move levtime on, so a level loaded anew would not match the time noted
        // below.
        frames(20, 16);
        h->type("c");
        frame();
        ASSERT_EQ(screen(), screen::Character);
        const double levtime = g().play.levtime;
        g().play.infotronsgot = 3; // a mark that loading the level would wipe
        frames(30, 10);
        if (choose) {
            click(kRightX, kPictureY);
        } else {
            press(vk::Esc);
        }
        EXPECT_EQ(leave(), screen::Play);
        EXPECT_FALSE(g().input.characterrequest);
        EXPECT_EQ(g().play.levtime, levtime);
        EXPECT_EQ(g().play.infotronsgot, 3);
        EXPECT_TRUE(s().levelinprogress);
        if (choose) {
            EXPECT_EQ(g().players.playercharacter[1], 0);
        }
        frame();
        EXPECT_EQ(screen(), screen::Play);
        // The time stood still while the character screen was open and runs again with the first
        // frame of play.
        EXPECT_GT(g().play.levtime, levtime);
    }
}

} // namespace
