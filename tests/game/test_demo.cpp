// The main menu's demos: 30 s without input start one, any key or click brings the menu back as
// it was; and a replay asked for on the command line.
#include <memory>
#include <sstream>

#include "game/screens/commandline.h"
#include "game/screens/playback.h"
#include "replay_fixture.h"
#include "shared/craftedreplays.h"
#include "shared/levelsfile.h"
#include "shared/replayfile.h"
#include "test_menus_fixture.h"

using namespace testmenus;

namespace {

// `frames` frames of 20 ms holding Right on level k of the walk levels: enough to win it.
Replay walkreplay(const std::string& levelspath, int k, uint32_t frames) {
    Tlevels levels;
    auto names = std::make_unique<std::array<std::string, kMaxLevels + 1>>();
    // The directory of the levels file has to be read first; readlevel uses it to find level k.
    readlevelsdirectory(levelspath, levels, *names);
    auto record = std::make_unique<LevelRecord>();
    readlevel(levelspath, levels, k, *record);
    Replay r;
    // A plain file name whatever levelspath is, because the game looks for the file in its own
    // directory.
    r.levelsfile = "Quillnest.lev";
    r.level = k;
    // Computed from the level as read back from disk, so it matches as long as the file stays the
    // same. Tests that need an outdated replay alter just this value.
    r.digest = leveldigest(*record);
    r.seed = 3;
    // A single run covers the whole recording. The totals below have to agree with it: 60 frames
    // of 20 ms give 60 and 1200.
    r.runs = {{frames, {20, replayinput::Right, 300}}};
    r.frames = frames;
    r.time = 20 * frames;
    return r;
}

// Main menu with two demos, one for each walk level, so the level number tells which is playing. A
// demo plays in the same game state that the menu uses, and therefore the tests note menu, song,
// level or pointer values first and compare them once the demo has ended. Time passes solely
// through frames, so 30 s of waiting are simulated, not slept.
class Demo : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The base class has already prepared a game directory; its levels file is replaced by the
        // walk levels before the demos are made, since their digests are computed from it.
        testreplay::writewalklevels(dir.file("Quillnest.lev"));
        fs::create_directories(dir.file("demos"));
        writereplay(dir.file("demos/01-walk.qnr"), walkreplay(dir.file("Quillnest.lev"), 1, 60));
        writereplay(dir.file("demos/02-walk.qnr"), walkreplay(dir.file("Quillnest.lev"), 2, 60));
        // A new game is started after the levels and demos are in place, so that it finds them.
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
        go(screen::MainMenu);
        // Gives the menu items up to 8 s to arrive, so the key below meets a menu at rest.
        for (int k = 0; k < 400 && !s().menu.itemsarrived; ++k)
            frame(20);
        ASSERT_TRUE(s().menu.itemsarrived);
        // A choice of the player's that the demo must not lose.
        tap(vk::Down, 20);
        ASSERT_EQ(s().menu.menuchoice, 2);
    }
    PlaybackState& pb() { return app().playback; }
    // Frames of 20 ms without input for `ms`.
    void idle(int32_t ms) {
        // Whole frames are run, so a time that is no multiple of 20 is rounded up: 10 ms would
        // become one frame of 20.
        for (int32_t t = 0; t < ms; t += 20)
            frame(20);
    }
    // Pixels of the label's colour where "DEMO" is drawn on the panel.
    int labelpixels() {
        int count = 0;
        for (int y = 428; y < 452; ++y)
            for (int x = 225; x < 345; ++x) {
                const uint32_t c = app().dxdraw.pixel(x, y);
                // Counts strong yellow: red above 224, green above 192 and blue below 128.
                // 0xFFD040 counts with 255, 208 and 64; white does not, because its blue is 255.
                if ((c >> 16) > 0xE0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) < 0x80) ++count;
            }
        return count;
    }
    std::string playing() { return pb().replay.level == 1 ? "01" : "02"; }
};

