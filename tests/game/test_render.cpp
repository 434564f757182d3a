// Play-field drawing checked pixel by pixel with a graphics set of flat, distinct colours.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/core/camera.h"
#include "game/core/game.h"
#include "game/core/sim.h"
#include "game/core/textmap.h"
#include "game/platform/image_list.h"
#include "game/platform/surface.h"
#include "game/render/playfield.h"

namespace {

// Colours that survive the surface's RGB565 storage; tiles and pictures differ in blue.
uint32_t tilecolour(int code, int pattern) {
    // Each code owns 24 consecutive numbers, more than the 20 patterns a tile has at most here, so
    // no two tiles share a colour. The scheme holds 32 * 64 = 2048 numbers and the highest used is
    // 81 * 24 + 19 = 1963. Example: code 70, pattern 15 is 1695, giving red 31 * 8, green 52 * 4
    // and blue 0x40.
    const int n = code * 24 + pattern;
    return ((n % 32) * 8) << 16 | (((n / 32) % 64) * 4) << 8 | 0x40;
}
// Same numbering as tilecolour but with blue 0xC0, so a picture can't be mistaken for a tile.
// Items 41 to 45 are ids made up in SetUp for the pictures that have names instead of numbers.
uint32_t piccolour(int item, int pattern = 0) {
    const int n = item * 24 + pattern;
    return ((n % 32) * 8) << 16 | (((n / 32) % 64) * 4) << 8 | 0xC0;
}
// Its blue, 0x10, differs from that of tiles and pictures, so bare background is recognisable too.
constexpr uint32_t kBackground = 0x102010;

// One item of `patterns` flat patterns side by side; colour 0 makes a fully transparent item.
void additem(ImageList& list, const std::string& name, int patterns, int w, int h,
             uint32_t (*colour)(int, int), int id, bool transparent = false) {
    // The patterns form one wide row-major image, so x / w tells which pattern a pixel belongs to.
    // Opaque pixels need the 0xFF alpha; a transparent item is left at zero throughout.
    std::vector<uint32_t> argb(static_cast<size_t>(patterns) * w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < patterns * w; ++x)
            argb[static_cast<size_t>(y) * patterns * w + x] =
                transparent ? 0 : 0xFF000000u | colour(id, x / w);
    list.additem(name, patterns * w, h, w, h, 0, 0,
                 transparent ? Transparency::Key : Transparency::None, argb.data());
}

uint32_t background(int, int) {
    return kBackground;
}

// Draws the play field without the shell: SetUp builds the two image lists, load turns a text map
// into a running level, and draw renders it to a surface whose pixels the tests read back. A cell
// is 40 pixels, and playable cells count from 1 because the level's border ring takes row and
// column 0.
class Render : public testing::Test {
  protected:
    void SetUp() override {
        additem(patratele, "background", 1, 640, 480, background, 0);
        for (int code = 1; code <= 81; ++code) {
            int patterns = 1;
            // Animated tiles need several patterns, or a wrong frame number could not be seen. The
            // counts here are the ones the pattern checks in the tests rely on.
            if (code >= 49 && code <= 52) patterns = 4;
            if (code == 12 || code == 38) patterns = 8;
            if (code == 29) patterns = 2;
            if (code >= 70) patterns = 20;
            // These two must be see-through, so that pieces drawn from the lists, or the
            // background, show in their cells.
            const bool clear = code == cell::Occupied || code == cell::Empty;
            additem(patratele, "t" + std::to_string(code), patterns, 40, 40, tilecolour, code,
                    clear);
        }
        // Digits 29 to 38 get widths 10 to 19, all different, so a counter that advances by the
        // wrong width puts the next digit in the wrong place. The function layout repeats these
        // widths and must change with them.
        for (int item = 0; item <= 40; ++item) {
            int w = 4, h = 4;
            if (item == 24 || item == 25 || item == 26 || item == 28) w = 30, h = 20;
            if (item >= 29 && item <= 38) w = 10 + (item - 29), h = 12;
            if (item == 39) w = 8, h = 12;
            if (item == 40) w = 6, h = 12;
            additem(perslist, "p" + std::to_string(item), 1, w, h, piccolour, item);
        }
        additem(perslist, "fondlm", 1, 160, 160, piccolour, 41);
        additem(perslist, "explozie", 11, 40, 40, piccolour, 42);
        additem(perslist, "status", 1, 640, 79, piccolour, 43);
        additem(perslist, "pause", 1, 124, 48, piccolour, 44);
        additem(perslist, "divaz", 1, 40, 40, piccolour, 45);
        // The game keeps plain pointers to these fixture members, which therefore have to stay in
        // place while it draws.
        g->effects = &fx;
        g->tiles = &patratele;
        initanimationtables(g->tables, 300);
    }

