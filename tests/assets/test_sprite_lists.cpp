// The picture lists "quillnest.dxg", "meniu.dxg" and "Editor.dxg": every picture the programs look
// up, with the size, pattern count and transparency the screens' drawing and clicking rely on.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shared/dxg.h"

namespace {

using T = dxg::Transparency;

struct Expected {
    const char* list;
    const char* name;
    int patternwidth;
    int patternheight;
    int patterns;
    T transparency;
};

// Sizes follow from where the screens draw each picture and where they test clicks.
const Expected kPictures[] = {
    // Characters: 40 x 40, idle animations of 4, walking of 2.
    {"quillnest.dxg", "ball", 40, 40, 4, T::Alpha},
    {"quillnest.dxg", "ballsus", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "balljos", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "balls", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "balld", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "ballid", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "ballis", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "ballmort", 40, 40, 1, T::Alpha},
    {"quillnest.dxg", "divaz", 40, 40, 4, T::Alpha},
    {"quillnest.dxg", "eddiesus", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "eddiejos", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "eddies", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "eddied", 40, 40, 2, T::Alpha},
    {"quillnest.dxg", "eddiemort", 40, 40, 1, T::Alpha},
    // Play screen: the explosion covers the 3 x 3 square for 11 steps of 50 ms.
    {"quillnest.dxg", "explozie", 120, 120, 11, T::Alpha},
    {"quillnest.dxg", "status", 640, 79, 1, T::None},
    {"quillnest.dxg", "fondlm", 160, 160, 1, T::None},
    {"quillnest.dxg", "pause", 124, 48, 1, T::Alpha},
    {"quillnest.dxg", "mesajfond", 500, 21, 1, T::Alpha},
    {"quillnest.dxg", "youmadeit", 228, 134, 1, T::Alpha},
    {"quillnest.dxg", "killed", 228, 134, 1, T::Alpha},
    {"quillnest.dxg", "aborted", 228, 134, 1, T::Alpha},
    {"quillnest.dxg", "terminat", 640, 480, 1, T::None},
    {"quillnest.dxg", "termina", 390, 270, 1, T::Alpha},
    // Menus.
    {"meniu.dxg", "vantreo", 640, 480, 1, T::None},
    {"meniu.dxg", "background", 640, 480, 1, T::None},
    {"meniu.dxg", "m2", 400, 150, 1, T::Alpha},
    {"meniu.dxg", "sm", 400, 150, 1, T::Alpha},
    {"meniu.dxg", "bomba", 160, 200, 1, T::Alpha},
    {"meniu.dxg", "sg", 200, 40, 1, T::Alpha},
    {"meniu.dxg", "in", 200, 40, 1, T::Alpha},
    {"meniu.dxg", "cr", 200, 40, 1, T::Alpha},
    {"meniu.dxg", "exit", 200, 40, 1, T::Alpha},
    {"meniu.dxg", "mouse", 20, 26, 1, T::Alpha},
    {"meniu.dxg", "informatii", 640, 480, 1, T::None},
    {"meniu.dxg", "informatii2", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "credits", 390, 1640, 1, T::Alpha},
    {"meniu.dxg", "c", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "c1", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "c2", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "c3", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "c4", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "c5", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "c6", 640, 480, 1, T::Alpha},
    {"meniu.dxg", "updown", 77, 57, 1, T::Alpha},
    {"meniu.dxg", "p1", 120, 32, 1, T::Alpha},
    {"meniu.dxg", "p2", 120, 32, 1, T::Alpha},
    {"meniu.dxg", "p3", 120, 32, 1, T::Alpha},
    {"meniu.dxg", "p4", 120, 32, 1, T::Alpha},
    {"meniu.dxg", "p5", 120, 32, 1, T::Alpha},
    {"meniu.dxg", "p6", 120, 32, 1, T::Alpha},
    {"meniu.dxg", "p7", 120, 32, 1, T::Alpha},
    {"meniu.dxg", "eyn", 271, 190, 1, T::Alpha},
    {"meniu.dxg", "add", 56, 20, 1, T::Alpha},
    {"meniu.dxg", "adda", 56, 20, 1, T::Alpha},
    {"meniu.dxg", "butoane", 26, 80, 1, T::Alpha},
    {"meniu.dxg", "butoane1", 26, 80, 1, T::Alpha},
    {"meniu.dxg", "butoane2", 26, 80, 1, T::Alpha},
    {"meniu.dxg", "cal", 329, 150, 1, T::Alpha},
    {"meniu.dxg", "ex", 47, 17, 1, T::Alpha},
    {"meniu.dxg", "ex1", 47, 17, 1, T::Alpha},
    {"meniu.dxg", "ex2", 47, 17, 1, T::Alpha},
    {"meniu.dxg", "back", 61, 32, 1, T::Alpha},
    {"meniu.dxg", "backs", 61, 32, 1, T::Alpha},
    {"meniu.dxg", "ok", 71, 32, 1, T::Alpha},
    {"meniu.dxg", "oks", 71, 32, 1, T::Alpha},
    {"meniu.dxg", "cursor", 2, 19, 1, T::Alpha},
    {"meniu.dxg", "ballmeniu", 92, 100, 1, T::Alpha},
    {"meniu.dxg", "qnmeniu", 140, 100, 1, T::Alpha},
    {"meniu.dxg", "selectyourcharacter", 400, 72, 1, T::Alpha},
    // Editor: the side panel is 144 x 480 right of the 640-pixel canvas.
    {"Editor.dxg", "p", 41, 41, 1, T::Alpha},
    {"Editor.dxg", "fondtop", 144, 480, 1, T::Alpha},
    {"Editor.dxg", "mousex", 42, 42, 1, T::Alpha},
    {"Editor.dxg", "mouseup", 24, 24, 1, T::Alpha},
    {"Editor.dxg", "mousedown", 28, 24, 1, T::Alpha},
    {"Editor.dxg", "mouseleft", 24, 24, 1, T::Alpha},
    {"Editor.dxg", "mouse", 20, 26, 1, T::Alpha},
    // The about box shows its picture whole, on the dialog's own background.
    {"Editor.dxg", "about", 137, 97, 1, T::None},
};

class SpriteLists : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        IMG_Init(IMG_INIT_PNG);
        for (const char* name : {"quillnest.dxg", "meniu.dxg", "Editor.dxg"}) lists().push_back({name, dxg::List::load(name)});
    }
    static void TearDownTestSuite() { lists().clear(); }

    static const dxg::List& list(const std::string& name) {
        for (const auto& [n, l] : lists())
            if (n == name) return l;
        throw std::runtime_error("list not loaded: " + name);
    }
    static const dxg::Item& item(const std::string& listname, const std::string& name) {
        const dxg::Item* found = list(listname).findbyname(name);
        if (!found) throw std::runtime_error(listname + " has no " + name);
        return *found;
    }

