// Playing songs: choice, repeats, missing and failing files, and the loop on the end notice.
#include "test_shell_fixture.h"

#include <array>
#include <functional>

#include "game/screens/audio.h"

using namespace testshell;

namespace {
class Music : public ::testing::Test {
  protected:
    // The old game must be gone before the new one is built; assigning alone would construct the
    // new one first. The directory is kept, so a test can call this again to get a fresh game on
    // the same files.
    void SetUp() override {
        h.reset(); // one game at a time: each owns the platform
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
    }
    Game& g() { return h->game(); }
    // Sends the notice that a song has ended. The generation says which start of a song it belongs
    // to, so tests can send late ones.
    void ended(uint32_t generation) {
        InputEvent e;
        e.type = InputEventType::MusicEnded;
        e.generation = generation;
        dispatch(*h->app, e);
    }
    GameDir dir;
    std::unique_ptr<Harness> h;
};
} // namespace

TEST_F(Music, RandomSongIsInRangeAndTheSameNumberIsNotRestarted) {
    // Indexed by song number from 1 to 5; slot 0 stays unused.
    std::array<bool, 6> seen{};
    for (int k = 0; k < 40; ++k) {
        // No song has number -1, so the next call cannot take its choice for the song already
        // current.
        g().shell.currentsong = -1;
        ASSERT_TRUE(playsong(*h->app, 0));
        const int32_t s = g().shell.currentsong;
        ASSERT_GE(s, 1);
        ASSERT_LE(s, 5);
        seen[static_cast<size_t>(s)] = true;
    }
    EXPECT_GE(std::count(seen.begin(), seen.end(), true), 3);
    const int32_t plays = h->app->mediap.plays();
    EXPECT_TRUE(playsong(*h->app, g().shell.currentsong));
    EXPECT_EQ(h->app->mediap.plays(), plays);
    EXPECT_TRUE(h->queued().empty());
}

// A song that cannot be found is reported but is no failure: the call returns true and music stays
// enabled. Song 0 asks for a random choice, which has nothing to choose from when the list is
// empty.
TEST_F(Music, MissingOrUnknownSongGives36AndKeepsTheNumber) {
    struct Case {
        std::function<void()> prepare;
        int32_t n;
    };
    const Case cases[] = {
        {[&] { dir.remove("song4.wav"); }, 4},
        {[] {}, 9}, // beyond the song list
        {[&] { g().config.songcount = 0; }, 0},
    };
    for (const Case& c : cases) {
        // A new game gives an empty message queue and the full song count again. The file removed
        // by the first case stays away, which the later cases do not depend on.
        SetUp();
        c.prepare();
        const int32_t plays = h->app->mediap.plays();
        EXPECT_TRUE(playsong(*h->app, c.n));
        EXPECT_EQ(h->queued(), std::vector<int32_t>{36});
        EXPECT_TRUE(g().config.musicenabled);
        EXPECT_FALSE(h->shell().musicopen);
        EXPECT_EQ(h->app->mediap.plays(), plays);
        const int32_t kept = g().shell.currentsong;
        // The random choice from an empty list leaves number 1; the other cases keep the number
        // asked for.
        EXPECT_EQ(kept, c.n == 0 ? 1 : c.n);
        playsong(*h->app, kept); // not tried again
        EXPECT_EQ(h->queued().size(), 1u);
    }
}

// Unlike a missing file, one that exists but cannot be played returns false and turns music off.
// The later request for song 3 then returns true without changing the current number, 2.
TEST_F(Music, FailingFileGives35And13AndDisablesMusic) {
    writefile(dir.file("song2.wav"), "RIFF but not really");
    EXPECT_FALSE(playsong(*h->app, 2));
    EXPECT_EQ(h->queued(), (std::vector<int32_t>{35, 13}));
    EXPECT_FALSE(g().config.musicenabled);
    EXPECT_FALSE(h->shell().musicopen);
    EXPECT_TRUE(playsong(*h->app, 3)); // disabled: nothing happens
    EXPECT_EQ(g().shell.currentsong, 2);
}

// The configured name differs from the real path in its separator and in the case of both parts,
// so a plain open would miss it on a case-sensitive file system.
TEST_F(Music, SongNamesWithBackslashesAndAnyCase) {
    std::filesystem::create_directory(dir.file("Music"));
    std::filesystem::rename(dir.file("song3.wav"), dir.file("Music/SONG3.WAV"));
    g().config.songs[3] = "music\\song3.wav";
    EXPECT_TRUE(playsong(*h->app, 3));
    EXPECT_TRUE(h->queued().empty());
    EXPECT_TRUE(h->shell().musicopen);
}

TEST_F(Music, TimerStateIsRestored) {
    for (bool on : {true, false}) {
        settimer(*h->app, on);
        // Without this the second round would find song 1 current and return before touching the
        // timer.
        g().shell.currentsong = -1;
        playsong(*h->app, 1);
        EXPECT_EQ(h->app->DXTimer.enabled(), on);
    }
}

// Each replay gets a new generation, so a notice counts only if it carries the current one.
// Stopping makes even the latest generation stale, and its notice must not start the song again.
TEST_F(Music, EndNoticePlaysTheSongAgainUntilItIsStopped) {
    ASSERT_TRUE(playsong(*h->app, 1));
    const int32_t plays = h->app->mediap.plays();
    ended(h->app->mediap.generation());
    EXPECT_EQ(h->app->mediap.plays(), plays + 1);
    ended(h->app->mediap.generation() - 1); // a notice from before the replay
    EXPECT_EQ(h->app->mediap.plays(), plays + 1);
    const uint32_t last = h->app->mediap.generation();
    stopmusic(*h->app);
    ended(last);
    EXPECT_EQ(h->app->mediap.plays(), plays + 1);
    EXPECT_TRUE(h->queued().empty());
}

TEST_F(Music, NewSongReplacesTheOpenOne) {
    ASSERT_TRUE(playsong(*h->app, 1));
    const uint32_t first = h->app->mediap.generation();
    ASSERT_TRUE(playsong(*h->app, 2));
    const int32_t plays = h->app->mediap.plays();
    // The notice of the replaced song arrives late; acting on it would restart song 2 in the
    // middle.
    ended(first);
    EXPECT_EQ(h->app->mediap.plays(), plays);
    EXPECT_TRUE(h->app->mediap.isopen());
}
