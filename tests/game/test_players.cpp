// The players screen, driven headless: refusals, adding, editing, deleting, typing, the two lists
// with their repeats, and where play leads.
#include "test_menus_fixture.h"

#include <functional>
#include <tuple>

#include "game/screens/menupictures.h"
#include "game/screens/players.h"

using namespace testmenus;

namespace {

// Points on the screen with every panel in place.
constexpr int kOkX = 360, kBackX = 270, kBetweenX = 320, kButtonsY = 430;
constexpr int kEditX = 225, kDeleteX = 250, kEditDeleteY = 368;
constexpr int kFieldX = 100, kFieldY = 250, kAddX = 240, kAddY = 250;
// The level list and the player list share the height of the upper arrow but have lower arrows of
// their own.
constexpr int kLevelArrowX = 340, kUpperArrowY = 285, kLowerLevelArrowY = 340;
constexpr int kPlayerArrowX = 50, kLowerPlayerArrowY = 345;

class Players : public MenuTest {
  public:
    // Enough levels for long holds of a key, and for the last level, 60, to be reached.
    int levelcount() const override { return 60; }
    void SetUp() override {
        // The base sets up the harness that everything below uses, so it has to run first.
        MenuTest::SetUp();
        go(screen::Players);
        // 400 ms for the panels to slide in; the points above are right only once they are in
        // place. The messages are cleared again afterwards so that each test starts with an empty
        // queue.
        frames(40, 10);
        clearmessages(s().messages);
        ASSERT_TRUE(p().nameinplace && p().levelinplace && p().buttonsinplace);
    }
    PlayersScreenState& p() { return s().players; }
    PlayerRecords& r() { return g().players; }

