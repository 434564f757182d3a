// The key and mouse rules: cheat entry, settings keys, requests, held states.
#include "test_shell_fixture.h"

#include "game/screens/input.h"

using namespace testshell;

namespace {
// Sends key, character and mouse events to a started game and checks the flags, settings and
// queued messages they leave. key and keyup stand for the physical key and drive held states and
// requests; type delivers characters, which drive the letter commands and the cheat entry. Events
// act at once, so many checks need no frame in between. What an event may do depends on the
// current screen, on cheat mode and on whether a name is being typed, and the tests set these
// first.
class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        h.reset(); // one game at a time: each owns the platform
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
    }
    Game& g() { return h->game(); }
    ShellInput& in() { return h->shell().input; }
    std::string cheatbuffer() {
        // The length is kept beside the buffer, so just the first cheatlength characters count and
        // no terminator is relied on.
        return std::string(in().cheatbuffer.data(), static_cast<size_t>(in().cheatlength));
    }
    GameDir dir;
    std::unique_ptr<Harness> h;
};
} // namespace

TEST_F(Input, CheatEntrySequences) {
    struct Case {
        std::string typed;
        bool cheatmode, cheatentry;
        std::string buffer;
        int messages37;
    };
    // A lower case 'l' begins the entry and is its first character; what comes before it, like the
    // 'x', is ignored. In "lobarlobarinzup" the second 'l' ends the entry after "lobar", and
    // "obarinzup" then goes nowhere. With the wrong tenth letter in "lobarinzuq", cheat mode stays
    // off and the entry stays on.
    const Case cases[] = {
        {"xlobarinzup", true, false, "lobarinzup", 1},
        {"ll", false, false, "l", 0},                  // on, then off; the second is not kept
        {"lobarlobarinzup", false, false, "lobar", 0}, // the second 'l' switched it off
        {"lobarllobarinzup", true, false, "lobarinzup",
         1}, // off and on again: the buffer keeps going
        {"lobarinzupl", true, false, "lobarinzup",
         1}, // in cheat mode 'l' no longer starts an entry
        {"lobarinzuq", false, true, "lobarinzuq", 0},
        {"Lobarinzup", false, false, "", 0}, // the code is lower case
    };
    for (const Case& c : cases) {
        // Called by hand to get a new game for each case, otherwise cheat mode and the buffer
        // would carry over.
        SetUp();
        h->type(c.typed);
        EXPECT_EQ(g().shell.cheatmode, c.cheatmode) << c.typed;
        EXPECT_EQ(in().cheatentry, c.cheatentry) << c.typed;
        EXPECT_EQ(cheatbuffer(), c.buffer) << c.typed;
        const auto queued = h->queued();
        EXPECT_EQ(std::count(queued.begin(), queued.end(), 37), c.messages37) << c.typed;
        // The last character is noted even when it does nothing else.
        EXPECT_EQ(in().lastkey, static_cast<uint8_t>(c.typed.back())) << c.typed;
    }
}

TEST_F(Input, NoCommandActsWhileTheCheatEntryIsOn) {
    h->type("l");
    // Outside the entry these four characters switch the frame display, pause, tips and speed;
    // here they just join the buffer.
    h->type("rpt+");
    EXPECT_FALSE(g().shell.showfps);
    EXPECT_FALSE(g().play.paused);
    EXPECT_TRUE(g().config.showtips);
    EXPECT_EQ(g().config.speed, 300);
    EXPECT_EQ(cheatbuffer(), "lrpt+");
}

TEST_F(Input, SpeedKeysClampAndRecomputeTheRates) {
    struct Case {
        int32_t start;
        std::string typed;
        int32_t speed;
    };
    // One step is 50 and the range is 200 to 400: from 300 four pluses give 350, then 400 three
    // times. '=' works like '+' and '_' like '-'. "-+-" from 250 passes 200 and 250 and ends at
    // 200.
    const Case cases[] = {{300, "++++", 400}, {300, "====", 400}, {200, "-", 200},
                          {300, "_", 250},    {250, "-+-", 200},  {400, "+-", 350}};
    for (const Case& c : cases) {
        g().config.speed = c.start;
        h->type(c.typed);
        EXPECT_EQ(g().config.speed, c.speed) << c.typed;
        // A copy of the current tables is recomputed for the expected speed; the game's own rates
        // must already equal it.
        AnimationTables expected = g().tables;
        setspeedframerates(expected, c.speed);
        EXPECT_EQ(g().tables.framerate, expected.framerate) << c.typed;
    }
    // Tables built from scratch for both ends of the range serve as the measure: four steps up and
    // four down must land on exactly their rates, without leftovers from the speeds between.
    AnimationTables slow, fast;
    initanimationtables(slow, 200);
    initanimationtables(fast, 400);
    g().config.speed = 200;
    h->type("++++");
    EXPECT_EQ(g().tables.framerate, fast.framerate);
    h->type("----");
    EXPECT_EQ(g().tables.framerate, slow.framerate);
}

