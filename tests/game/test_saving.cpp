// The player's files: written as soon as they change, and the music and sound choice kept through
// a run whose audio device fails.
#include "test_shell_fixture.h"

#include <cstdlib>

#include "shared/playernames.h"

using namespace testshell;

namespace {
// Points the audio system at a driver for as long as it lives.
class AudioDriver {
  public:
    // The old value is copied into a string before setenv, since the pointer from getenv may not
    // stay valid after it. Declare this object before the game that should see the driver, so that
    // it also outlives that game.
    explicit AudioDriver(const char* name) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    // An empty saved value means there was nothing to put back, so the variable is removed.
    ~AudioDriver() {
        if (old_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    }
    // A copy would restore the variable a second time, and possibly too early.
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    std::string old_;
};

// Reads the file afresh, so the result shows what is on disk and not what the running game holds.
Configuration savedconfiguration(const GameDir& dir) {
    Configuration config;
    readconfiguration(dir.file("Quillnest.cfg"), config);
    return config;
}
} // namespace

// Two values are kept apart: the flags in the running game, which go off when the device fails,
// and the player's choice in the file, which must come back unchanged in all four cases.
TEST(Saving, TheMusicAndSoundChoiceSurvivesARunWithAFailingDevice) {
    struct Case {
        bool devicefails, saved;
    };
    for (const Case c :
         {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "device fails " << c.devicefails << ", saved " << c.saved);
        GameDir dir;
        dir.config.musicenabled = dir.config.soundsenabled = c.saved;
        // The directory's constructor has already written a configuration, so the changed flags
        // need a second write before the game starts.
        dir.writeconfig();
        {
            AudioDriver driver(c.devicefails ? "nosuchaudiodriver" : "dummy");
            Harness h(dir.path());
            ASSERT_TRUE(h.start());
            const bool silenced = c.saved && c.devicefails;
            using Said = std::vector<int32_t>;
            // Message 20 reports the failed sound device, and comes only if sound was wanted.
            EXPECT_EQ(h.queued(), silenced ? Said{20} : Said{});
            setscreen(*h.app, screen::BackToMenus);
            h.frame(16); // the menu song
            const bool heard = c.saved && !c.devicefails;
            EXPECT_EQ(h.game().config.soundsenabled, heard);
            EXPECT_EQ(h.game().config.musicenabled, heard);
            EXPECT_EQ(h.app->mediap.isopen(), heard);
            // Message 20 is gone because going back to the menus resets the game and empties the
            // queue. The menu song then fails on the same device and adds 35 and 13.
            EXPECT_EQ(h.queued(), silenced ? (Said{35, 13}) : Said{});
            // Closing is part of the case: the file read below must still hold the choice after
            // it.
            EXPECT_TRUE(FormClose(*h.app));
        }
        const Configuration after = savedconfiguration(dir);
        EXPECT_EQ(after.musicenabled, c.saved);
        EXPECT_EQ(after.soundsenabled, c.saved);
    }
}

TEST(Saving, TheMusicAndSoundKeysSwitchTheSavedChoiceAtOnceWhateverTheDevice) {
    GameDir dir;
    AudioDriver driver("nosuchaudiodriver");
    Harness h(dir.path());
    ASSERT_TRUE(h.start());
    // The failing device has already turned the live flag off, so the key must flip the saved
    // choice; flipping the live flag would write true here.
    h.type("s");
    EXPECT_FALSE(savedconfiguration(dir).soundsenabled) << "written at once, not at close";
    h.type("s"); // chosen again: the device still fails
    EXPECT_FALSE(h.game().config.soundsenabled);
    EXPECT_TRUE(savedconfiguration(dir).soundsenabled);
    // The 20s come from the two failed attempts, at the start and at the second key; 15 answers
    // the switch to off.
    EXPECT_EQ(h.queued(), (std::vector<int32_t>{20, 15, 20}));
    h.type("m");
    EXPECT_FALSE(savedconfiguration(dir).musicenabled);
}

TEST(Saving, AKilledGameKeepsThePlayerAddedTheLevelWonAndTheSettingsChanged) {
    GameDir dir;
    {
        Harness h(dir.path());
        ASSERT_TRUE(h.start());
        Game& g = h.game();
        setscreen(*h.app, screen::Players);
        for (int k = 0; k < 40; ++k)
            h.frame(10);
        // The first "a" opens the name entry and is not part of the name; the next three keys
        // spell "Ana" and Enter accepts it.
        for (const char* typed : {"a", "A", "n", "a", "\r"}) {
            h.type(typed);
            h.frame(10);
        }
        ASSERT_EQ(g.players.playercount, 1);
        h.type("+");

        g.play.levelnumber = 1;
        setscreen(*h.app, screen::LoadLevel);
        h.frame(16);
        ASSERT_EQ(g.shell.screen, screen::Play);
        // Setting the outcome directly stands in for walking to the exit. The game then needs some
        // frames to leave the level, at most 200 of 20 ms, or 4 seconds.
        g.play.exitreached = true;
        g.play.levelresult = 1;
        for (int k = 0; k < 200 && g.shell.screen != screen::Players; ++k)
            h.frame(20);
        ASSERT_EQ(g.shell.screen, screen::Players);
        // The game ends here without closing: nothing more is written.
    }
    PlayerRecords players;
    ASSERT_EQ(readplayernames(dir.file("playersnames.grf"), players), std::optional<int32_t>(350));
    EXPECT_EQ(players.playercount, 1);
    EXPECT_EQ(players.playernames[1], "Ana");
    // Winning level 1 opens level 2 for the player.
    EXPECT_EQ(players.levelreached[1], 2);
    EXPECT_EQ(savedconfiguration(dir).speed, 350);
}