TEST_F(Demo, StartsAfterThirtySecondsWithoutInputAndAKeyBringsTheMenuBackAsItWas) {
    // A copy, not a reference, so the values from before the demo survive it for the comparison.
    const MenuState menu = s().menu;
    const int32_t song = g().shell.currentsong;
    const int plays = app().mediap.plays();
    const int32_t levelnumber = g().play.levelnumber;
    const int32_t speed = g().config.speed;

    // Two frames short of the limit nothing may have started; the three frames after the check
    // carry the idle time past it.
    idle(kDemoIdleMs - 40);
    EXPECT_FALSE(pb().active);
    idle(60);
    ASSERT_TRUE(pb().active);
    EXPECT_TRUE(pb().demo);
    idle(200);
    EXPECT_GT(g().play.playerx, 60.0) << "the recorded Right moves the player";
    EXPECT_GT(labelpixels(), 20) << "DEMO is drawn on the panel";

    h->key(vk::Enter);
    h->type("m"); // the key's character is the key's too: no music toggle
    h->keyup(vk::Enter);
    // Checked before another frame runs: the key event itself ends the demo. The frame that
    // follows gives the menu its chance to act on a leftover Enter or m, which it must not do.
    EXPECT_FALSE(pb().active);
    frame(20);
    EXPECT_EQ(screen(), screen::MainMenu);
    EXPECT_EQ(s().menu.menuchoice, menu.menuchoice);
    EXPECT_FALSE(s().menu.menuleaving) << "the Enter that ended the demo chose nothing";
    EXPECT_DOUBLE_EQ(s().menu.menuitemsy, menu.menuitemsy);
    EXPECT_TRUE(g().config.musicenabled);
    EXPECT_EQ(g().shell.currentsong, song);
    // An equal count shows that the song played on and was not merely started again.
    EXPECT_EQ(app().mediap.plays(), plays);
    EXPECT_EQ(g().play.levelnumber, levelnumber);
    EXPECT_EQ(g().config.speed, speed);
}

TEST_F(Demo, InputKeepsItAwayAndEachDemoIsADifferentOne) {
    // The two waits add up to 40 s, yet the mouse move between them restarts the count. The later
    // 10.1 s bring the time since that move to 30.1 s.
    idle(20000);
    h->mouse(InputEventType::MouseMove, 300, 300);
    idle(20000);
    EXPECT_FALSE(pb().active) << "the idle time starts again with each input";
    idle(10100);
    ASSERT_TRUE(pb().active);
    const std::string first = playing();

    h->mouse(InputEventType::MouseDown, 10, 10);
    h->mouse(InputEventType::MouseUp, 10, 10);
    EXPECT_FALSE(pb().active) << "a click ends it";
    idle(kDemoIdleMs + 40);
    ASSERT_TRUE(pb().active);
    // With two demos at hand, the second one must be the other.
    EXPECT_NE(playing(), first);
}

TEST_F(Demo, EndsByItselfAfterTheLevelAndTheOutcome) {
    // Puts the pointer at a known place, against which the cursor is compared after the demo.
    h->mouse(InputEventType::MouseMove, 300, 200);
    idle(kDemoIdleMs + 20);
    ASSERT_TRUE(pb().active);
    // The level is won after three steps and 500 ms; the outcome shows 2 s.
    idle(5000);
    EXPECT_FALSE(pb().active);
    EXPECT_EQ(g().play.levelresult, 1) << "the recorded frames won the level";
    EXPECT_EQ(screen(), screen::MainMenu);
    EXPECT_EQ(s().menu.menuchoice, 2);
    EXPECT_EQ(g().input.mousex, 300) << "the menu's cursor stays where the pointer is";
    EXPECT_EQ(g().input.mousey, 200);
}

TEST_F(Demo, ADemoOfAnEditedLevelIsLeftOut) {
    // The running game is ended before its demo file is exchanged, and the next one starts with
    // the changed file.
    h.reset();
    fs::remove(dir.file("demos/02-walk.qnr"));
    Replay edited = walkreplay(dir.file("Quillnest.lev"), 2, 60);
    // The level stays as it is; a digest that is off by one has the same effect as editing the
    // level after recording.
    edited.digest += 1;
    writereplay(dir.file("demos/02-walk.qnr"), edited);
    h = std::make_unique<Harness>(dir.path());
    ASSERT_TRUE(h->start());
    go(screen::MainMenu);
    idle(2000); // the items come in
    // With two usable demos the second round would show level 2. Getting level 1 three times shows
    // that the other is passed over, not just put off.
    for (int round = 0; round < 3; ++round) {
        idle(kDemoIdleMs + 40);
        ASSERT_TRUE(pb().active) << round;
        EXPECT_EQ(pb().replay.level, 1) << round;
        // Ends the demo, so the next round waits for its idle time from the menu again.
        h->key(vk::Space);
        h->keyup(vk::Space);
    }
    EXPECT_TRUE(h->boxes.empty()) << "a demo that cannot play interrupts nobody";
}

} // namespace

