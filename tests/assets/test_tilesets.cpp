// The four graphics sets: every item the game and the editor rely on, with its patterns and skip.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "shared/dxg.h"

namespace {

// Checks the four graphics sets named here against the sizes, transparency, skip values and pixel
// content expected of them. The parameterised fixture loads one set before each test. The tests
// read an item's recorded numbers through item() and decode its payload to ARGB through pixels(),
// then count visible pixels with drawn() or compare patterns with samepattern(). A decoding
// failure yields an empty picture, so tests that index pixels first assert that there are some.
// The last test stands outside the fixture because it compares the sets with each other.
const char* const kSets[] = {"computer.dxg", "forest.dxg", "underground.dxg", "kitchen.dxg"};

// The decoded picture of an item, 0xAARRGGBB.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    // Rows are packed without padding and nothing is range checked, so x and y must lie inside the
    // picture: in one 640 wide, (3, 2) is element 2 * 640 + 3 = 1283.
    uint32_t at(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// Returns a 0 x 0 picture with no pixels when loading or converting fails.
Pixels decode(const dxg::Item& item) {
    Pixels out;
    SDL_RWops* rw = SDL_RWFromConstMem(item.payload.data(), int(item.payload.size()));
    // The 1 hands the stream over to SDL_image, which closes it on failure too, so it must not be
    // closed here.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return out;
    // One fixed format, whatever the payload holds, is what lets the tests read alpha as the top
    // byte with a shift by 24.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return out;
    out.width = surface->w;
    out.height = surface->h;
    out.argb.resize(size_t(out.width) * size_t(out.height));
    SDL_LockSurface(surface);
    for (int y = 0; y < out.height; ++y) {
        // Pitch is in bytes and may exceed four times the width, so each row start is found by
        // byte arithmetic and rows are copied one at a time.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                      y * surface->pitch);
        std::copy(row, row + out.width, out.argb.begin() + long(y) * out.width);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return out;
}

// Pixels that a colour-keyed blit draws (alpha of 128 or more) inside one pattern, optionally
// only within the sub-rectangle [x0, x1) x [y0, y1) of the pattern.
int drawn(const dxg::Item& item, const Pixels& pixels, int pattern, int x0 = 0, int y0 = 0,
          int x1 = -1, int y1 = -1) {
    int columns = item.width / item.patternwidth;
    // Patterns are numbered along each row, then downwards. In a 280 x 80 picture of 40 x 40
    // patterns there are 7 columns, so pattern 9 starts at (80, 40).
    int px = (pattern % columns) * item.patternwidth, py = (pattern / columns) * item.patternheight;
    // A negative end means the full pattern. Other bounds are not clipped, so a larger one would
    // count pixels of the neighbouring pattern.
    if (x1 < 0) x1 = item.patternwidth;
    if (y1 < 0) y1 = item.patternheight;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((pixels.at(px + x, py + y) >> 24) >= 128) ++count;
    return count;
}

// Compares whole ARGB values, so a colour difference under fully transparent pixels also makes two
// patterns differ.
bool samepattern(const dxg::Item& item, const Pixels& pixels, int a, int b) {
    int columns = item.width / item.patternwidth;
    for (int y = 0; y < item.patternheight; ++y)
        for (int x = 0; x < item.patternwidth; ++x) {
            uint32_t pa = pixels.at((a % columns) * item.patternwidth + x,
                                    (a / columns) * item.patternheight + y);
            uint32_t pb = pixels.at((b % columns) * item.patternwidth + x,
                                    (b / columns) * item.patternheight + y);
            if (pa != pb) return false;
        }
    return true;
}

class TileSet : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }

    void SetUp() override {
        try {
            list = std::make_unique<dxg::List>(dxg::List::load(GetParam()));
        } catch (const std::exception& e) {
            // A fatal failure in SetUp makes googletest skip the test body, so no test
            // dereferences a null list.
            FAIL() << e.what();
        }
    }
    const dxg::Item& item(int code) const { return list->item(size_t(code)); }
    Pixels pixels(int code) const {
        Pixels p = decode(item(code));
        // Not fatal, because ASSERT cannot be used in a function that returns a value; the caller
        // still receives the empty picture.
        EXPECT_EQ(p.width, item(code).width) << "item " << code << " does not decode";
        return p;
    }

    std::unique_ptr<dxg::List> list;
};

TEST_P(TileSet, HasItemsZeroToEightyOneWithNames) {
    // Fatal, since the loop below indexes up to 81.
    ASSERT_EQ(list->size(), 82u);
    std::set<std::string> names;
    for (int code = 0; code <= 81; ++code) {
        EXPECT_EQ(item(code).kind, dxg::ItemKind::Image) << code;
        EXPECT_FALSE(item(code).name.empty()) << code;
        EXPECT_TRUE(names.insert(item(code).name).second) << "name repeated: " << item(code).name;
    }
}

TEST_P(TileSet, BackgroundIsAnOpaqueScreen) {
    const dxg::Item& background = item(0);
    EXPECT_EQ(background.width, 640);
    EXPECT_EQ(background.height, 480);
    EXPECT_EQ(background.patterncount(), 1);
    EXPECT_EQ(background.transparency, dxg::Transparency::None);
    Pixels p = pixels(0);
    // Without this a picture that failed to decode would leave the loop nothing to check.
    ASSERT_EQ(p.width, 640);
    for (uint32_t px : p.argb)
        ASSERT_EQ(px >> 24, 0xFFu);
}

// The two sizes together fix the pattern count: 280 x 80 with 40 x 40 patterns gives 7 * 2 = 14,
// and 440 x 120 with 40 x 120 patterns gives 11.
struct Shape {
    int code;
    int width, height;               // whole picture
    int patternwidth, patternheight; // one pattern
};

// The sizes the drawing, the loader and the editor's stamp rely on.
const Shape shapes[] = {
    {7, 200, 40, 40, 40},    {8, 200, 40, 40, 40},      {9, 360, 40, 40, 40},
    {10, 360, 40, 40, 40},   {12, 360, 40, 40, 40},     {20, 360, 40, 40, 40},
    {19, 40, 40, 40, 40},    {21, 40, 40, 40, 40},      {22, 40, 40, 40, 40},
    {29, 80, 40, 40, 40},    {31, 40, 80, 40, 40},      {30, 280, 80, 40, 40},
    {37, 280, 80, 40, 40},   {36, 280, 40, 40, 40},     {40, 240, 120, 40, 40},
    {38, 320, 40, 40, 40},   {39, 40, 40, 40, 40},      {49, 160, 40, 40, 40},
    {50, 160, 40, 40, 40},   {51, 160, 40, 40, 40},     {52, 160, 40, 40, 40},
    {63, 40, 120, 40, 120},  {65, 320, 40, 40, 40},     {66, 440, 120, 40, 120},
    {67, 440, 120, 40, 120}, {68, 1200, 120, 120, 120}, {11, 40, 40, 40, 40},
    {15, 40, 40, 40, 40},
};

TEST_P(TileSet, PicturesHaveThePatternsTheCodeUses) {
    for (const Shape& s : shapes) {
        const dxg::Item& it = item(s.code);
        EXPECT_EQ(it.width, s.width) << "code " << s.code;
        EXPECT_EQ(it.height, s.height) << "code " << s.code;
        EXPECT_EQ(it.patternwidth, s.patternwidth) << "code " << s.code;
        EXPECT_EQ(it.patternheight, s.patternheight) << "code " << s.code;
    }
    for (int code = 70; code <= 81; ++code) {
        EXPECT_EQ(item(code).patterncount(), 20) << code;
        EXPECT_EQ(item(code).patternwidth, 40) << code;
        EXPECT_EQ(item(code).patternheight, 40) << code;
    }
    for (int code = 1; code <= 6; ++code)
        EXPECT_EQ(item(code).patterncount(), 1) << code;
}

TEST_P(TileSet, TilesAreColourKeyedWithoutHalfTransparentPixels) {
    // Starts at 1 because item 0, the background, must have no transparency at all.
    for (int code = 1; code <= 81; ++code) {
        ASSERT_EQ(item(code).transparency, dxg::Transparency::Key) << code;
        Pixels p = pixels(code);
        for (uint32_t px : p.argb) {
            uint32_t alpha = px >> 24;
            // With only these two values, the threshold of 128 in drawn() separates visible from
            // invisible pixels without doubtful cases.
            ASSERT_TRUE(alpha == 0 || alpha == 255) << "code " << code << " alpha " << alpha;
        }
    }
}

TEST_P(TileSet, OccupiedAndEmptyAreFullyTransparent) {
    for (int code : {11, 15}) {
        Pixels p = pixels(code);
        ASSERT_FALSE(p.argb.empty());
        for (uint32_t px : p.argb)
            ASSERT_LT(px >> 24, 128u) << "code " << code;
    }
}

// Objects in transit, creatures and placed bombs are drawn at their own position, ignoring skip;
// and the loader overrides skip for pictures 168 pixels wide or high.
TEST_P(TileSet, SkipValuesAgreeWithHowEachItemIsDrawn) {
    for (int code : {9, 10, 12, 19, 20, 21, 22, 38, 39}) {
        EXPECT_EQ(item(code).skipwidth, 0) << code;
        EXPECT_EQ(item(code).skipheight, 0) << code;
    }
    for (int code = 1; code <= 81; ++code) {
        const dxg::Item& it = item(code);
        // The pairing is crosswise: the width decides the vertical skip, and the height below
        // decides the horizontal one.
        if (it.width == 168) {
            EXPECT_EQ(it.skipheight, 6) << code;
        }
        if (it.height == 168) {
            EXPECT_EQ(it.skipwidth, 13) << code;
        }
        // Skip moves a picture up and left; it must still cover its own cell.
        EXPECT_GE(it.skipwidth, 0) << code;
        EXPECT_GE(it.skipheight, 0) << code;
        // A pattern 40 wide therefore allows no skip, while one 120 wide allows up to 80.
        EXPECT_GE(it.patternwidth - it.skipwidth, 40) << code;
        EXPECT_GE(it.patternheight - it.skipheight, 40) << code;
    }
}

TEST_P(TileSet, EveryPaletteCodeShowsSomething) {
    for (int code = 12; code <= 68; ++code) {
        // Item 15 must be fully transparent, as tested above, so it could never pass here.
        if (code == 15) continue;
        Pixels p = pixels(code);
        ASSERT_FALSE(p.argb.empty()) << code;
        // Pattern 0 is what the editor's palette shows, within the 40 x 40 square.
        const dxg::Item& it = item(code);
        int sx = it.skipwidth, sy = it.skipheight;
        // More than 200 of the 1600 pixels must be visible. The window starts at the skip offset
        // and stays inside the pattern as long as the skip rules tested above hold.
        EXPECT_GT(drawn(it, p, 0, sx, sy, sx + 40, sy + 40), 40 * 40 / 8) << "code " << code;
    }
}

TEST_P(TileSet, AnimationsMoveFromPatternToPattern) {
    for (int code : {7, 8, 9, 10, 12, 20, 38, 49, 50, 51, 52, 65, 66, 67, 68, 70, 75, 81}) {
        const dxg::Item& it = item(code);
        Pixels p = pixels(code);
        ASSERT_FALSE(p.argb.empty()) << code;
        // Only neighbours are compared, not the last pattern with the first: 5 patterns give 4
        // comparisons.
        for (int n = 1; n < it.patterncount(); ++n)
            EXPECT_FALSE(samepattern(it, p, n - 1, n))
                << "code " << code << " patterns " << n - 1 << " and " << n;
    }
}

TEST_P(TileSet, RollingLeftStartsFromTheRestingPicture) {
    // A ball or infotron changes picture when it starts to roll left; the first frame must match.
    for (auto [left, right] : {std::pair{9, 12}, std::pair{10, 20}}) {
        Pixels a = pixels(left), b = pixels(right);
        ASSERT_FALSE(a.argb.empty());
        ASSERT_FALSE(b.argb.empty());
        // Pattern 0 starts at the picture's origin, so no pattern offset is needed even though the
        // two pictures may differ in size.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(a.at(x, y), b.at(x, y)) << "codes " << left << " and " << right;
    }
}

TEST_P(TileSet, CircuitsAreEatenFromTheSideThePlayerComesFrom) {
    // 70 + 4 * (kind - 1) + direction; direction 0 right, 1 left, 2 up, 3 down.
    for (int kind = 1; kind <= 3; ++kind) {
        for (int dir = 0; dir < 4; ++dir) {
            // Kind 2 with direction 3 gives 70 + 4 + 3 = 77; the loops cover 70 to 81 exactly
            // once.
            int code = 70 + 4 * (kind - 1) + dir;
            const dxg::Item& it = item(code);
            Pixels p = pixels(code);
            ASSERT_FALSE(p.argb.empty()) << code;
            // Visible pixels must strictly fall from pattern 0 to 10 and from 10 to 19, the last
            // of the 20.
            EXPECT_GT(drawn(it, p, 0), drawn(it, p, 10)) << code;
            EXPECT_GT(drawn(it, p, 10), drawn(it, p, 19)) << code;
            // Halfway, the half the player enters from is mostly gone.
            int left = drawn(it, p, 10, 0, 0, 20, 40), right = drawn(it, p, 10, 20, 0, 40, 40);
            int top = drawn(it, p, 10, 0, 0, 40, 20), bottom = drawn(it, p, 10, 0, 20, 40, 40);
            // The side entered is opposite to the movement: moving right enters from the left,
            // moving up from the bottom.
            int entered = dir == 0 ? left : dir == 1 ? right : dir == 2 ? bottom : top;
            int far = dir == 0 ? right : dir == 1 ? left : dir == 2 ? top : bottom;
            // Less than a quarter of the far half may remain, so 400 pixels there allow at most 99
            // here. The strict comparison also fails if both halves are empty.
            EXPECT_LT(entered * 4, far) << "code " << code;
        }
    }
}

TEST_P(TileSet, PhasedCellLooksOpenOnlyWhenPassable) {
    // It is passable when its phase exceeds 6 and deadly from 2 to 6: the beam shows then.
    const dxg::Item& it = item(65);
    Pixels p = pixels(65);
    ASSERT_FALSE(p.argb.empty());
    // The window is 16 x 30, or 480 pixels. Taking the fuller of patterns 6 and 7 makes each beam
    // pattern exceed both by more than 200, which is possible only if open is at most 279.
    int open = std::max(drawn(it, p, 6, 12, 0, 28, 30), drawn(it, p, 7, 12, 0, 28, 30));
    for (int n = 2; n <= 5; ++n)
        EXPECT_GT(drawn(it, p, n, 12, 0, 28, 30), open + 200) << n;
}

INSTANTIATE_TEST_SUITE_P(Sets, TileSet, ::testing::ValuesIn(kSets), [](const auto& info) {
    std::string name = info.param;
    // Googletest allows only letters, digits and underscores in these names, so the extension is
    // cut: "forest.dxg" becomes "forest".
    return name.substr(0, name.find('.'));
});

TEST(TileSets, EachSetHasItsOwnLook) {
    std::vector<std::vector<uint8_t>> backgrounds, walls;
    for (const char* set : kSets) {
        dxg::List list = dxg::List::load(set);
        backgrounds.push_back(list.item(0).payload);
        walls.push_back(list.item(32).payload);
    }
    // Visits each unordered pair once, 6 for four sets. Both vectors were filled in the order of
    // kSets, so an index also names the set.
    for (size_t a = 0; a < backgrounds.size(); ++a)
        for (size_t b = a + 1; b < backgrounds.size(); ++b) {
            // Compares the stored payload bytes, not decoded pixels.
            EXPECT_NE(backgrounds[a], backgrounds[b]) << kSets[a] << " " << kSets[b];
            EXPECT_NE(walls[a], walls[b]) << kSets[a] << " " << kSets[b];
        }
}

} // namespace