    // Fills the entries from 1, entry 0 being unused, and gives each the level of its own number:
    // the third player has reached level 3. The current player, the characters and entries beyond
    // the list stay as they were, so an empty list only sets the count to 0.
    void names(std::initializer_list<const char*> list) {
        int k = 0;
        for (const char* n : list) {
            ++k;
            r().playernames[static_cast<size_t>(k)] = n;
            r().levelreached[static_cast<size_t>(k)] = k;
        }
        r().playercount = k;
    }
    void clickframe(int x, int y) {
        click(x, y);
        frame();
    }
    // Typed characters, one per frame as a person types.
    void typechars(const std::string& text) {
        for (char c : text) {
            h->type(std::string(1, c));
            frame();
        }
    }
    void enter() {
        // A real Enter gives both a held key and a typed character, so both are sent. The key
        // stays down over the frame and is released after it.
        h->key(vk::Enter);
        h->type("\r");
        frame();
        h->keyup(vk::Enter);
    }
    int namewidth(const std::string& text) {
        // Measured on the game's own surface, so the expectations follow whatever font is in use.
        return app().dxdraw.textwidth(text, menutext(colour::aqua));
    }
    // Frames until the screen changes; the screen then.
    int32_t leave() {
        // Gives up after a second of frames. The result is then still the players screen, which
        // fails the caller's comparison.
        for (int k = 0; k < 100 && screen() == screen::Players; ++k)
            frame(10);
        return screen();
    }
};

enum class Action { OkClick, EnterKey, BetweenClick, EditClick, DeleteClick, EditKey, DeleteKey };

// Declared ahead because the test below calls it before its body appears.
void act(Players& t, Action a);

TEST_F(Players, RefusedActionsShowTheirMessageAndChangeNothing) {
    struct Case {
        int names;
        int32_t current;
        Action action;
        int32_t message;
    };
    // With no names, entry 1 is current; with three, entry 5 is, which holds no name. A click
    // between the buttons gives 17 like OK in the first case, but 16 instead of 33 in the second.
    const Case cases[] = {
        {0, 1, Action::OkClick, 17},      {0, 1, Action::EnterKey, 17},
        {0, 1, Action::BetweenClick, 17}, {0, 1, Action::EditClick, 29},
        {0, 1, Action::DeleteClick, 30},  {0, 1, Action::EditKey, 29},
        {0, 1, Action::DeleteKey, 30},    {3, 5, Action::OkClick, 33},
        {3, 5, Action::EnterKey, 33},     {3, 5, Action::EditClick, 27},
        {3, 5, Action::DeleteClick, 28},  {3, 5, Action::BetweenClick, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.names << " names, entry " << c.current << ", action "
                                          << static_cast<int>(c.action));
        if (c.names == 3)
            names({"Ann", "Bob", "Cy"});
        else
            names({});
        // Set after names(), which leaves the current entry from the previous case.
        r().currentplayer = c.current;
        clearmessages(s().messages);
        act(*this, c.action);
        // Compares the whole queue, so a second message beside the expected one also fails.
        EXPECT_EQ(queued(), std::vector<int32_t>{c.message});
        EXPECT_FALSE(p().leaving);
        EXPECT_FALSE(p().typing);
        EXPECT_EQ(r().playercount, c.names);
        // One more frame shows that the refused action has not started to leave the screen late.
        frame();
        EXPECT_EQ(screen(), screen::Players);
    }
}

void act(Players& t, Action a) {
    switch (a) {
    case Action::OkClick:
        t.click(kOkX, kButtonsY);
        break;
    case Action::EnterKey:
        t.h->key(vk::Enter);
        break;
    case Action::BetweenClick:
        t.click(kBetweenX, kButtonsY);
        break;
    case Action::EditClick:
        t.click(kEditX, kEditDeleteY);
        break;
    case Action::DeleteClick:
        t.click(kDeleteX, kEditDeleteY);
        break;
    case Action::EditKey:
        // Edit and delete answer to the typed character, so no key state is needed.
        t.h->type("e");
        break;
    case Action::DeleteKey:
        t.h->type("d");
        break;
    }
    t.frame();
    // Released only after the frame that had to see it held; left down, it would carry over into
    // the next case.
    if (a == Action::EnterKey) t.h->keyup(vk::Enter);
}

TEST_F(Players, ANewNameIsAppendedAfterTheLastOneAndBecomesCurrent) {
    names({"Ann", "Bob", "Cy"});
    r().currentplayer = 1;
    clickframe(kFieldX, kFieldY);
    ASSERT_TRUE(p().typing);
    typechars("Zoe");
    enter();
    EXPECT_FALSE(p().typing);
    EXPECT_EQ(r().playercount, 4);
    // The first entry was current, yet the name goes to the end of the list and not after that
    // entry. A new player starts at level 1.
    EXPECT_EQ(r().currentplayer, 4);
    EXPECT_EQ(r().playernames[4], "Zoe");
    EXPECT_EQ(r().levelreached[4], 1);

    // The A key and the add button, with the button's pressed picture for 90 ms.
    h->type("a");
    frame();
    ASSERT_TRUE(p().typing);
    typechars("Max");
    clickframe(kAddX, kAddY);
    EXPECT_EQ(r().playercount, 5);
    EXPECT_EQ(r().playernames[5], "Max");
    EXPECT_TRUE(p().addpressed);
    // Five frames make 80 ms, still under 90; the sixth makes 96. The frame of the click itself
    // does not count.
    frames(5, 16);
    EXPECT_TRUE(p().addpressed);
    frame(16);
    EXPECT_FALSE(p().addpressed);
}

TEST_F(Players, AddButtonRefusesAnEmptyNameButEnterAddsIt) {
    names({"Ann"});
    // With no typing under way the button gives message 18; with an empty field being typed in, it
    // gives 19 and the typing goes on.
    clickframe(kAddX, kAddY);
    EXPECT_EQ(queued(), std::vector<int32_t>{18});
    clickframe(kFieldX, kFieldY);
    clickframe(kAddX, kAddY);
    EXPECT_EQ(queued(), (std::vector<int32_t>{18, 19}));
    EXPECT_TRUE(p().typing);
    enter();
    EXPECT_EQ(r().playercount, 2);
    EXPECT_EQ(r().playernames[2], "");
}

TEST_F(Players, AFullListTakesNoNewNameAndSaysSo) {
    for (int k = 1; k <= kMaxPlayers; ++k)
        r().playernames[static_cast<size_t>(k)] = "P" + std::to_string(k);
    r().playercount = kMaxPlayers;
    // An entry in the middle is current, so the checks can tell whether the refused name overwrote
    // either that one or the last. The list being full is reported on Enter, not when typing
    // starts.
    r().currentplayer = 40;
    clickframe(kFieldX, kFieldY);
    typechars("Extra");
    enter();
    EXPECT_EQ(queued(), std::vector<int32_t>{31});
    EXPECT_FALSE(p().typing);
    EXPECT_EQ(r().playercount, kMaxPlayers);
    EXPECT_EQ(r().currentplayer, 40);
    EXPECT_EQ(r().playernames[kMaxPlayers], "P100");
    EXPECT_EQ(r().playernames[40], "P40");
}

TEST_F(Players, DeletingEntry2Of3MovesEntry3WithItsLevelAndCharacter) {
    names({"Ann", "Bob", "Cy"});
    r().levelreached[2] = 5;
    r().levelreached[3] = 4;
    r().playercharacter[2] = 0;
    r().playercharacter[3] = 1;
    r().currentplayer = 2;
    // Level 5 was open to Bob. Entry 2 becomes Cy, who has reached 4, so the chosen level must
    // come down with the deletion.
    g().play.levelnumber = 5;
    clickframe(kDeleteX, kEditDeleteY);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(r().playercount, 2);
    EXPECT_EQ(r().playernames[2], "Cy");
    EXPECT_EQ(r().levelreached[2], 4);
    EXPECT_EQ(r().playercharacter[2], 1);
    // The place freed at the end gets back the values of an unused entry, so a name added there
    // later does not inherit Cy's progress.
    EXPECT_EQ(r().playernames[3], kNoName);
    EXPECT_EQ(r().levelreached[3], 1);
    EXPECT_EQ(r().currentplayer, 2);
    EXPECT_EQ(g().play.levelnumber, 4) << "lowered to the current entry's level reached";
    // The two buttons share one field: 2 is delete pressed, 1 is edit pressed.
    EXPECT_EQ(p().editdeletepressed, 2);

    // Deleting the last entry in use moves the current one back onto the names.
    clickframe(kDeleteX, kEditDeleteY);
    EXPECT_EQ(r().playercount, 1);
    // Entry 2 was both current and last. With it gone, the current entry would point past the
    // names, so it steps back to 1.
    EXPECT_EQ(r().currentplayer, 1);
}

TEST_F(Players, EditReplacesTheCurrentNameButNeverFillsAnUnusedEntry) {
    names({"Ann", "Bob", "Cy"});
    r().currentplayer = 2;
    clickframe(kEditX, kEditDeleteY);
    ASSERT_TRUE(p().typing);
    EXPECT_EQ(p().typedname, "Bob");
    EXPECT_EQ(p().editdeletepressed, 1);
    // Typing starts from the old name: two backspaces leave "B", and the letter makes "Bo".
    typechars("\b\bo");
    enter();
    EXPECT_EQ(r().playernames[2], "Bo");
    EXPECT_EQ(r().playercount, 3);

    // The arrows still move the current entry while a name is edited.
    r().currentplayer = 3;
    clickframe(kEditX, kEditDeleteY);
    clickframe(kPlayerArrowX, kLowerPlayerArrowY);
    ASSERT_EQ(r().currentplayer, 4);
    // Enter writes to the entry that is current now, not the one where editing began. Entry 4
    // holds no name, so it is refused with the message for editing an unused entry, and Cy keeps
    // the old name.
    enter();
    EXPECT_EQ(queued(), std::vector<int32_t>{27});
    EXPECT_EQ(r().playernames[4], kNoName);
    EXPECT_EQ(r().playernames[3], "Cy");
    EXPECT_EQ(r().playercount, 3);
}

TEST_F(Players, TypingStopsAt120PixelsOfArial14AndBackspaceStillWorks) {
    clickframe(kFieldX, kFieldY);
    typechars(std::string(40, 'W'));
    const std::string full = p().typedname;
    ASSERT_LT(full.size(), 40u);
    // The width is tested before a letter is added, so the last one accepted may carry the name
    // over the limit, while the name without it is still below.
    EXPECT_GE(namewidth(full), kNameWidthLimit);
    EXPECT_LT(namewidth(full.substr(0, full.size() - 1)), kNameWidthLimit);
    typechars("\b\b");
    EXPECT_EQ(p().typedname.size(), full.size() - 2);
    // Two letters fewer bring the name under the limit again, so one more is accepted.
    typechars("i");
    EXPECT_EQ(p().typedname.size(), full.size() - 1);
}

TEST_F(Players, OnlyPrintableCharactersEnterAName) {
    clickframe(kFieldX, kFieldY);
    // Tab, delete, a control code above 127 and the Esc character must all be dropped without
    // ending the typing.
    typechars("\t\x7f\x85\x1b");
    // The literal is split because "\xe9a" would be read as a single hexadecimal escape.
    typechars("\xe9"
              "a ");
    EXPECT_EQ(p().typedname, "\xe9"
                             "a ");

    // The names file keeps at most 255 characters, whatever width the font gives them.
    p().typedname.assign(kMaxNameLength, 'i');
    // So many letters are far wider than the field, so the flag is set by hand; the length is then
    // the only thing left to refuse the next one.
    p().namefits = true;
    h->type("x");
    frame();
    EXPECT_EQ(p().typedname.size(), kMaxNameLength);
}

TEST_F(Players, EscWhileTypingOnlyCancelsTheTypingASecondEscLeaves) {
    names({"Ann"});
    clickframe(kFieldX, kFieldY);
    typechars("Ab");
    press(vk::Esc);
    // Esc arrives both as a request and as a character. Neither may end up in the name or leave
    // the screen while a name is being typed.
    h->type("\x1b");
    frame();
    EXPECT_FALSE(p().typing);
    EXPECT_EQ(p().typedname, "");
    EXPECT_FALSE(p().leaving);
    EXPECT_EQ(started("ok"), 0);
    EXPECT_EQ(r().playercount, 1);
    press(vk::Esc);
    frame();
    EXPECT_TRUE(p().leaving);
    // 1 means back to the menus; play sets 2.
    EXPECT_EQ(p().playerschoice, 1);
    EXPECT_EQ(started("ok"), 1);
    EXPECT_EQ(leave(), screen::BackToMenus);
}

TEST_F(Players, TypingANameLeavesTheLevelsAndButtonsAlone) {
    names({"Ann"});
    r().levelreached[1] = 5;
    g().play.levelnumber = 3;
    clickframe(kFieldX, kFieldY);
    ASSERT_TRUE(p().typing);
    moveto(kOkX, kButtonsY); // a Space that clicked would play
    // Each key is sent with its character, as a keyboard does. The character must reach the name
    // while the held key does nothing: J would otherwise step the level.
    const std::pair<int32_t, char> keys[] = {
        {74, 'j'}, {74, 'j'}, {75, 'k'}, {vk::Space, ' '},
        {90, 'z'}, {76, 'L'}, {72, 'h'}, {vk::Digit0 + 7, '7'}};
    for (const auto& [key, ch] : keys) {
        h->key(key);
        h->type(std::string(1, ch));
        frame();
        h->keyup(key);
        frame();
    }
    EXPECT_EQ(p().typedname, "jjk zLh7");
    EXPECT_EQ(g().play.levelnumber, 3);
    EXPECT_FALSE(p().leaving);
    EXPECT_EQ(started("ok"), 0);
    // The arrow keys still choose the level while typing.
    tap(vk::Down);
    frame();
    EXPECT_EQ(g().play.levelnumber, 4);
    // Removes the 7, so the name added on Enter is "jjk zLh".
    typechars("\b");
    enter();
    EXPECT_EQ(r().playercount, 2);
    EXPECT_EQ(r().playernames[2], "jjk zLh");
}

TEST_F(Players, LeavingWhileTypingKeepsAName) {
    struct Case {
        int x;
        std::string typed;
        int32_t count, screenafter;
    };
    // OK and back both keep a name still being typed, and OK goes on to play as that player. An
    // empty field adds no one.
    const Case cases[] = {{kOkX, "Zoe", 1, screen::Character},
                          {kBackX, "Zoe", 1, screen::BackToMenus},
                          {kBackX, "", 0, screen::BackToMenus}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.typed);
        // The previous case has saved a name and left the screen, so each starts from a new game.
        restart();
        clickframe(kFieldX, kFieldY);
        typechars(c.typed);
        clickframe(c.x, kButtonsY);
        EXPECT_FALSE(p().typing);
        EXPECT_EQ(r().playercount, c.count);
        if (c.count > 0) EXPECT_EQ(r().playernames[1], c.typed);
        EXPECT_EQ(leave(), c.screenafter);
        // Typing is over: the hotkeys act again.
        h->type("p");
        EXPECT_TRUE(g().play.paused);
    }
}