private:
    static std::vector<std::pair<std::string, dxg::List>>& lists() {
        static std::vector<std::pair<std::string, dxg::List>> loaded;
        return loaded;
    }
};

// A decoded picture, 0xAARRGGBB per pixel.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
};

Pixels decode(const dxg::Item& item) {
    SDL_RWops* rw = SDL_RWFromConstMem(item.payload.data(), static_cast<int>(item.payload.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) throw std::runtime_error(item.name + ": " + IMG_GetError());
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) throw std::runtime_error(item.name + ": " + SDL_GetError());
    Pixels out;
    out.width = argb->w;
    out.height = argb->h;
    out.argb.resize(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        std::copy(row, row + argb->w, out.argb.begin() + static_cast<ptrdiff_t>(y) * argb->w);
    }
    SDL_FreeSurface(argb);
    return out;
}

// Pixels of one pattern that show at all (smoke included).
int coverage(const Pixels& px, int patternwidth, int pattern) {
    int n = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = pattern * patternwidth; x < (pattern + 1) * patternwidth; ++x)
            if (px.alpha(x, y) >= 32) ++n;
    return n;
}

TEST_F(SpriteLists, EveryPictureTheProgramsLookUpHasItsSizePatternsAndTransparency) {
    for (const Expected& e : kPictures) {
        SCOPED_TRACE(std::string(e.list) + " " + e.name);
        const dxg::Item* found = list(e.list).findbyname(e.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->kind, dxg::ItemKind::Image);
        EXPECT_EQ(found->patternwidth, e.patternwidth);
        EXPECT_EQ(found->patternheight, e.patternheight);
        EXPECT_EQ(found->patterncount(), e.patterns);
        EXPECT_EQ(found->transparency, e.transparency);
        EXPECT_EQ(found->skipwidth, 0);
        EXPECT_EQ(found->skipheight, 0);
    }
}

