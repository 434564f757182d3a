// Long randomised runs of the whole simulation on random levels and on the shipped levels, with
// random keys and frame times, checking the invariants of the lists, the grid and the motions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "game/core/effects.h"
#include "game/core/game.h"
#include "game/core/sim.h"
#include "game/core/textmap.h"
#include "game/core/tick.h"

namespace {

constexpr int32_t kSentinel = 777; // a code no level uses, in every cell beyond the ring

// Counts what the game asks for and remembers which messages were shown, because the simulation
// can ask back through messageshown. Slot 0 of the array stays unused so that a message number is
// its own index.
struct CountingEffects : Effects {
    int sounds = 0, messages = 0;
    std::array<bool, 101> shown{};
    void playsound(const char*) override { ++sounds; }
    void stopsound(const char*) override {}
    void showmessage(int n) override {
        ++messages;
        // A number outside 1 to 100 is still counted but not stored, which keeps the index within
        // the 101 entries.
        if (n >= 1 && n <= 100) shown[n] = true;
    }
    bool messageshown(int n) const override { return n >= 1 && n <= 100 && shown[n]; }
};

// Gives each item one pattern and no offsets, and loads nothing, so no graphics file has to exist.
struct FlatTiles : TileSet {
    void loadfromfile(const std::string&) override {}
    int itemcount() const override { return 100; }
    int patterncount(int) const override { return 1; }
    int skipwidth(int) const override { return 0; }
    int skipheight(int) const override { return 0; }
};

// Reads a positive count from the environment. An unset variable, zero, a negative number or text
// without a leading number (atoi gives 0) yields the fallback.
int envcount(const char* name, int fallback) {
    const char* v = std::getenv(name);
    if (!v) return fallback;
    const int n = std::atoi(v);
    return n > 0 ? n : fallback;
}

// A random level: mostly empty cells and circuits, with loose objects, blocks, creatures and the
// special cells the player meets.
void randomlevel(Rng& rng, LevelRecord& r) {
    const bool big = rng.random(20) == 0;
    r.width = big ? 60 + rng.random(40) : 3 + rng.random(28);
    r.height = big ? 30 + rng.random(70) : 3 + rng.random(18);
    r.graphicsfile = "computer.dxg";
    struct Weight {
        int32_t code;
        int weight;
    };
    // Weights are relative and need not add up to a round number: here they total 893, so code 15
    // fills about 38% of the cells.
    static constexpr Weight kWeights[] = {
        {15, 340}, {16, 130}, {12, 90}, {20, 90}, {21, 25}, {22, 25}, {32, 60}, {28, 10},
        {38, 15},  {39, 15},  {19, 15}, {13, 5},  {14, 5},  {53, 4},  {54, 3},  {63, 5},
        {49, 3},   {50, 3},   {51, 3},  {52, 3},  {65, 5},  {66, 2},  {67, 2},  {23, 3},
        {24, 3},   {25, 3},   {26, 3},  {17, 10}, {18, 10}, {68, 3}};
    int total = 0;
    for (const auto& w : kWeights)
        total += w.weight;
    // Fills only the level proper, rows and columns from 1; the ring at 0 and at width or height +
    // 1 stays as the record has it.
    for (int32_t row = 1; row <= r.height; ++row)
        for (int32_t col = 1; col <= r.width; ++col) {
            int pick = rng.random(total);
            int32_t code = 15;
            // Walks the table, taking each weight off the pick until the rest falls inside an
            // entry. A pick of 400 is past the 340 of code 15, leaves 60, and 60 is below 130, so
            // the cell gets code 16.
            for (const auto& w : kWeights) {
                if (pick < w.weight) {
                    code = w.code;
                    break;
                }
                pick -= w.weight;
            }
            r.cells[row][col].code = code;
            r.cells[row][col].layer = 100;
        }
    const int32_t sc = 1 + rng.random(r.width), sr = 1 + rng.random(r.height);
    // Clears whatever was drawn for the starting cell, so the player never starts inside an
    // object.
    r.cells[sr][sc].code = 15;
    // The start is the centre of the cell in pixels, with cells 40 wide: column 3 gives 140.
    r.startx = sc * 40 + 20;
    r.starty = sr * 40 + 20;
}

// Drives one Game through many levels. Call start() before each play(); play() runs check() after
// every frame, and check() compares the falling records with those it kept from the frame before.
// The game holds pointers to fx and tiles, so a SoakRun must stay where it was built.
struct SoakRun {
    std::unique_ptr<Game> game = std::make_unique<Game>();
    CountingEffects fx;
    FlatTiles tiles;
    bool playerstayedin = true; // while true, nothing may write beyond the ring
    // Trap throws and fans can carry the player onto the ring, whose cell it then clears; from
    // then on objects may move into the ring too.
    bool ringbroken = false;

