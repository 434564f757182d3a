// Recording in the game: where runs are kept, safe file names and the best-run rule.
#include <memory>

#include "game/screens/playback.h"
#include "game/screens/replays.h"
#include "replay_fixture.h"
#include "shared/replayfile.h"
#include "test_menus_fixture.h"

using namespace testmenus;

namespace {

// A byte outside the set becomes a percent sign and two upper-case hex digits, so ".." turns into
// "%2E%2E" and byte E9 into "%E9". The dot is escaped even in the middle of a name. A percent sign
// in the input becomes "%25", so the bare "%" given for the empty name cannot be mistaken for any
// of the other names here.
TEST(SafeFileName, EncodesEveryByteOutsideTheSafeSetSoNoNameFormsAPath) {
    const struct {
        std::string name, expected;
    } cases[] = {
        {"Ana_B-12", "Ana_B-12"},
        {"", "%"},
        {"..", "%2E%2E"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd"},
        {"Ana B.", "Ana%20B%2E"},
        {"100%", "100%25"},
        {std::string("\xE9t\xE9", 3), "%E9t%E9"},
        {"Quillnest.lev", "Quillnest%2Elev"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(safefilename(c.name), c.expected) << c.name;
}

// Escaped in full, 255 slashes would take 765 characters, so the name has to be cut. The two
// inputs differ in their last byte, which lies beyond the cut, so what tells them apart must come
// from the whole name and not from the kept start.
TEST(SafeFileName, LongNamesStayWithinOneFileNameAndApart) {
    const std::string a(255, '/'), b = std::string(254, '/') + "x";
    const std::string sa = safefilename(a), sb = safefilename(b);
    EXPECT_LE(sa.size(), kMaxSafeName);
    EXPECT_LE(sb.size(), kMaxSafeName);
    EXPECT_NE(sa, sb);
    EXPECT_EQ(sa.find('/'), std::string::npos);
    // The kept part ends on a whole escape.
    const size_t tilde = sa.find('~');
    ASSERT_NE(tilde, std::string::npos);
    // This works because every kept byte is a slash, written as the three characters "%2F"; an
    // index that is not a multiple of 3 would mean a split escape.
    EXPECT_EQ(tilde % 3, 0u) << sa;
}

// The digest defaults to 5, so runs count as being of the same level content unless a case passes
// another value.
Replay run(uint8_t outcome, uint32_t time, uint64_t digest = 5) {
    Replay r;
    r.levelsfile = "Quillnest.lev";
    r.outcome = outcome;
    r.time = time;
    r.digest = digest;
    return r;
}

// Time is compared strictly, and just between wins with equal digests: 4999 beats 5000, but 5000
// does not. With digest 6 against 5 the kept time no longer counts, so a win of 9000 replaces one
// of 5000.
TEST(BestRun, OnlyAFasterWinReplacesTheKeptOne) {
    using namespace replayoutcome;
    const Replay kept = run(Won, 5000);
    const struct {
        const char* what;
        Replay candidate;
        // Null stands for no run kept yet; then a win of any time is kept, but a loss still is
        // not.
        const Replay* kept;
        bool keeps;
    } cases[] = {
        {"faster win", run(Won, 4999), &kept, true},
        {"as fast", run(Won, 5000), &kept, false},
        {"slower win", run(Won, 5001), &kept, false},
        {"faster loss", run(Lost, 100), &kept, false},
        {"faster abort", run(Aborted, 100), &kept, false},
        {"unfinished", run(Unfinished, 100), &kept, false},
        {"first win", run(Won, 90000), nullptr, true},
        {"first loss", run(Lost, 100), nullptr, false},
        {"win of an edited level", run(Won, 9000, 6), &kept, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepsbest(c.candidate, c.kept), c.keeps) << c.what;
}

// Real runs of a level in the running game, with the player's runs kept on disk.
class Recording : public MenuTest {
  protected:
    // The levels file must be written before the restart, and the player set after it, because the
    // restart puts a new game in place of the old one. The player's name holds a slash and dots so
    // that the folder name has to be escaped.
    void SetUp() override {
        MenuTest::SetUp();
        testreplay::writewalklevels(dir.file("Quillnest.lev"));
        restart();
        g().players.playercount = 1;
        g().players.playernames[1] = "Ana/..";
        g().players.currentplayer = 1;
        g().players.levelreached[1] = 2;
    }
    // A failed assertion here leaves this helper, not the test that called it.
    void restart() {
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
    }
    // Plays level 1: waits `waitms`, then holds Right until the level ends (or Esc at once when
    // `giveup`); frames until the players screen.
    void play(int32_t waitms, bool giveup = false) {
        g().play.levelnumber = 1;
        go(screen::LoadLevel);
        // Loading happens in the frame after the switch, so the Play screen is current only once
        // this frame has run.
        frame();
        ASSERT_EQ(screen(), screen::Play);
        for (int32_t t = 0; t < waitms; t += 20)
            frame(20);
        if (giveup)
            press(vk::Esc);
        else
            h->key(vk::Right);
        // Frames of 15 and 17 ms alternate, giving the recording uneven steps. The limit of 500
        // frames is 8 seconds of game time; a level that does not end then fails the assertion
        // below instead of looping for ever.
        for (int k = 0; k < 500 && screen() != screen::Players; ++k)
            frame(k % 2 ? 17 : 15);
        h->keyup(vk::Right);
        ASSERT_EQ(screen(), screen::Players);
    }
    // The game as installed: the shipped files in dir, the player's files in `user`.
    void restartinstalled(const std::string& user) {
        // The user folder is set between construction and start, so that it is already known when
        // the start-up runs.
        h = std::make_unique<Harness>(dir.path());
        h->game().userdir = user;
        ASSERT_TRUE(h->start());
        g().players.playercount = 1;
        g().players.playernames[1] = "Ana/..";
        g().players.currentplayer = 1;
        g().players.levelreached[1] = 2;
    }
    std::string folder() { return dir.file("replays/Ana%2F%2E%2E/"); }
    Replay best() { return readreplay(folder() + "Quillnest%2Elev-1.qnr"); }
    Replay last() { return readreplay(folder() + "last.qnr"); }
};

TEST_F(Recording, AWonLevelIsKeptAsBestAndLastInThePlayersFolder) {
    play(0);
    const Replay b = best();
    EXPECT_EQ(b.outcome, replayoutcome::Won);
    EXPECT_EQ(b.levelsfile, "Quillnest.lev");
    EXPECT_EQ(b.level, 1);
    EXPECT_EQ(b.digest, g().play.digest);
    EXPECT_EQ(b.seed, g().play.seed);
    // The play state still holds the finished run's values on the players screen, which is why the
    // file can be compared with it here.
    EXPECT_EQ(b.time, uint32_t(g().play.levtime));
    EXPECT_GT(b.frames, 20u);
    // Comparing the encoded bytes covers everything the format stores, not just the fields checked
    // above.
    EXPECT_EQ(encodereplay(last()), encodereplay(b));
    EXPECT_TRUE(fs::is_directory(dir.file("replays"))) << "the folder is made on first use";
}

// The wait before walking is part of the level time, so waits of 600, 1200 and 0 ms give a middle,
// a slow and a fast win of the same level.
TEST_F(Recording, FasterWinsReplaceTheBestSlowerAndLostRunsOnlyTheLast) {
    play(600);
    const uint32_t slow = best().time;
    play(1200); // slower
    EXPECT_EQ(best().time, slow);
    EXPECT_GT(last().time, slow);
    play(0); // faster
    const uint32_t fast = best().time;
    EXPECT_LT(fast, slow);
    EXPECT_EQ(last().time, fast);
    play(0, true); // given up at once: lost time
    EXPECT_EQ(best().time, fast);
    EXPECT_EQ(last().outcome, replayoutcome::Aborted);
}

TEST_F(Recording, ADamagedBestRunIsReplacedAndTheGameGoesOn) {
    fs::create_directories(folder());
    // The unreadable file counts as no kept run, so the next win is stored as a first win would
    // be.
    writefile(folder() + "Quillnest%2Elev-1.qnr", "QNRP garbage");
    play(0);
    EXPECT_EQ(best().outcome, replayoutcome::Won);
}

TEST_F(Recording, AnInstalledGameKeepsRunsInTheUsersFolderOnly) {
    const std::string user = dir.file("home/quillnest/");
    restartinstalled(user);
    play(0);
    EXPECT_EQ(readreplay(user + "replays/Ana%2F%2E%2E/last.qnr").outcome, replayoutcome::Won);
    EXPECT_TRUE(fs::exists(user + "replays/Ana%2F%2E%2E/Quillnest%2Elev-1.qnr"));
    EXPECT_FALSE(fs::exists(dir.file("replays")));
}

} // namespace