    void load(const std::string& map) {
        auto record = std::make_unique<LevelRecord>();
        parsetextmap(map, *record);
        // Set before setuplevel, so that the level's graphics name already equals the last one
        // used when setup runs.
        g->play.lastgraphicsfile = record->graphicsfile;
        setuplevel(*g, *record);
        // Dividing the pixel position by 40 recovers the start cell: 60 / 40 gives 1. Placing the
        // player again also sets the sprite and camera.
        placeplayer(g->play.pixelx / 40, g->play.pixely / 40);
    }
    // The player at rest in a cell, with the camera its move would set.
    void placeplayer(int32_t c, int32_t r) {
        // The player's position is the centre of its cell and the sprite's is the top left corner,
        // 20 less. Cell 2 gives centre 100 and sprite 80. The camera comes last, since it is
        // computed from the new position.
        PlayState& p = g->play;
        p.playerx = p.pixelx = 40 * c + 20;
        p.playery = p.pixely = 40 * r + 20;
        p.sprite.x = p.playerx - 20;
        p.sprite.y = p.playery - 20;
        const ViewOffset v = viewoffset(p.level.width, p.level.height, p.playerx, p.playery);
        p.worldx = v.x;
        p.worldy = v.y;
    }
    // With the default of 0 ms no animation advances, so a test that only looks at positions sees
    // the phases it set.
    void draw(int32_t elapsed = 0) { drawplayfield(*g, surface, perslist, patratele, elapsed); }
    // Takes column first, like the map coordinates in the tests, while the array is indexed by row
    // first.
    tcell& at(int32_t c, int32_t r) { return g->play.level.cells[r][c]; }
    // The stored RGB565 colour with its low bits cleared, as the test colours are made.
    uint32_t px(int x, int y) const { return surface.pixel(x, y) & 0xF8FCF8; }