    // The previous frame's records: their cells and the distance left.
    struct Seen {
        int32_t fc, fr, tc, tr;
        double left;
        double angle;
        // Set once a current record has claimed this one, so two records with the same cells and
        // angle cannot both pass as the same survivor.
        bool matched;
    };
    std::array<Seen, kMaxFalling + 1> seen{};
    int32_t seencount = 0;

    SoakRun() {
        game->effects = &fx;
        game->tiles = &tiles;
        initanimationtables(game->tables, game->config.speed);
    }

    void start(const LevelRecord& record, uint64_t seed) {
        Game& g = *game;
        // Must come before setuplevel, which then writes the level over the sentinels. As the Game
        // is reused, a small level after a large one would otherwise have old codes beyond its
        // ring.
        for (auto& row : g.play.level.cells)
            for (auto& c : row)
                c.code = kSentinel;
        // Names the level's graphics as already loaded before setup compares the names.
        g.play.lastgraphicsfile = record.graphicsfile;
        setuplevel(g, record);
        // Seeded after the setup, so the draws made during play depend on the seed alone and not
        // on the level before.
        g.rng.reseed(seed);
        // Forgets the last level's records; otherwise the first frame could match against them.
        seencount = 0;
        playerstayedin = true;
        ringbroken = false;
    }

    static double left(const tfalling& f) {
        return std::abs(f.targetx - f.x) + std::abs(f.targety - f.y);
    }