TEST_F(Input, SkipKeyNeverPassesTheLevelCount) {
    struct Case {
        int32_t reached, levelnumber;
        int32_t reachedafter, levelnumberafter;
    };
    g().shell.cheatmode = true;
    // Three levels in the file.
    const Case cases[] = {{1, 2, 2, 3}, {1, 1, 2, 1}, {2, 3, 3, 3}, {3, 3, 3, 3}, {3, 1, 3, 1}};
    for (const Case& c : cases) {
        // Slot 4 instead of the first shows that the current player's entry is the one changed.
        g().players.currentplayer = 4;
        g().players.levelreached[4] = c.reached;
        g().play.levelnumber = c.levelnumber;
        h->type("k");
        EXPECT_EQ(g().players.levelreached[4], c.reachedafter) << c.reached << " " << c.levelnumber;
        EXPECT_EQ(g().play.levelnumber, c.levelnumberafter) << c.reached << " " << c.levelnumber;
    }
}

TEST_F(Input, SkipKeyActsOnlyInCheatModeAndNeverDuringALevel) {
    g().players.currentplayer = 1;
    g().players.levelreached[1] = 1;
    // From this state a skip would change both numbers, as the later "k" in cheat mode does, so
    // unchanged values mean that the key did nothing.
    g().play.levelnumber = 2;
    for (int32_t n : {screen::Players, screen::Play}) {
        setscreen(*h->app, n);
        h->type("kK");
        EXPECT_EQ(g().players.levelreached[1], 1) << "screen " << n;
        EXPECT_EQ(g().play.levelnumber, 2) << "screen " << n;
    }
    g().shell.cheatmode = true;
    h->type("k"); // still on the play screen: K walks up
    EXPECT_EQ(g().players.levelreached[1], 1);
    setscreen(*h->app, screen::Players);
    h->type("k");
    EXPECT_EQ(g().players.levelreached[1], 2);
    EXPECT_EQ(g().play.levelnumber, 3);
}

TEST_F(Input, MovementLettersDuringALevelNeverStartTheCheatEntry) {
    setscreen(*h->app, screen::Play);
    // 'l' is both the step to the right and the first letter of the code; during a level just the
    // step may count.
    for (const char* walk : {"l", "L", "hjkl", "lll"}) {
        h->type(walk);
        EXPECT_FALSE(in().cheatentry) << walk;
    }
    // The hotkeys stay on after walking right.
    h->type("ptr+");
    EXPECT_TRUE(g().play.paused);
    EXPECT_FALSE(g().config.showtips);
    EXPECT_TRUE(g().shell.showfps);
    EXPECT_EQ(g().config.speed, 350);
    EXPECT_EQ(cheatbuffer(), "");
    // An entry started on a menu screen does not swallow the hotkeys of a level either.
    setscreen(*h->app, screen::Players);
    // A started entry keeps its three letters through the level. There 'p' neither joins them nor
    // pauses the game, and the seven letters typed afterwards complete the code.
    h->type("lob");
    EXPECT_TRUE(in().cheatentry);
    setscreen(*h->app, screen::Play);
    h->type("p");
    EXPECT_FALSE(g().play.paused);
    EXPECT_EQ(cheatbuffer(), "lob");
    // Back on a menu screen the code can be finished.
    setscreen(*h->app, screen::Players);
    h->type("arinzup");
    EXPECT_TRUE(g().shell.cheatmode);
}