    class Quiet : public Effects {
        void playsound(const char*) override {}
        void stopsound(const char*) override {}
        void showmessage(int) override {}
        bool messageshown(int) const override { return false; }
    } fx;
    std::unique_ptr<Game> g = std::make_unique<Game>();
    ImageList perslist, patratele;
    Surface surface;
};

std::string filled(int w, int h, char fill) {
    // The player's mark takes the first cell, so the first row needs only w - 1 fill characters.
    std::string map = "map:\n@" + std::string(w - 1, fill) + "\n";
    for (int r = 1; r < h; ++r)
        map += std::string(w, fill) + "\n";
    return map;
}

// On a large level the player's centre is held at screen (280, 200): x 700 gives 280 - 700 = -420.
// The offset stops at 0 on one side. On the other it stops at 640 - 42 * 40 = -1040 across, ring
// included, and at 400 - 41 * 40 = -1240 down, where the last row meets the panel.
TEST(ViewOffset, ScrollsLargeLevelsAndCentresSmallOnes) {
    const struct {
        int32_t w, h;
        double x, y, cx, cy;
    } cases[] = {
        {40, 40, 100, 100, 0, 0},
        {40, 40, 1580, 1580, -1040, -1240},
        {40, 40, 700, 600, -420, -400},
        {40, 40, 280, 200, 0, 0},
        {40, 40, 281, 201, -1, -1},
        {40, 40, 1320, 1440, -1040, -1240},
        {40, 40, 1319.5, 1439.5, -1039.5, -1239.5},
        {6, 6, 100, 100, 160, 80},
        {14, 10, 500, 300, 0, -40},
        {10, 8, 100, 100, 80, 40},
        {13, 9, 100, 100, 20, 0}, // odd: same as the sprites; the last row ends at the panel
        {6, 10, 100, 100, 160, -40},
        {6, 10, 100, 380, 160, -40},
        {6, 7, 100, 100, 160, 60},
        {15, 11, 100, 100, 0, 0},
    };
    // Small levels ignore the player's position. Six columns and the ring take 320 pixels, so x is
    // (640 - 320) / 2 = 160. Ten rows would centre at 0, but the last row must end at y 400, so y
    // is 400 - 11 * 40 = -40.
    for (const auto& c : cases) {
        const ViewOffset v = viewoffset(c.w, c.h, c.x, c.y);
        EXPECT_EQ(v.x, c.cx) << c.w << "x" << c.h << " at " << c.x;
        EXPECT_EQ(v.y, c.cy) << c.w << "x" << c.h << " at " << c.y;
    }
}

TEST_F(Render, LargeLevelScrollsWithThePlayer) {
    load(filled(40, 40, ':'));
    placeplayer(2, 2);
    draw();
    // At cell (2, 2) the offset is (0, 0), so level and screen coordinates agree: the ring fills
    // the first 40 pixels and the cells start at 40.
    EXPECT_EQ(px(0, 0), tilecolour(1, 0));
    EXPECT_EQ(px(39, 39), tilecolour(1, 0));
    EXPECT_EQ(px(45, 5), tilecolour(3, 0));
    EXPECT_EQ(px(125, 45), tilecolour(16, 0));
    EXPECT_EQ(px(85, 85), piccolour(45)); // the player's sprite at its cell

    placeplayer(39, 39);
    draw();
    // Here the offset is (-1040, -1240). The ring's right column starts at 41 * 40 - 1040 = 600,
    // and the player's cell 39 at (520, 320).
    EXPECT_EQ(px(600, 0), tilecolour(4, 0));
    EXPECT_EQ(px(639, 399), tilecolour(4, 0));
    EXPECT_EQ(px(599, 399), tilecolour(16, 0));
    EXPECT_EQ(px(605, 400), tilecolour(6, 0)); // the ring's bottom row, under the panel
    EXPECT_EQ(px(605, 401), piccolour(43));
    EXPECT_EQ(px(525, 325), piccolour(45));
}

TEST_F(Render, SmallLevelIsCentredWithMargins) {
    load(filled(6, 6, ':'));
    draw();
    // The four outer corners of the ring: 8 by 8 cells make a 320 pixel square from (160, 80) to
    // (479, 399).
    EXPECT_EQ(px(160, 80), tilecolour(1, 0));
    EXPECT_EQ(px(479, 80), tilecolour(2, 0));
    EXPECT_EQ(px(160, 399), tilecolour(5, 0));
    EXPECT_EQ(px(479, 399), tilecolour(6, 0));
    EXPECT_EQ(px(205, 125), piccolour(45)); // the player at (1, 1)
    // "fondlm" at y = -80 and 400 (x 0, 160, 320, 480) and at x = 0 and 480 (y 0, 160, 320).
    for (const auto& p : {std::pair{10, 10},
                          {300, 79},
                          {630, 79},
                          {159, 300},
                          {480, 470 - 70},
                          {200, 400},
                          {630, 200}})
        EXPECT_EQ(px(p.first, p.second), piccolour(41)) << p.first << "," << p.second;
}

TEST_F(Render, OddSmallLevelKeepsTilesAndSpritesTogether) {
    load(filled(13, 9, ':'));
    placeplayer(3, 4);
    draw();
    // Tiles and sprite share the offset (20, 0): the sprite covers exactly its cell.
    EXPECT_EQ(px(20, 0), tilecolour(1, 0));
    // The sprite's first and last pixels; one pixel further right the tile must show again.
    EXPECT_EQ(px(20 + 120, 160), piccolour(45));
    EXPECT_EQ(px(20 + 159, 199), piccolour(45));
    EXPECT_EQ(px(20 + 160, 199), tilecolour(16, 0));
    EXPECT_EQ(px(19, 100), piccolour(41)); // the left margin ends where the ring begins
}

TEST_F(Render, TheLastRowOfALevelOf9Or10RowsShowsAboveThePanel) {
    // The offsets differ by one cell, 0 for 9 rows and -40 for 10, which puts the last row at y
    // 360 in both cases.
    for (int rows : {9, 10}) {
        SCOPED_TRACE(rows);
        load(filled(6, rows, ':'));
        placeplayer(2, rows); // on the last row
        draw();
        // The last row spans y 360 to 399, right above the panel; the player is in it.
        EXPECT_EQ(px(245, 360), piccolour(45));
        EXPECT_EQ(px(279, 399), piccolour(45));
        EXPECT_EQ(px(205, 380), tilecolour(16, 0));
        EXPECT_EQ(px(205, 401), piccolour(43)); // the panel
        EXPECT_EQ(px(205, 359), tilecolour(16, 0));
        // The first row stays in view: it starts at y 0 (10 rows) or 40 (9 rows, under the ring).
        EXPECT_EQ(px(245, 400 - 40 * rows), tilecolour(16, 0));
        EXPECT_EQ(px(100, 200), piccolour(41));
    }
}

TEST_F(Render, EatingAnimationEndsWhenItsPhasePassesTwenty) {
    load("legend: e = 70\nmap:\n@e\n");
    // A fixed starting phase makes the sums below exact: 100 ms add 15 frames, 33 ms add 4.95 and
    // 1 ms adds 0.15.
    at(2, 1).phase = 0;
    const int x = 240 + 80 + 5, y = 180 + 40 + 5; // the cell (2, 1) of a 2 x 1 level
    draw(100);                                    // 150 frames per second at speed 300
    EXPECT_EQ(at(2, 1).code, 70);
    EXPECT_EQ(px(x, y), tilecolour(70, 15));
    draw(33); // 19.95
    EXPECT_EQ(at(2, 1).code, 70);
    // The pattern is the whole part of the phase, so 19.95 still shows the last one, 19.
    EXPECT_EQ(px(x, y), tilecolour(70, 19));
    draw(1); // 20.1: over, drawn empty
    EXPECT_EQ(at(2, 1).code, 15);
    EXPECT_EQ(at(2, 1).phase, 0);
    EXPECT_EQ(px(x, y), kBackground);
}

TEST_F(Render, LoopsAndPatternsStayInRange) {
    load("legend: Q = 500\nlegend: H = 29/100/5\nmap:\n@>QH\n");
    at(2, 1).phase = 3.9;
    // The wrap takes off 4 once per draw and is not repeated, so after a long frame the phase can
    // stay above the pattern count.
    draw(1000); // +10 frames: 13.9, one wrap leaves 9.9
    EXPECT_NEAR(at(2, 1).phase, 9.9, 1e-9);
    const int y = 200 - 20 + 40 + 5;
    const int x0 = 280 - 80 + 5;
    // The drawn pattern is therefore reduced separately: phase 9.9 gives 9, and 9 modulo 4 is 1.
    EXPECT_EQ(px(x0 + 80, y), tilecolour(49, 1));
    EXPECT_EQ(px(x0 + 120, y), kBackground); // code 500: no item, nothing drawn
    EXPECT_EQ(px(x0 + 160, y), tilecolour(29, 1));
    draw(10); // 10.0 -> 6.0
    EXPECT_NEAR(at(2, 1).phase, 6.0, 1e-9);
}

TEST_F(Render, LayersAroundThePlayer) {
    // A seen value of 0 stands for the player's sprite; it can't clash with a tile colour, whose
    // blue is never 0. Layers 100 and 101 lie below the player and 102 covers it.
    const struct {
        int32_t layer;
        uint32_t seen;
    } cases[] = {{100, 0}, {101, 0}, {102, tilecolour(32, 0)}};
    for (const auto& c : cases) {
        // Loading again for each case gives a fresh level, so the previous layer leaves no trace.
        load("map:\n@.\n");
        at(1, 1).code = 32;
        at(1, 1).layer = c.layer;
        draw();
        EXPECT_EQ(px(240 + 45, 180 + 45), c.seen ? c.seen : piccolour(45)) << c.layer;
    }
}

TEST_F(Render, PiecesFromTheListsShowThroughHeldCells) {
    load("map:\n@...\n....\n");
    PlayState& p = g->play;
    // Code 11 is see-through and 32 is opaque. The same piece is placed behind both, so only the
    // first may show it.
    at(2, 1).code = 11;
    at(3, 1).code = 32;
    p.fallcount = 2;
    p.falling[1] = tfalling{};
    p.falling[1].code = 12;
    p.falling[1].x = 80.7;
    p.falling[1].y = 40;
    p.falling[1].phase = 5.5;
    // The piece's own count of 4 decides the wrap: phase 5.5 gives 5 modulo 4 = 1. The tile has 8
    // patterns, so using the tile's count would show pattern 5 instead.
    p.falling[1].patterns = 4;
    p.falling[2] = p.falling[1];
    p.falling[2].x = 120; // under an opaque wall
    p.level.objectcount = 1;
    p.level.objects[1].code = 38;
    p.level.objects[1].frame = 3;
    p.level.objects[1].x = 40;
    p.level.objects[1].y = 80;
    p.bombcount = 1;
    // Bombs are stored by cell, not by pixel: column 4, row 2 is drawn at (160, 80) in the level.
    p.bomblist[1] = PlacedBomb{4, 2, 0};
    draw();
    const int cx = 280 - 80, cy = 200 - 40;
    EXPECT_EQ(px(cx + 80 + 5, cy + 45), tilecolour(12, 1));
    EXPECT_EQ(px(cx + 120 + 5, cy + 45), tilecolour(32, 0));
    EXPECT_EQ(px(cx + 40 + 5, cy + 85), tilecolour(38, 3));
    EXPECT_EQ(px(cx + 160 + 5, cy + 85), tilecolour(19, 0));
}

TEST_F(Render, FarPositionsDrawNothingAndStayInRange) {
    load("map:\n@...\n....\n");
    draw();
    // The pitch is in bytes and a pixel takes two, so half the pitch times the height is the
    // number of pixels to copy.
    const std::vector<uint16_t> plain(surface.pixels(),
                                      surface.pixels() + surface.pitch() / 2 * surface.height());
    PlayState& p = g->play;
    // The last three can't be converted to a 32-bit integer at all, which C++ leaves undefined.
    // The second fits, but adding a view offset such as 200 afterwards would overflow. Positions
    // have to be rejected before either step.
    const double far[] = {-2147483648.0, 2147483647.0, 1e300, -1e300, std::nan("")};
    for (double v : far) {
        p.fallcount = 1;
        p.falling[1] = tfalling{};
        p.falling[1].code = 12;
        p.falling[1].patterns = 1;
        p.falling[1].x = p.falling[1].y = v;
        p.level.objectcount = 1;
        p.level.objects[1].code = 38;
        p.level.objects[1].x = p.level.objects[1].y = v;
        p.sprite.x = p.sprite.y = v;
        draw();
        const std::vector<uint16_t> now(surface.pixels(),
                                        surface.pixels() + surface.pitch() / 2 * surface.height());
        // Only the player's own picture is missing: it sits at the start cell in the plain frame.
        int differing = 0;
        for (size_t k = 0; k < now.size(); ++k)
            differing += now[k] != plain[k];
        // Exactly one sprite's area may differ. A larger count means that a far piece was drawn
        // somewhere, a smaller one that the player still shows.
        EXPECT_EQ(differing, 40 * 40) << v;
    }
}

TEST_F(Render, ExplosionsPanelAndPause) {
    load(filled(6, 6, ':'));
    PlayState& p = g->play;
    p.explosioncount = 1;
    p.explosionlist[1] = Explosion{80, 80, 3, 3, 3.5};
    draw();
    // The explosion's position is in level pixels, so the view offset (160, 80) is added to it.
    EXPECT_EQ(px(160 + 80 + 5, 80 + 80 + 5), piccolour(42, 3));
    EXPECT_EQ(px(300, 405), piccolour(43));
    EXPECT_NE(px(260, 218), piccolour(44));
    p.paused = true;
    draw();
    EXPECT_EQ(px(260, 218), piccolour(44));
    // The 124 by 48 picture is centred on the whole 640 by 480 screen, panel included, so it
    // starts at (258, 216).
    EXPECT_EQ(px(258 + 123, 216 + 47), piccolour(44));
}

// The x of each image placed after a counter's icon, from the start and the items' widths.
std::vector<std::pair<int, int>> layout(int x, const std::vector<int>& items) {
    // Each item starts where the one before it ends. From 540, items 30, 31 and 40 are 11, 12 and
    // 6 wide, so the next one starts at 569.
    std::vector<std::pair<int, int>> placed;
    for (int item : items) {
        placed.push_back({item, x});
        x += item == 39 ? 8 : item == 40 ? 6 : 10 + (item - 29);
    }
    return placed;
}

TEST_F(Render, Counters) {
    const struct {
        // The cases cover three digits on either side of the separator and padding to two digits:
        // 5 of 0 reads 05 and 00.
        int32_t got, needed;
        std::vector<int> digits; // before and after the separator
    } cases[] = {
        {100, 5, {1, 0, 0, -1, 0, 5}},
        {99, 100, {9, 9, -1, 1, 0, 0}},
        {5, 0, {0, 5, -1, 0, 0}},
    };
    load(filled(6, 6, ':'));
    PlayState& p = g->play;
    for (const auto& c : cases) {
        p.infotronsgot = c.got;
        p.infotronsneeded = c.needed;
        p.bombsheld = 7;
        p.levtime = 754321; // 12:34
        p.lives = 3;
        draw();
        std::vector<int> items;
        // A digit d is item 29 + d, and -1 stands for the separator, item 39.
        for (int d : c.digits)
            items.push_back(d < 0 ? 39 : 29 + d);
        for (const auto& [item, x] : layout(540, items))
            EXPECT_EQ(px(x + 1, 420), piccolour(item))
                << "infotrons " << c.got << ": item " << item;
        EXPECT_EQ(px(501, 421), piccolour(25));
    }
    // Seven bombs are padded to 07, which is items 29 and 36.
    for (const auto& [item, x] : layout(55, {29, 36}))
        EXPECT_EQ(px(x + 1, 442), piccolour(item));
    EXPECT_EQ(px(21, 443), piccolour(28));
    // Time: digits one pixel up, the separator three.
    const auto time = layout(540, {30, 31, 40, 32, 33});
    for (const auto& [item, x] : time)
        EXPECT_EQ(px(x + 1, item == 40 ? 447 : 449), piccolour(item));
    EXPECT_EQ(px(506, 451), piccolour(24));
    // One icon per life, 35 pixels apart. The check after the loop makes sure that a fourth is not
    // drawn.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(px(175 + 35 * k + 1, 455), piccolour(26)) << k;
    EXPECT_NE(px(175 + 35 * 3 + 1, 455), piccolour(26));
}

} // namespace