    // Checks after one frame; returns false after reporting the first broken invariant.
    bool check(int32_t d, int32_t objectsbefore, double levtimebefore, bool paused) {
        const PlayState& p = game->play;
        const tlevel& lv = p.level;
        const int32_t w = lv.width, h = lv.height;
        EXPECT_GE(p.fallcount, 0);
        EXPECT_LE(p.fallcount, kMaxFalling);
        EXPECT_GE(lv.objectcount, 0);
        EXPECT_LE(lv.objectcount, objectsbefore) << "creatures are never made during play";
        EXPECT_LE(p.explosioncount, kMaxExplosions);
        EXPECT_LE(p.bombcount, kMaxBombs);
        EXPECT_DOUBLE_EQ(p.levtime, levtimebefore + (paused ? 0 : d));
        // The EXPECT macros only record a failure and carry on. Stopping here matters because the
        // loops below use these counts as array bounds.
        if (::testing::Test::HasFailure()) return false;

        const int32_t pc = p.pixelx / 40, pr = p.pixely / 40;
        // The pixels are tested for being negative as well, since integer division rounds towards
        // zero: -5 / 40 is 0 and would look like a ring cell. Once false, the flag stays so until
        // the next start().
        if (p.pixelx < 0 || p.pixely < 0 || pc > w + 1 || pr > h + 1) playerstayedin = false;
        for (int32_t r = 0; r < kGridSize; ++r)
            for (int32_t c = 0; c < kGridSize; ++c) {
                const int32_t code = lv.cells[r][c].code;
                // The ring counts as inside here, so only cells past it must still hold the
                // sentinel.
                const bool inside = r <= h + 1 && c <= w + 1;
                if (inside && (code == 9 || code == 10)) {
                    ADD_FAILURE() << "picture " << code << " stored in cell " << c << "," << r;
                    return false;
                }
                if (!inside && playerstayedin && code != kSentinel) {
                    ADD_FAILURE() << "cell " << c << "," << r
                                  << " beyond the ring written: " << code;
                    return false;
                }
            }

        // Codes 1 to 6 are the ones an intact ring holds; any other means a hole. This runs before
        // the limits are chosen, so a hole made in this frame already widens them.
        for (int32_t c = 0; c <= w + 1; ++c)
            for (int32_t r : {0, h + 1})
                if (lv.cells[r][c].code < 1 || lv.cells[r][c].code > 6) ringbroken = true;
        for (int32_t r = 0; r <= h + 1; ++r)
            for (int32_t c : {0, w + 1})
                if (lv.cells[r][c].code < 1 || lv.cells[r][c].code > 6) ringbroken = true;
        // Objects keep to the level proper, or to the ring around it once it has a hole.
        const int32_t lo = ringbroken ? 0 : 1, hiw = ringbroken ? w + 1 : w,
                      hih = ringbroken ? h + 1 : h;

        for (int32_t k = 1; k <= lv.objectcount; ++k) {
            const tobject& o = lv.objects[k];
            const int32_t t = lv.turning[k];
            // The phase is checked for kind 1 only; the other limits hold for every creature.
            if (o.col < lo || o.col > hiw || o.row < lo || o.row > hih || o.moving < 0 ||
                o.moving > 4 || t < -1 || t > 1 || (o.kind == 1 && (o.phase < 0 || o.phase > 8))) {
                ADD_FAILURE() << "creature " << k << " at " << o.col << "," << o.row << " moving "
                              << o.moving << " turning " << t << " phase " << o.phase;
                return false;
            }
        }

        // Every record stays between its cells and gets nearer its target in every frame: a
        // motion never stalls.
        for (int32_t i = 1; i <= seencount; ++i)
            seen[i].matched = false;
        for (int32_t n = 1; n <= p.fallcount; ++n) {
            const tfalling& f = p.falling[n];
            const bool cellsok = f.fromcol >= lo && f.fromcol <= hiw && f.fromrow >= lo &&
                                 f.fromrow <= hih && f.tocol >= lo && f.tocol <= hiw &&
                                 f.torow >= lo && f.torow <= hih;
            // The box spans the top left corners of both cells. A fall from row 2 to row 3 may
            // have y from 79 to 120: one pixel of slack above, and a tiny tolerance for rounding.
            const double x0 = 40.0 * std::min(f.fromcol, f.tocol),
                         x1 = 40.0 * std::max(f.fromcol, f.tocol);
            const double y0 = 40.0 * std::min(f.fromrow, f.torow) - 1,
                         y1 = 40.0 * std::max(f.fromrow, f.torow);
            if (!cellsok || f.x < x0 - 1e-6 || f.x > x1 + 1e-6 || f.y < y0 - 1e-6 ||
                f.y > y1 + 1e-6) {
                ADD_FAILURE() << "record " << n << " from " << f.fromcol << "," << f.fromrow
                              << " to " << f.tocol << "," << f.torow << " at " << f.x << "," << f.y;
                return false;
            }
            // A record is the one of the last frame with the same cells whose angle has gone
            // down by this frame's step (every record's does); any other is new.
            const double step = paused ? 0.0 : 0.006 * d;
            bool survivor = false;
            for (int32_t i = 1; i <= seencount; ++i) {
                Seen& s = seen[i];
                if (s.matched || s.fc != f.fromcol || s.fr != f.fromrow || s.tc != f.tocol ||
                    s.tr != f.torow || f.angle != s.angle - step)
                    continue;
                s.matched = survivor = true;
                // Strictly nearer, not merely as near. A paused frame or a frame time of 0 has
                // step 0 and moves nothing, so it is exempt.
                if (step > 0 && !(left(f) < s.left)) {
                    ADD_FAILURE() << "record from " << f.fromcol << "," << f.fromrow
                                  << " stalls at " << f.x << "," << f.y << " motion " << f.motion
                                  << " frame time " << d;
                    return false;
                }
                break;
            }
            const bool roll = f.motion == 1 || f.motion == 2;
            // A new roll starts at a quarter turn and has already aged by one step in the frame
            // that made it: about 1.571 - 0.12 = 1.451 at 20 ms. Other motions may appear
            // unmatched with any angle.
            if (!survivor && roll && f.angle != std::numbers::pi / 2 - step) {
                ADD_FAILURE() << "roll from " << f.fromcol << "," << f.fromrow
                              << " is neither new nor a record of the last frame";
                return false;
            }
        }
        // Replaces the kept list only after all comparisons are done, ready for the next frame.
        seencount = p.fallcount;
        for (int32_t n = 1; n <= p.fallcount; ++n) {
            const tfalling& f = p.falling[n];
            seen[n] = {f.fromcol, f.fromrow, f.tocol, f.torow, left(f), f.angle, false};
        }
        return true;
    }