namespace {

// `quillnest --replay FILE`: the checks before the window, the keys while it plays, the end.
class WatchedReplay : public ::testing::Test {
  protected:
    void SetUp() override {
        testreplay::writewalklevels(dir.file("Quillnest.lev"));
        writereplay(dir.file("walk.qnr"), walkreplay(dir.file("Quillnest.lev"), 1, 60));
    }
    // Runs the argument checks without a Harness, so a refusal here happens before any game or
    // window exists. Standard output is dropped and the errors are handed back through err.
    StartChoice commandline(const std::vector<std::string>& args, std::string& err) {
        std::ostringstream out, errors;
        const StartChoice c = readcommandline(args, dir.path(), out, errors);
        err = errors.str();
        return c;
    }
    // Prepares the game but does not start it; the tests call h->start themselves. The snapshot is
    // taken first, so it shows the directory before the game has touched it.
    void start(const std::string& file) {
        before = dir.snapshot();
        AppOptions options;
        options.gamedir = dir.path();
        options.headless = true;
        options.seed = 7;
        options.replayfile = file;
        h = std::make_unique<Harness>(dir.path());
        h->app = std::make_unique<App>(options);
        h->app->errorbox = [this](const std::string& text) { h->boxes.push_back(text); };
    }
    GameDir dir;
    std::vector<std::pair<std::string, std::string>> before;
    std::unique_ptr<Harness> h;
};

TEST_F(WatchedReplay, DamagedOrChangedReplaysAreRefusedBeforeTheWindowOpens) {
    // Five bytes, enough to get as far as the version but not to complete it, as the expected
    // message says.
    writefile(dir.file("short.qnr"), "QNRP\x01");
    Replay edited = walkreplay(dir.file("Quillnest.lev"), 1, 60);
    // Flipping one bit always gives a different digest, whatever its value was.
    edited.digest ^= 1;
    writereplay(dir.file("edited.qnr"), edited);
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--replay"}, "option --replay needs a value"},
        {{"--replay", dir.file("none.qnr")}, "none.qnr"},
        {{"--replay", dir.file("short.qnr")}, "short.qnr: file ends while reading the version"},
        {{"--replay", dir.file("edited.qnr")},
         "edited.qnr: level 1 of Quillnest.lev has changed since the replay was recorded"},
        {{"--replay", dir.file("walk.qnr"), "--level", "1"}, "cannot go together"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(commandline(c.args, err).exitstatus, 2) << c.expected;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
    std::string err;
    // The unaltered replay passes the same checks, and --window may go with it, unlike --level.
    const StartChoice ok = commandline({"--window", "--replay", dir.file("walk.qnr")}, err);
    EXPECT_EQ(ok.exitstatus, -1) << err;
    EXPECT_EQ(ok.replay, dir.file("walk.qnr"));
}

// Replays whose sums overflow the game's timers or play for days: refused before the window, with
// the file and the problem on one line, and nothing written.
TEST_F(WatchedReplay, OverflowingAndEndlessReplaysAreRefused) {
    for (const CraftedReplay& c : craftedreplays()) {
        SCOPED_TRACE(c.what);
        writefile(dir.file("crafted.qnr"), craftedtext(c.runs));
        // Taken after the crafted file is written, so that file is part of both sides of the
        // comparison.
        const auto files = dir.snapshot();
        std::string err;
        EXPECT_EQ(commandline({"--replay", dir.file("crafted.qnr")}, err).exitstatus, 2);
        // Compares the whole first line, not a part of it: the file appears by name without its
        // folder, followed by the problem. Without a line break, find returns npos and substr
        // takes the entire text.
        EXPECT_EQ(err.substr(0, err.find('\n')),
                  std::string("quillnest: crafted.qnr: ") + c.problem);
        EXPECT_EQ(dir.snapshot(), files);
    }
}

// Names taken from files are quoted with their control bytes as "\xNN"; the replay is named too.
TEST_F(WatchedReplay, ControlBytesFromFilesNeverReachTheTerminal) {
    // One frame of 16 ms with no key held, so that the levels file name is what gets the replay
    // refused.
    const std::vector<ReplayRun> runs = {{1, {16, 0, 300}}};
    // A hexadecimal escape takes in as many hex digits as follow it. Here a bracket or a dot ends
    // it; a digit or a letter from a to f in that place would change the byte.
    writefile(dir.file("away.qnr"), craftedtext(runs, "\x1B[31m\x07.lev"));
    writefile(dir.file("slash.qnr"), craftedtext(runs, "\x1B/\x07.lev"));
    LevelsFile levels;
    levels.levels.resize(1);
    levels.levels[0].graphicsfile = "\x1B]0;x\x07.dxg";
    levels.levels[0].width = levels.levels[0].height = 4;
    writelevelsfile(dir.file("odd.lev"), levels);
    const struct {
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {{"--replay", dir.file("away.qnr")},
         "away.qnr: its levels file \\x1B[31m\\x07.lev is not in " + dir.path()},
        {{"--replay", dir.file("slash.qnr")},
         "slash.qnr: the levels file name \"\\x1B/\\x07.lev\" is not a plain file name"},
        {{"--levels", dir.file("odd.lev"), "--level", "1"},
         "level 1 needs the graphics set \"\\x1B]0;x\\x07.dxg\", which is not in"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(commandline(c.args, err).exitstatus, 2) << c.expected;
        EXPECT_NE(err.find("quillnest: " + c.expected), std::string::npos) << err;
        // The visible form \x1B is made of four ordinary characters, so not one raw escape or bell
        // byte may be left in the message.
        EXPECT_EQ(err.find_first_of("\x1B\x07"), std::string::npos) << err;
    }
}

TEST_F(WatchedReplay, KeysChangeSpeedAndPauseOnlyAndTheProgramEndsWithTheReplay) {
    start(dir.file("walk.qnr"));
    ASSERT_TRUE(h->start());
    PlaybackState& pb = h->app->playback;
    ASSERT_TRUE(pb.active);
    EXPECT_FALSE(pb.demo);
    h->frame(100);
    // The position after 100 ms of playback is the reference for both the pause and the slow speed
    // below.
    const double x = h->game().play.playerx;
    EXPECT_GT(x, 60.0);

    h->type("p");
    h->key(vk::Left); // the player's keys move nothing
    // 200 ms at normal speed would have moved the player on, so an unchanged position shows the
    // pause, and that Left had no effect.
    h->frame(200);
    h->keyup(vk::Left);
    EXPECT_EQ(h->game().play.playerx, x) << "paused";
    h->type("p");
    h->type("-");
    h->frame(100); // 25 ms of the recording at x1/4
    EXPECT_EQ(pb.speed, kNormalSpeed - 1);
    EXPECT_GT(h->game().play.playerx, x);
    // 25 ms can reach into two recorded frames, 40 ms together, which at 0.3 pixels per ms allows
    // 12 pixels.
    EXPECT_LT(h->game().play.playerx, x + 0.3 * 40) << "at most two 20 ms frames";
    h->type("++++++");
    // The speed is an index, and repeated pluses must stop at the last one instead of running past
    // it.
    EXPECT_EQ(pb.speed, kPlaybackSpeeds - 1);

    // Up to 6 s for the rest of the recording and the outcome; the loop ends as soon as the
    // program asks to close.
    for (int k = 0; k < 300 && !h->app->shell.closerequested; ++k)
        h->frame(20);
    EXPECT_TRUE(h->app->shell.closerequested) << "the level and its outcome shown, the end";
    EXPECT_EQ(h->game().play.levelresult, 1);
    EXPECT_TRUE(FormClose(*h->app));
    h.reset();
    EXPECT_EQ(dir.snapshot(), before) << "watching writes nothing";
    EXPECT_FALSE(fs::exists(dir.file("replays")));
}

TEST_F(WatchedReplay, EscStopsIt) {
    start(dir.file("walk.qnr"));
    ASSERT_TRUE(h->start());
    h->frame(100);
    h->key(vk::Esc);
    // No frame runs after the key, so Esc asks for the end at once, without waiting for the
    // recording or the outcome.
    EXPECT_TRUE(h->app->shell.closerequested);
    EXPECT_TRUE(h->boxes.empty());
}

} // namespace