TEST_F(Players, ANewlyCurrentPlayerGetsALevelTheyCanPlay) {
    names({"Ann", "Bob", "Cy"}); // levels reached 1, 2, 3
    r().levelreached[1] = 9;
    r().currentplayer = 1;
    g().play.levelnumber = 9;
    h->type(".");
    frame();
    // Bob has reached level 2, so the chosen 9 comes down to 2. Going back to Ann, who has reached
    // 9, leaves it there.
    EXPECT_EQ(g().play.levelnumber, 2);
    h->type(";");
    frame();
    EXPECT_EQ(g().play.levelnumber, 2); // lowered only, never raised
    g().play.levelnumber = 8;
    clickframe(kPlayerArrowX, kLowerPlayerArrowY);
    EXPECT_EQ(r().currentplayer, 2);
    EXPECT_EQ(g().play.levelnumber, 2);
    g().play.levelnumber = 7;
    h->type("a");
    frame();
    typechars("Dee");
    enter();
    EXPECT_EQ(r().currentplayer, 4);
    // A player just added has reached only level 1, so adding one also lowers the chosen level.
    EXPECT_EQ(g().play.levelnumber, 1);
}

// Frames (from 0) in which the chosen level changed while a key or the mouse was held.
std::vector<int> steppedframes(Players& t, int count, int32_t dt,
                               const std::function<void(int)>& before) {
    std::vector<int> out;
    for (int k = 0; k < count; ++k) {
        // Runs before the level is read, so a key pressed in frame k shows its step under that
        // same k.
        before(k);
        const int32_t level = t.g().play.levelnumber;
        t.frame(dt);
        if (t.g().play.levelnumber != level) out.push_back(k);
    }
    return out;
}