TEST_F(SpriteLists, StatusItemsSitAtTheIndexesTheCountersUse) {
    const dxg::List& game = list("quillnest.dxg");
    ASSERT_GE(game.size(), 41u);
    // 24 clock, 25 infotron, 26 life, 28 bomb: icons small enough for the panel's rows.
    for (size_t index : {24u, 25u, 26u, 28u}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(game.item(index).patterncount(), 1);
        EXPECT_LE(game.item(index).patternheight, 26);
        EXPECT_LE(game.item(index).patternwidth, 35);
    }
    // 29..38 the digits 0..9: one size, ten different pictures.
    const dxg::Item& zero = game.item(29);
    for (size_t index = 29; index <= 38; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(game.item(index).patternwidth, zero.patternwidth);
        EXPECT_EQ(game.item(index).patternheight, zero.patternheight);
        for (size_t other = 29; other < index; ++other) EXPECT_NE(game.item(index).payload, game.item(other).payload);
    }
    EXPECT_EQ(game.item(39).patterncount(), 1);
    EXPECT_EQ(game.item(40).patterncount(), 1);
    // The named items are not pushed onto the fixed indexes.
    EXPECT_LT(game.find("explozie"), 24);
    EXPECT_LT(game.find("status"), 24);
    EXPECT_LT(game.find("mesajfond"), 24);
}

TEST_F(SpriteLists, CountersFitThePanelAtTheirWidest) {
    const dxg::List& game = list("quillnest.dxg");
    int digitwidth = 0;
    int digitheight = 0;
    for (size_t index = 29; index <= 38; ++index) {
        digitwidth = std::max(digitwidth, game.item(index).patternwidth);
        digitheight = std::max(digitheight, game.item(index).patternheight);
    }
    // Infotrons from x 540: "100/120" at most, three digits each side of the separator.
    EXPECT_LE(540 + 6 * digitwidth + game.item(39).patternwidth, 640);
    // Time from x 540: mm:ss.
    EXPECT_LE(540 + 4 * digitwidth + game.item(40).patternwidth, 640);
    // Bombs from x 55: two digits, clear of the lives that start at 175.
    EXPECT_LE(55 + 2 * digitwidth, 175);
    // Six lives from 175, each followed by 5 pixels, clear of the counters at 500.
    EXPECT_LE(175 + 6 * (game.item(26).patternwidth + 5), 500);
    // Rows: the infotron row (digits at 419) ends above the time row (separator at 447).
    EXPECT_LE(419 + digitheight, 447);
    EXPECT_LE(420 + game.item(25).patternheight, 449);
    EXPECT_LE(449 + digitheight, 480);
    EXPECT_LE(447 + game.item(40).patternheight, 480);
    EXPECT_LE(454 + game.item(26).patternheight, 480);
    EXPECT_LE(442 + game.item(28).patternheight, 480);
}

TEST_F(SpriteLists, SlidingPicturesStartOffTheScreen) {
    struct Slide {
        const char* name;
        int startx; // where the picture starts; it must not show there
        int starty;
    };
    const Slide slides[] = {
        {"sm", -400, 20}, {"m2", 640, 20}, {"bomba", 469, -600}, {"eyn", -271, 200}, {"cal", 645, 221},
        {"ballmeniu", -92, 200}, {"qnmeniu", 640, 200}, {"selectyourcharacter", 120, 480}, {"back", 249, 480},
        {"ok", 320, 480}, {"sg", 235, 480},
    };
    for (const Slide& s : slides) {
        SCOPED_TRACE(s.name);
        const dxg::Item& it = item("meniu.dxg", s.name);
        const bool outside = s.startx + it.patternwidth <= 0 || s.startx >= 640 || s.starty + it.patternheight <= 0 ||
                             s.starty >= 480;
        EXPECT_TRUE(outside);
    }
}

TEST_F(SpriteLists, ClickableAreasAreCoveredByTheirPictures) {
    struct Area {
        const char* name;
        int x, y; // where the picture is drawn
        int left, top, right, bottom; // the area the screen tests
    };
    const Area areas[] = {
        {"sg", 235, 290, 235, 290, 435, 330},       {"exit", 235, 410, 235, 410, 435, 450},
        {"updown", 50, 400, 50, 400, 127, 457},     {"butoane", 38, 278, 38, 278, 64, 358},
        {"butoane", 330, 275, 330, 275, 356, 355},  {"ex", 214, 360, 214, 360, 261, 377},
        {"add", 206, 240, 206, 240, 262, 260},      {"back", 249, 415, 250, 419, 310, 443},
        {"ok", 320, 415, 330, 419, 391, 443},       {"ballmeniu", 188, 200, 188, 200, 280, 300},
        {"qnmeniu", 340, 200, 341, 200, 480, 300},
    };
    for (const Area& a : areas) {
        SCOPED_TRACE(a.name);
        const dxg::Item& it = item("meniu.dxg", a.name);
        EXPECT_LE(a.x, a.left);
        EXPECT_LE(a.y, a.top);
        EXPECT_GE(a.x + it.patternwidth, a.right);
        EXPECT_GE(a.y + it.patternheight, a.bottom);
    }
    // Menu items are 40 pixels apart: a taller item would cover the next one.
    EXPECT_LE(item("meniu.dxg", "sg").patternheight, 40);
    // Message strips are 25 pixels apart.
    EXPECT_LE(item("quillnest.dxg", "mesajfond").patternheight, 25);
    EXPECT_LE(70 + item("quillnest.dxg", "mesajfond").patternwidth, 640);
}

