// The on-screen message queue: tips, the ten-entry limit, ageing and the overlay rows.
#include "test_shell_fixture.h"

#include "game/screens/messages.h"

using namespace testshell;

namespace {
class Messages : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
        setscreen(*h->app, 7); // a screen that draws nothing
    }
    void show(int32_t n) { showmessage(*h->app, n); }
    int announced() { return h->app->dxsound1.started("aparemesaj"); }
    // Declared before the harness, so it is destroyed after it: the directory outlives the game
    // that was started on it.
    GameDir dir;
    std::unique_ptr<Harness> h;
};
} // namespace

// Numbers 0, 1, 8 to 11, 22, 32 and 38 have no text. 38 is one past the last used number, so the
// loop also checks that going beyond the end gives an empty string; a null pointer would break the
// std::string built from it.
TEST(MessageTexts, UsedNumbersHaveTextsAndTheOthersNone) {
    for (int32_t n = 0; n <= 38; ++n) {
        const bool unused = n < 2 || (n >= 8 && n <= 11) || n == 22 || n == 32 || n > 37;
        EXPECT_EQ(std::string(messagetext(n)).empty(), unused) << n;
    }
    EXPECT_STREQ(messagetext(36), "Error: Can't load music file ");
    EXPECT_STREQ(messagetext(20), "Cannot initialize sound! Sounds will be disabled");
}

TEST_F(Messages, TipsOnlyWhileTipsAreOn) {
    struct Case {
        bool tips;
        int32_t n;
        bool queued;
    };
    // Numbers 2 and 7 are tips and are refused while tips are off; 12 and 34 are queued even then.
    const Case cases[] = {{true, 7, true},   {false, 7, false}, {false, 2, false},
                          {false, 34, true}, {false, 12, true}, {true, 34, true}};
    for (const Case& c : cases) {
        resetgame(*h->app);
        h->game().config.showtips = c.tips;
        // Taken as a difference, so sounds started by earlier cases in this loop do not count.
        const int before = announced();
        show(c.n);
        EXPECT_EQ(h->queued().size(), c.queued ? 1u : 0u) << c.n;
        EXPECT_EQ(h->shell().messages.messageshown[static_cast<size_t>(c.n)], c.queued) << c.n;
        EXPECT_EQ(h->app->effects.messageshown(c.n), c.queued) << c.n;
        EXPECT_EQ(announced() - before, c.queued ? 1 : 0) << c.n;
    }
}

TEST_F(Messages, EleventhMessageIsDroppedWithoutSound) {
    // Queues 12, 13, 14, 12 and so on: repeats of one number each take a place of their own.
    for (int k = 0; k < 10; ++k)
        show(12 + (k % 3));
    EXPECT_EQ(announced(), 10);
    show(37);
    EXPECT_EQ(h->queued().size(), 10u);
    EXPECT_EQ(announced(), 10);
    // A dropped message must not be marked as shown, since it never reached the screen.
    EXPECT_FALSE(h->shell().messages.messageshown[37]);
}

// The first copy reaches 3000 + 2000 = 5000 ms and stays, then goes at 5001; the second has aged
// 2001 ms by then.
TEST_F(Messages, SameNumberTwiceAgesEachCopyOnItsOwn) {
    show(12);
    h->frame(3000);
    show(12);
    h->frame(2000);
    EXPECT_EQ(h->queued(), (std::vector<int32_t>{12, 12}));
    h->frame(1);
    EXPECT_EQ(h->queued(), std::vector<int32_t>{12});
    EXPECT_EQ(h->shell().messages.entries[0].age, 2001);
}

TEST_F(Messages, ExpireOnTheFirstFrameBeyond5000ms) {
    show(12);
    show(13);
    show(14);
    for (int k = 0; k < 5; ++k)
        h->frame(1000);
    EXPECT_EQ(h->queued().size(), 3u); // exactly 5000: still shown
    show(15);
    h->frame(1);
    EXPECT_EQ(h->queued(), std::vector<int32_t>{15});
}

// With 10 added, the ages become 5005, 5001, 110 and 5010. Removing the first moves the second
// into its place, so the same index must be looked at again, or the 5001 would survive.
TEST(MessageAgeing, RemovalLooksAtTheEntryThatMovedUp) {
    MessageQueue q;
    const int32_t ages[] = {4995, 4991, 100, 5000};
    for (int32_t k = 0; k < 4; ++k)
        q.entries[static_cast<size_t>(k)] = QueuedMessage{k + 1, ages[k]};
    q.count = 4;
    agemessages(q, 10);
    ASSERT_EQ(q.count, 1);
    EXPECT_EQ(q.entries[0].number, 3);
    EXPECT_EQ(q.entries[0].age, 110);
}

TEST_F(Messages, OverlayRowsAre25PixelsApart) {
    // One message and a full queue. The eleventh row, at y = 260, must stay black in both.
    for (int count : {1, 10}) {
        resetgame(*h->app);
        for (int k = 0; k < count; ++k)
            show(12);
        h->app->dxdraw.fill(0);
        h->frame(1);
        for (int row = 0; row < 11; ++row) {
            const int y = 10 + 25 * row;
            // The left end of the background picture, clear of the centred text.
            EXPECT_EQ(h->app->dxdraw.pixel(70, y), row < count ? 0x00FF00u : 0u)
                << count << " " << row;
            EXPECT_EQ(h->app->dxdraw.pixel(69, y), 0u);
        }
    }
}

TEST_F(Messages, TextIsCentredInMaroon) {
    show(13); // "Music disabled"
    h->app->dxdraw.fill(0);
    h->frame(1);
    int minx = 640, maxx = -1, maroon = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 0; x < 640; ++x) {
            const uint32_t p = h->app->dxdraw.pixel(x, y);
            // Skips the background and the untouched black, so the extent comes from text pixels
            // alone, blended letter edges included.
            if (p == 0x00FF00u || p == 0) continue;
            minx = std::min(minx, x);
            maxx = std::max(maxx, x);
            maroon += p == 0x840000u; // RGB565 of (128, 0, 0)
        }
    ASSERT_GT(maxx, minx);
    EXPECT_NEAR((minx + maxx) / 2.0, 320.0, 3.0);
    EXPECT_GT(maroon, 10);
}