TEST_F(Players, AHeldKeyStepsAtOnceThenEvery12FramesThenEvery6) {
    // One step at once, three at 12 frames, then three at 6: seven in all, which takes level 1 to
    // 8.
    const std::vector<int> expected{0, 12, 24, 36, 42, 48, 54};
    g().play.levelnumber = 1;
    h->key(74); // "J": the down state only
    EXPECT_EQ(steppedframes(*this, 60, 16, [](int) {}), expected);
    EXPECT_EQ(g().play.levelnumber, 8);
    h->keyup(74);

    // The Down arrow also raises its request; held with the keyboard's own repeats, it steps the
    // same.
    g().play.levelnumber = 1;
    // A frame with no key down ends the hold of J, so Down starts again with the slow rhythm.
    frame();
    EXPECT_EQ(steppedframes(*this, 60, 16,
                            [this](int k) {
                                if (k == 0) h->key(vk::Down);
                                // The keyboard's own repeats come every third frame here and must
                                // add no steps.
                                if (k > 0 && k % 3 == 0) h->keyrepeat(vk::Down);
                            }),
              expected);
    h->keyup(vk::Down);
    frame();

    // Never beyond the last level.
    g().play.levelnumber = 58;
    h->key(74);
    // Long enough for seven steps, but only two are left before the last level.
    frames(60);
    h->keyup(74);
    EXPECT_EQ(g().play.levelnumber, 60);
}