TEST_F(Input, AutoRepeatedKeyDownsAddNoStateAndRaiseNoRequest) {
    setscreen(*h->app, screen::Players);
    for (int32_t key : {vk::Down, vk::Space, 90, vk::Enter, vk::Esc, vk::PageUp}) {
        h->key(key);
        g().input = InputState{}; // a screen took every state and request
        // This request is kept in the shell's input, outside InputState, so the line above does
        // not clear it.
        in().downrequest = false;
        // The key is still down from the first press, so a repeat that counted would set again
        // what was just cleared.
        h->keyrepeat(key);
        EXPECT_FALSE(g().input.down || g().input.button1 || g().input.enterrequest ||
                     g().input.escrequest || g().input.pageup || g().input.snapkey ||
                     in().downrequest)
            << key;
        h->keyup(key);
    }
}

TEST_F(Input, DTogglesInvincibilityOnlyInCheatModeAndAlwaysAsksToDelete) {
    h->type("d");
    // Without cheat mode the player stays vulnerable, but the delete request is raised all the
    // same.
    EXPECT_TRUE(g().shell.vulnerable);
    EXPECT_TRUE(in().editdeleterequest);
    EXPECT_EQ(in().editdeletekind, 2);
    EXPECT_TRUE(h->queued().empty());
    h->type("lobarinzup");
    // Cleared so that the check below sees the request of the next 'D' and not that of the first
    // 'd'.
    in().editdeleterequest = false;
    h->type("D");
    EXPECT_FALSE(g().shell.vulnerable);
    EXPECT_TRUE(in().editdeleterequest);
    EXPECT_EQ(in().editdeletekind, 2);
    h->type("d");
    EXPECT_TRUE(g().shell.vulnerable);
    // 37 comes from the completed code, 23 from turning invincibility on and 24 from turning it
    // off again. The first 'd', typed outside cheat mode, queued nothing.
    EXPECT_EQ(h->queued(), (std::vector<int32_t>{37, 23, 24}));
    h->type("bB");
    EXPECT_EQ(g().play.bombsheld, 2);
}

TEST_F(Input, LetterCommandsInBothCases) {
    h->type("R");
    EXPECT_TRUE(g().shell.showfps);
    h->type("p");
    EXPECT_TRUE(g().play.paused);
    h->type("a");
    EXPECT_TRUE(in().addrequest);
    h->type("E");
    // 'E' shares its field with 'D': kind 1 here, kind 2 for the delete key.
    EXPECT_EQ(in().editdeletekind, 1);
    h->type(":");
    EXPECT_TRUE(in().previousplayerrequest);
    h->type(">");
    EXPECT_TRUE(in().nextplayerrequest);
    h->type("b"); // not in cheat mode
    EXPECT_EQ(g().play.bombsheld, 0);
    h->type("T");
    EXPECT_FALSE(g().config.showtips);
    h->type("t");
    EXPECT_TRUE(g().config.showtips);
    // Tips off queues 26 and tips on 25; the other letters typed here queue no message.
    EXPECT_EQ(h->queued(), (std::vector<int32_t>{26, 25}));
}

TEST_F(Input, NameEditingKeepsLettersDigitsAndSpaceOutOfTheGame) {
    setscreen(*h->app, screen::Players);
    h->shell().players.typing = true;
    // Outside name editing 72, 74, 75, 76, 98 and 104 are directions, and 90 and Space are the
    // button. While a name is typed they must leave those states alone.
    for (int32_t key : {72, 74, 75, 76, 90, vk::Space, vk::Digit0 + 8, 104, 98}) {
        h->key(key);
        EXPECT_FALSE(g().input.up || g().input.down || g().input.left || g().input.right ||
                     g().input.button1 || g().input.snapkey)
            << key;
        h->keyup(key);
    }
    // The arrow keys and the page keys keep their meaning.
    h->key(vk::Up);
    h->key(vk::Down);
    h->key(vk::PageDown);
    EXPECT_TRUE(g().input.up && g().input.down && g().input.pagedown);
    EXPECT_TRUE(in().uprequest && in().downrequest);
}