TEST_F(SpriteLists, ThePlayersScreensPanelsInPlaceLieInsideTheScreen) {
    struct Panel {
        const char* name;
        int x; // where it rests
    };
    for (const Panel p : {Panel{"eyn", -10}, Panel{"cal", 306 + 5}}) {
        SCOPED_TRACE(p.name);
        const Pixels px = decode(item("meniu.dxg", p.name));
        // Nothing is cut by the screen's edges, nor drawn on their outermost column: each panel
        // shows its whole border.
        int cut = 0, shown = 0;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                const bool inside = p.x + x >= 1 && p.x + x <= 638;
                (inside ? shown : cut) += px.alpha(x, y) > 0 ? 1 : 0;
            }
        EXPECT_EQ(cut, 0);
        EXPECT_GT(shown, 0);
    }
}

// Summed alpha of one pattern: how much of it covers what lies below.
long opacity(const Pixels& px, int patternwidth, int pattern) {
    long sum = 0;
    for (int y = 0; y < px.height; ++y)
        for (int x = pattern * patternwidth; x < (pattern + 1) * patternwidth; ++x) sum += px.alpha(x, y);
    return sum;
}

TEST_F(SpriteLists, ExplosionFlaresAndDiesAway) {
    const dxg::Item& boom = item("quillnest.dxg", "explozie");
    const Pixels px = decode(boom);
    std::vector<int> cover;
    for (int k = 0; k < 11; ++k) cover.push_back(coverage(px, 120, k));
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GT(cover[static_cast<size_t>(k)], 0);
    }
    const int widest = *std::max_element(cover.begin(), cover.end());
    EXPECT_GT(widest, cover[0]) << "the blast grows";
    long peak = 0;
    for (int k = 0; k < 11; ++k) peak = std::max(peak, opacity(px, 120, k));
    EXPECT_LT(opacity(px, 120, 10), peak / 2) << "and has faded by its last pattern";
}

// Where the opaque part of a 40 x 40 character pattern sits, weighted by alpha.
struct Centre {
    double x = 0, y = 0;
};
Centre centre(const Pixels& px, int pattern) {
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double a = px.alpha(pattern * 40 + x, y);
            sum += a;
            sx += a * x;
            sy += a * y;
        }
    return {sx / sum, sy / sum};
}

// Pixels where two 40 x 40 patterns differ clearly in colour or cover.
int changed(const Pixels& a, int pa, const Pixels& b, int pb) {
    int n = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const uint32_t u = a.at(pa * 40 + x, y), v = b.at(pb * 40 + x, y);
            for (int shift : {0, 8, 16, 24})
                if (std::abs(static_cast<int>((u >> shift) & 255) - static_cast<int>((v >> shift) & 255)) > 48) {
                    ++n;
                    break;
                }
        }
    return n;
}

struct CharacterCase {
    const char* standing; // the resting picture, pattern 0
    const char* walk;
};
const CharacterCase kWalks[] = {
    {"ball", "ballsus"}, {"ball", "balljos"}, {"ball", "balls"}, {"ball", "balld"},
    {"divaz", "eddiesus"}, {"divaz", "eddiejos"}, {"divaz", "eddies"}, {"divaz", "eddied"},
};

// Each of the two walking patterns must look unlike standing still and unlike the other one, or a
// walk in that direction shows a figure that only slides.
TEST_F(SpriteLists, WalkingPatternsDifferFromStandingAndFromEachOther) {
    for (const CharacterCase& c : kWalks) {
        SCOPED_TRACE(c.walk);
        const Pixels standing = decode(item("quillnest.dxg", c.standing));
        const Pixels walk = decode(item("quillnest.dxg", c.walk));
        const int figure = coverage(standing, 40, 0);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_GT(changed(walk, k, standing, 0), figure / 10);
        }
        EXPECT_GT(changed(walk, 0, walk, 1), figure / 10);
    }
}