TEST_F(Players, OnePressOfAnArrowKeyMovesTheLevelByOne) {
    g().play.levelnumber = 10;
    tap(vk::Down);
    // The tap raises both the held state and the request. A frame with the key up shows that the
    // two together count as one step.
    frame();
    EXPECT_EQ(g().play.levelnumber, 11);
    EXPECT_EQ(started("click"), 1);
    tap(vk::Up);
    frame();
    tap(vk::Up);
    EXPECT_EQ(g().play.levelnumber, 9);
    // Pressed and released between two frames: the request alone.
    press(vk::Up);
    frame();
    EXPECT_EQ(g().play.levelnumber, 8);
    EXPECT_EQ(started("click"), 4);
}

TEST_F(Players, AHeldMouseButtonOnALevelArrowStepsEvery100Ms) {
    g().play.levelnumber = 1;
    moveto(kLevelArrowX, kLowerLevelArrowY);
    h->mouse(InputEventType::MouseDown, kLevelArrowX, kLowerLevelArrowY);
    // At 10 ms a frame, 100 ms is every tenth frame; the five steps take level 1 to 6.
    EXPECT_EQ(steppedframes(*this, 50, 10, [](int) {}), (std::vector<int>{0, 10, 20, 30, 40}));
    h->mouse(InputEventType::MouseUp, kLevelArrowX, kLowerLevelArrowY);
    frames(30, 10);
    EXPECT_EQ(g().play.levelnumber, 6);

    // Held on the upper arrow, back down; held between the arrows, nothing.
    moveto(kLevelArrowX, kUpperArrowY);
    h->mouse(InputEventType::MouseDown, kLevelArrowX, kUpperArrowY);
    // 250 ms hold steps at 0, 100 and 200 ms, so 6 becomes 3.
    frames(25, 10);
    EXPECT_EQ(g().play.levelnumber, 3);
    // The button is still down, but 315 lies between the arrows at 285 and 340, so the pointer's
    // place counts and not where the press began.
    moveto(kLevelArrowX, 315);
    frames(30, 10);
    EXPECT_EQ(g().play.levelnumber, 3);
}