TEST_F(Input, NameEditingIgnoresCommandsEnterAndHelpButKeepsTheRest) {
    setscreen(*h->app, 9);
    // Screen 9 is the play screen, where F1 and the letters would otherwise act, so it is the
    // typing flag that holds them back.
    h->shell().players.typing = true;
    h->type("rpta+lk");
    EXPECT_FALSE(g().shell.showfps);
    EXPECT_FALSE(g().play.paused);
    EXPECT_FALSE(in().addrequest);
    EXPECT_FALSE(in().cheatentry);
    EXPECT_EQ(g().config.speed, 300);
    // The commands are suppressed, yet the character itself is still noted.
    EXPECT_EQ(in().lastkey, 'k');
    h->key(vk::Enter);
    EXPECT_FALSE(g().input.enterrequest);
    EXPECT_FALSE(g().input.button1);
    h->key(vk::F1);
    EXPECT_FALSE(g().input.helprequest);
    h->key(vk::Esc);
    h->key(vk::PageUp);
    h->key(vk::Down);
    EXPECT_TRUE(g().input.escrequest);
    EXPECT_TRUE(g().input.pageup);
    EXPECT_TRUE(in().downrequest);
}

TEST_F(Input, EnterHeldAddsButtonOneOnceAndKeyUpRemovesIt) {
    setscreen(*h->app, 7);
    h->key(vk::Enter);
    EXPECT_TRUE(g().input.button1);
    EXPECT_TRUE(g().input.enterrequest);
    h->frame(16);
    // A second key down without a release in between; one release must still be enough to clear
    // the button.
    h->key(vk::Enter); // auto-repeat
    EXPECT_TRUE(g().input.button1);
    h->frame(16);
    h->keyup(vk::Enter);
    EXPECT_FALSE(g().input.button1);
    // The release takes back the request as well as the held button.
    EXPECT_FALSE(g().input.enterrequest);
}

TEST_F(Input, HelpAndCharacterRequestsOnlyDuringPlay) {
    setscreen(*h->app, 2);
    h->key(vk::F1);
    h->type("c");
    EXPECT_FALSE(g().input.helprequest);
    EXPECT_FALSE(g().input.characterrequest);
    setscreen(*h->app, 9);
    // The same two inputs that screen 2 ignored raise their requests on the play screen, F1 as a
    // key and the letter in either case.
    h->key(vk::F1);
    h->type("C");
    EXPECT_TRUE(g().input.helprequest);
    EXPECT_TRUE(g().input.characterrequest);
}

TEST_F(Input, HeldKeysAndStates) {
    struct Case {
        int32_t key;
        // A pointer to a member lets one loop check a different flag of InputState for each key.
        bool InputState::*state;
    };
    const Case cases[] = {
        {75, &InputState::up},      {vk::Up, &InputState::up},        {104, &InputState::up},
        {74, &InputState::down},    {vk::Down, &InputState::down},    {98, &InputState::down},
        {72, &InputState::left},    {vk::Left, &InputState::left},    {100, &InputState::left},
        {76, &InputState::right},   {vk::Right, &InputState::right},  {102, &InputState::right},
        {90, &InputState::button1}, {vk::Space, &InputState::button1}};
    setscreen(*h->app, 7);
    for (const Case& c : cases) {
        h->key(c.key);
        EXPECT_TRUE(g().input.*c.state) << c.key;
        // Lets a frame see the key before it is released. A release that comes sooner takes effect
        // later, as the bomb key shows further down.
        h->frame(16);
        h->keyup(c.key);
        EXPECT_FALSE(g().input.*c.state) << c.key;
    }
    h->key(vk::Ctrl, KeyShift{false, true, false});
    EXPECT_TRUE(g().input.bombkey);
    // Releasing another key while Ctrl is still down must not end the bomb key.
    h->keyup(vk::Left, KeyShift{false, true, false});
    EXPECT_TRUE(g().input.bombkey);
    h->keyup(vk::Ctrl);
    EXPECT_TRUE(g().input.bombkey) << "no frame has seen it yet";
    // The press has now been seen by a frame, so the postponed release takes effect.
    h->frame(16);
    EXPECT_FALSE(g().input.bombkey);
    h->key(vk::Up);
    h->key(vk::PageDown);
    EXPECT_TRUE(in().uprequest);
    // Running a frame also lets the PageDown release below clear its state at once.
    h->frame(16);
    h->keyup(vk::Up);
    EXPECT_TRUE(in().uprequest); // a request, not a held key
    h->keyup(vk::PageDown);
    EXPECT_FALSE(g().input.pagedown);
}