struct PushCase {
    const char* standing;
    const char* image; // the picture and pattern the game shows during that push
    int pattern;
    int dx, dy; // the direction of the push
};
const PushCase kPushes[] = {
    {"ball", "ballid", 0, 1, 0},     {"ball", "ballis", 0, -1, 0},
    {"ball", "ballsus", 1, 0, -1},   {"ball", "balljos", 1, 0, 1},
    {"divaz", "eddied", 0, 1, 0},    {"divaz", "eddies", 0, -1, 0},
    {"divaz", "eddiesus", 1, 0, -1}, {"divaz", "eddiejos", 1, 0, 1},
};

// A push shows the figure leaning into the load: its weight sits at least a pixel further towards
// the push than at rest.
TEST_F(SpriteLists, PushPicturesLeanTowardsThePush) {
    for (const PushCase& c : kPushes) {
        SCOPED_TRACE(std::string(c.image) + " pattern " + std::to_string(c.pattern));
        const Centre rest = centre(decode(item("quillnest.dxg", c.standing)), 0);
        const Centre push = centre(decode(item("quillnest.dxg", c.image)), c.pattern);
        EXPECT_GE((push.x - rest.x) * c.dx + (push.y - rest.y) * c.dy, 1.0);
    }
}

TEST_F(SpriteLists, PicturesStayClearWhereOthersShowThrough) {
    // The editor's panel is drawn over the palette: the 24 squares must show through it.
    const Pixels panel = decode(item("Editor.dxg", "fondtop"));
    for (int i = 0; i < 8; ++i)
        for (int j = 1; j <= 3; ++j) {
            SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
            EXPECT_EQ(panel.alpha(41 * j - 40 + 20, 41 * i + 97 + 20), 0);
        }
    EXPECT_EQ(panel.alpha(70, 20), 255);
    EXPECT_EQ(panel.alpha(70, 460), 255);
    // The tile pointer rings the tile preview without hiding it.
    const Pixels ring = decode(item("Editor.dxg", "mousex"));
    EXPECT_EQ(ring.alpha(21, 21), 0);
    EXPECT_GT(ring.alpha(0, 21), 0);
    // The credits frame has its window where the roll scrolls, and hides it elsewhere.
    const Pixels frame = decode(item("meniu.dxg", "informatii2"));
    EXPECT_EQ(frame.alpha(430, 220), 0);
    EXPECT_EQ(frame.alpha(430, 20), 255);
    EXPECT_EQ(frame.alpha(430, 440), 255);
    // Information pages lie over their background and leave its corners alone.
    for (const char* page : {"c", "c1", "c2", "c3", "c4", "c5", "c6"}) {
        SCOPED_TRACE(page);
        const Pixels px = decode(item("meniu.dxg", page));
        EXPECT_EQ(px.alpha(2, 2), 0);
        EXPECT_EQ(px.alpha(637, 477), 0);
    }
}

// The hints page marks each paragraph with a gold dot left of its first line (x 32): a paragraph
// measured too short puts the next one over it, and the dots then come closer than a line.
TEST_F(SpriteLists, HintParagraphsFollowEachOtherWithoutOverlapping) {
    const Pixels px = decode(item("meniu.dxg", "c6"));
    std::vector<int> dots; // first row of each dot
    bool inside = false;
    for (int y = 70; y < 400; ++y) {
        const uint32_t c = px.at(32, y);
        const bool gold = px.alpha(32, y) > 128 && ((c >> 16) & 0xFF) > 200 &&
                          ((c >> 8) & 0xFF) > 150 && (c & 0xFF) < 160;
        if (gold && !inside) dots.push_back(y);
        inside = gold;
    }
    ASSERT_EQ(dots.size(), 5u);
    for (size_t k = 1; k < dots.size(); ++k)
        EXPECT_GE(dots[k] - dots[k - 1], 24) << "paragraph " << k + 1;
}

TEST_F(SpriteLists, MessageStripIsLightUnderMaroonText) {
    const Pixels strip = decode(item("quillnest.dxg", "mesajfond"));
    for (int x : {60, 250, 440}) {
        SCOPED_TRACE(x);
        const uint32_t c = strip.at(x, 8);
        const int r = static_cast<int>((c >> 16) & 0xFF);
        const int g = static_cast<int>((c >> 8) & 0xFF);
        const int b = static_cast<int>(c & 0xFF);
        EXPECT_GT((r * 299 + g * 587 + b * 114) / 1000, 190);
        EXPECT_GT(strip.alpha(x, 8), 200);
    }
}

} // namespace