TEST_F(Players, ArrowsAndKeysChooseThePlayerAndItsCharacter) {
    names({"Ann", "Bob"});
    r().playercharacter[2] = 1;
    r().currentplayer = 1;
    clickframe(kPlayerArrowX, kLowerPlayerArrowY);
    EXPECT_EQ(r().currentplayer, 2);
    // The character setting follows the entry that becomes current: 1 for Bob turns it on, and
    // returning to Ann turns it off.
    EXPECT_TRUE(g().config.ballcharacter);
    h->type(";");
    frame();
    EXPECT_EQ(r().currentplayer, 1);
    EXPECT_FALSE(g().config.ballcharacter);
    h->type(";");
    frame();
    EXPECT_EQ(r().currentplayer, 1);
    r().currentplayer = 100;
    h->type(">");
    frame();
    EXPECT_EQ(r().currentplayer, 100);
    // Four presses, four clicks: the two at the ends of the list sound although nothing moves.
    EXPECT_EQ(started("click"), 4);
}

TEST_F(Players, ListTextsStayInsideTheListBand) {
    const std::string longname(60, 'W');
    names({"Ann", longname.c_str()});
    r().currentplayer = 2; // the placeholder below, the long name in the middle
    frame();
    const int left = static_cast<int>(p().namepanelx);
    // The band runs from 77 to 263 in the panel, 186 pixels. The placeholder has to be wider than
    // that, or nothing would need clipping.
    ASSERT_GT(namewidth(kNoName), 186);
    auto listpixels = [&](int x0, int x1) {
        int n = 0;
        for (int y = 277; y < 350; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = app().dxdraw.pixel(x, y);
                // Counts only the full text colours, so blended letter edges and the panel behind
                // do not matter.
                n += c == colour::yellow || c == colour::lime;
            }
        return n;
    };
    // Makes sure that text was drawn at all before the area beside it is required to have none.
    EXPECT_GT(listpixels(left + 77, left + 263), 0);
    EXPECT_EQ(listpixels(left + 263, 360), 0); // the level list starts at 371
}