TEST_F(Input, LosingTheKeyboardReleasesHeldInput) {
    h->key(vk::Left);
    h->key(vk::Space);
    h->key(vk::Ctrl, KeyShift{false, true, false});
    h->mouse(InputEventType::MouseDown, 10, 10);
    // Once the focus is lost, the key and button releases go to another window, so without this
    // event the input would stay held. Unlike a normal release, it clears the bomb key even though
    // no frame has seen the press.
    InputEvent lost;
    lost.type = InputEventType::FocusLost;
    dispatch(*h->app, lost);
    EXPECT_FALSE(g().input.left);
    EXPECT_FALSE(g().input.snapkey);
    EXPECT_FALSE(g().input.bombkey);
    EXPECT_FALSE(g().input.button1);
    EXPECT_FALSE(in().mouseheld);
}

TEST_F(Input, MouseRules) {
    // Any value but 0 would do: it makes the reset by the mouse press visible.
    h->shell().players.mouserepeat = 70;
    h->mouse(InputEventType::MouseMove, 300, 200);
    EXPECT_EQ(g().input.mousex, 300);
    EXPECT_EQ(g().input.mousey, 200);
    EXPECT_TRUE(in().mousemoved);
    h->mouse(InputEventType::MouseDown, 300, 200);
    EXPECT_TRUE(g().input.button1);
    EXPECT_TRUE(in().mouseheld);
    EXPECT_EQ(h->shell().players.mouserepeat, 0);
    // The two mouse states part here: mouseheld follows the button itself, while button1 records
    // that a click took place.
    h->mouse(InputEventType::MouseUp, 300, 200);
    EXPECT_FALSE(in().mouseheld);
    EXPECT_TRUE(g().input.button1); // stays until a screen takes it
}

TEST_F(Input, SoundKey) {
    h->type("s");
    EXPECT_FALSE(g().config.soundsenabled);
    h->type("s");
    EXPECT_TRUE(g().config.soundsenabled);
    // Switching off queues 15, switching on 14.
    EXPECT_EQ(h->queued(), (std::vector<int32_t>{15, 14}));
    // Message 14 was announced with the message sound; 15 was not, sounds being off.
    EXPECT_EQ(h->app->dxsound1.started("aparemesaj"), 1);
}

TEST(InputSoundKey, FailingSoundListDisablesSoundsWithMessage20) {
    GameDir dir;
    // Sounds are off from the start, so the key is what tries to turn them on. The settings and
    // the missing file must be in place before the Harness is made.
    dir.config.soundsenabled = false;
    dir.writeconfig();
    dir.remove("sounds.dxg");
    Harness h(dir.path());
    ASSERT_TRUE(h.start());
    h.type("s");
    EXPECT_FALSE(h.game().config.soundsenabled);
    // Just the failure is reported; message 14, for sounds being on, must not appear beside it.
    EXPECT_EQ(h.queued(), std::vector<int32_t>{20});
}

TEST_F(Input, MusicKey) {
    setscreen(*h->app, 2);
    h->type("m");
    EXPECT_FALSE(g().config.musicenabled);
    // -1 stands for no song, and the player is closed rather than left open and silent.
    EXPECT_EQ(g().shell.currentsong, -1);
    EXPECT_FALSE(h->app->mediap.isopen());
    h->type("m");
    EXPECT_TRUE(g().config.musicenabled);
    EXPECT_EQ(g().shell.currentsong, 1); // song 1 outside the level screens
    EXPECT_EQ(h->queued(), (std::vector<int32_t>{13, 12}));
    // On the play screen the level's song (level 1: song 3).
    g().play.levelnumber = 1;
    setscreen(*h->app, 9);
    // Off and on again makes the game choose the song anew, now for the level.
    h->type("mm");
    EXPECT_EQ(g().shell.currentsong, 3);
}

TEST_F(Input, MusicKeyFailingPlayerLeavesMusicDisabled) {
    setscreen(*h->app, 2);
    h->type("m");
    // Replaced while the music is off, so the next attempt to play meets the damaged file.
    writefile(dir.file("song1.wav"), "this is not a sound file");
    h->type("m");
    EXPECT_FALSE(g().config.musicenabled);
    // 13 for switching off, then 35 for the failure and 13 again because the music stays off; 12,
    // which reports music on, is missing.
    EXPECT_EQ(h->queued(), (std::vector<int32_t>{13, 35, 13}));
}