    // Plays `frames` frames of random keys held for random spells, with random frame times.
    void play(Rng& rng, int frames) {
        Game& g = *game;
        int hold = 0;
        for (int frame = 0; frame < frames; ++frame) {
            // The test comes before the decrement, so a draw of 3 keeps the keys for four frames:
            // this one and three more.
            if (hold-- <= 0) {
                hold = rng.random(25);
                const int k = rng.random(10);
                // At most one direction is held. The values 4, 5, 8 and 9 hold none, and left and
                // right have two values each.
                g.input.up = k == 0;
                g.input.down = k == 1;
                g.input.left = k == 2 || k == 6;
                g.input.right = k == 3 || k == 7;
                g.input.snapkey = rng.random(8) == 0;
                g.input.bombkey = rng.random(12) == 0;
                if (rng.random(200) == 0) g.play.paused = !g.play.paused;
                if (rng.random(400) == 0) g.input.escrequest = true;
            }
            // Now and then a frame is very long or lasts 0 ms, to try motions that overshoot or
            // stand still.
            const int32_t d = rng.random(30) == 0 ? rng.random(400) : 1 + rng.random(50);
            const int32_t objects = g.play.level.objectcount;
            const double levtime = g.play.levtime;
            // Read before the step, because playoutcome can end the pause, and the check needs the
            // state the simulation ran under.
            const bool paused = g.play.paused;
            simulationstep(g, d);
            playoutcome(g, d);
            if (!check(d, objects, levtime, paused)) return;
        }
    }
};

TEST(WorldInvariants, RandomLevelsRandomKeys) {
    const int seeds = envcount("QUILLNEST_SOAK_SEEDS", 120);
    SoakRun run;
    auto record = std::make_unique<LevelRecord>();
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The same seed drives this generator, for level, keys and frame times, and the game's
        // own, so the seed in the trace identifies the run.
        Rng rng(static_cast<uint64_t>(seed));
        *record = LevelRecord{};
        randomlevel(rng, *record);
        run.game->config.speed = 200 + 50 * rng.random(5);
        // Follows each change of speed, so that the animation tables match the new value.
        setspeedframerates(run.game->tables, run.game->config.speed);
        run.game->shell.vulnerable = rng.random(4) != 0;
        run.start(*record, static_cast<uint64_t>(seed));
        // Widths are at most 30 or at least 60, so this picks out the big levels.
        run.play(rng, record->width > 50 ? 300 : 800);
        if (::testing::Test::HasFailure()) return;
    }
}

// Every shipped level, from its text map in the source tree.
TEST(WorldInvariants, ShippedLevelsRandomKeys) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(QUILLNEST_SOURCE_DIR) / "assets" / "levels";
    std::vector<fs::path> maps;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Takes names such as 01-a.txt: two digits, a dash and at least one more character before
        // the extension. The casts are needed because isdigit is undefined for negative values.
        if (name.size() > 7 && std::isdigit(static_cast<unsigned char>(name[0])) &&
            std::isdigit(static_cast<unsigned char>(name[1])) && name[2] == '-' &&
            e.path().extension() == ".txt")
            maps.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes the levels run in the same order everywhere.
    std::sort(maps.begin(), maps.end());
    // Without this an empty directory would let the test pass having checked nothing.
    ASSERT_FALSE(maps.empty()) << "no level maps in " << dir;
    // The default of 120 gives 4 seeds per level, and the + 1 keeps at least one when the count is
    // below 40.
    const int seeds = envcount("QUILLNEST_SOAK_SEEDS", 120) / 40 + 1;
    SoakRun run;
    auto record = std::make_unique<LevelRecord>();
    for (const fs::path& map : maps) {
        *record = LevelRecord{};
        loadtextmap(map.string(), *record);
        for (int seed = 1; seed <= seeds; ++seed) {
            SCOPED_TRACE(map.filename().string() + ", seed " + std::to_string(seed));
            Rng rng(static_cast<uint64_t>(seed));
            run.start(*record, static_cast<uint64_t>(seed));
            run.play(rng, 600);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

} // namespace