TEST(PlayersLevelLines, ColoursFollowTheLevelReachedAndCheatModeHasNoRed) {
    struct Case {
        bool cheat;
        int32_t names, reached, levelnumber, levelcount;
        std::vector<std::tuple<int32_t, int, uint32_t>> lines; // level, y, colour
    };
    using colour::lime, colour::red, colour::yellow;
    // The chosen level is at 305, with its neighbours 26 pixels above and below; at either end of
    // the levels that line is missing. With one name, level 3 chosen and 2 reached, level 2 is
    // yellow and both 3 and 4 are red. The cheat cases have lime and yellow alone, even above the
    // level reached.
    const Case cases[] = {
        {false, 0, 1, 1, 5, {{1, 305, red}, {2, 331, red}}},
        {false, 1, 1, 1, 5, {{1, 305, lime}, {2, 331, red}}},
        {false, 1, 2, 1, 5, {{1, 305, lime}, {2, 331, yellow}}},
        {false, 1, 1, 1, 1, {{1, 305, lime}}},
        {false, 1, 3, 3, 5, {{2, 279, yellow}, {3, 305, lime}, {4, 331, red}}},
        {false, 1, 2, 3, 5, {{2, 279, yellow}, {3, 305, red}, {4, 331, red}}},
        {false, 0, 5, 3, 5, {{2, 279, red}, {3, 305, lime}, {4, 331, yellow}}},
        {false, 1, 5, 5, 5, {{4, 279, yellow}, {5, 305, lime}}},
        {true, 0, 1, 1, 5, {{1, 305, lime}, {2, 331, yellow}}},
        {true, 0, 1, 4, 5, {{3, 279, yellow}, {4, 305, lime}, {5, 331, yellow}}},
        {true, 1, 1, 5, 5, {{4, 279, yellow}, {5, 305, lime}}},
    };
    auto g = std::make_unique<Game>();
    for (const Case& c : cases) {
        g->shell.cheatmode = c.cheat;
        g->players.playercount = c.names;
        g->players.currentplayer = 1;
        g->players.levelreached[1] = c.reached;
        g->play.levelnumber = c.levelnumber;
        g->play.levels.levelcount = c.levelcount;
        const ListLines got = levellines(*g);
        std::vector<std::tuple<int32_t, int, uint32_t>> lines;
        // Only the first count lines are filled in, so the rest are not compared.
        for (int k = 0; k < got.count; ++k) {
            const ListLine& l = got.lines[static_cast<size_t>(k)];
            lines.emplace_back(l.number, l.y, l.colour);
        }
        EXPECT_EQ(lines, c.lines) << c.cheat << " " << c.names << " " << c.reached << " "
                                  << c.levelnumber;
    }
}

TEST_F(Players, CheatModePlaysALevelAboveTheOneReached) {
    names({"Ann"});
    r().levelreached[1] = 2;
    g().play.levelnumber = 7;
    clickframe(kOkX, kButtonsY);
    // Level 7 is above the 2 reached, so play is refused until cheat mode is on; the same click
    // then works.
    EXPECT_EQ(queued(), std::vector<int32_t>{16});
    EXPECT_FALSE(p().leaving);
    g().shell.cheatmode = true;
    clickframe(kOkX, kButtonsY);
    EXPECT_TRUE(p().leaving);
    EXPECT_EQ(p().playerschoice, 2);
    EXPECT_EQ(leave(), screen::LoadLevel);
}

TEST_F(Players, PlayLeadsToTheEndScreenTheCharacterSelectionOrTheLevel) {
    struct Case {
        const char* file;
        int32_t level, reached, next;
    };
    // In Quillnest.lev the last level leads to the end screen and the first to the character
    // selection. In another file both go straight to the level.
    const Case cases[] = {
        {"Quillnest.lev", 60, 60, screen::End},     {"Quillnest.lev", 1, 1, screen::Character},
        {"Quillnest.lev", 2, 2, screen::LoadLevel}, {"Other.lev", 60, 60, screen::LoadLevel},
        {"Other.lev", 1, 1, screen::LoadLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.file << " level " << c.level);
        restart();
        names({"Ann"});
        // Set after names(), which would put it back to 1.
        r().levelreached[1] = c.reached;
        g().config.levelsfile = c.file;
        g().play.levelnumber = c.level;
        h->key(vk::Enter);
        frame();
        h->keyup(vk::Enter);
        EXPECT_EQ(p().playerschoice, 2);
        // The panels slide out before the screen changes: 300 ms is too short, and leave() allows
        // up to a second more.
        frames(30, 10);
        EXPECT_EQ(screen(), screen::Players) << "the level panel is not out yet";
        EXPECT_EQ(leave(), c.next);
    }
}

TEST_F(Players, TheChangeCharacterKeyOutsideALevelIsDropped) {
    names({"Ann"});
    h->type("c");
    frame();
    // The request is cleared by the frame, so it does not wait for a level and take effect there.
    EXPECT_FALSE(g().input.characterrequest);
}

} // namespace
