// Explosions and bombs: blast rules per code, chain reactions, the lock, bursts, tips, the lists.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/core/sim.h"
#include "game/core/textmap.h"

namespace {

class RecordingFx : public Effects {
  public:
    void playsound(const char* name) override { sounds.emplace_back(name); }
    void stopsound(const char*) override {}
    void showmessage(int n) override {
        shown[n] = true;
        messages.push_back(n);
    }
    bool messageshown(int n) const override { return shown[n]; }
    std::vector<std::string> sounds;
    std::vector<int> messages;
    std::array<bool, 101> shown{};
};

class NoTiles : public TileSet {
  public:
    void loadfromfile(const std::string&) override {}
    int itemcount() const override { return 0; }
    int patterncount(int) const override { return 0; }
    int skipwidth(int) const override { return 0; }
    int skipheight(int) const override { return 0; }
};

class Explosions : public testing::Test {
  protected:
    void SetUp() override {
        g->effects = &fx;
        g->tiles = &tiles;
        initanimationtables(g->tables, 300);
    }
    // Sets up a text map as the loader does: ring, creatures taken out, counters, lists.
    void load(const std::string& map) {
        auto record = std::make_unique<LevelRecord>();
        parsetextmap(map, *record);
        g->play.lastgraphicsfile = record->graphicsfile;
        setuplevel(*g, *record);
    }
    int32_t code(int32_t c, int32_t r) const { return g->play.level.cells[r][c].code; }
    PlayState& p() { return g->play; }
    size_t soundcount(const std::string& name) const {
        size_t n = 0;
        for (const auto& s : fx.sounds)
            n += s == name;
        return n;
    }

    std::unique_ptr<Game> g = std::make_unique<Game>();
    RecordingFx fx;
    NoTiles tiles;
};

TEST_F(Explosions, CentreAlwaysEmptiesNeighboursByCode) {
    // Each case: the centre's code and a neighbour's code, and what the neighbour becomes.
    const struct {
        char centre, neighbour;
        int32_t after;
    } cases[] = {
        {'#', '#', 15}, {'E', 'E', 63}, {'E', 'O', 20}, {'E', 'Z', 15}, {':', 'T', 53},
        {':', '>', 49}, {':', '+', 15}, {':', 'o', 15}, {':', ';', 15}, {':', 'l', 15},
        {':', '=', 15}, {':', 'X', 65}, {':', '{', 66}, {':', 'x', 55}, {':', '_', 15},
    };
    for (const auto& c : cases) {
        fx = RecordingFx{};
        load(std::string("map:\n@...\n.") + c.centre + c.neighbour + ".\n....\n");
        explode(*g, 2, 2);
        EXPECT_EQ(code(2, 2), 15) << c.centre;
        EXPECT_EQ(code(3, 2), c.after) << c.centre << " next to " << c.neighbour;
        EXPECT_EQ(code(4, 2), 15); // outside the square: untouched empty
        EXPECT_EQ(p().explosioncount, 1);
        EXPECT_EQ(fx.sounds, std::vector<std::string>{"explozie"});
    }
}

TEST_F(Explosions, BlastReachesTheRingAndKeepsIt) {
    load("map:\n@:\n::\n");
    explode(*g, 1, 1);
    EXPECT_EQ(code(0, 0), 1);
    EXPECT_EQ(code(1, 0), 3);
    EXPECT_EQ(code(0, 1), 4);
    EXPECT_EQ(code(2, 2), 15);
}

TEST_F(Explosions, ChainOfBlocksGivesOneRecordPerExplosionDepthFirst) {
    load("map:\n@.......\n.BBBBb.D\n........\n");
    explode(*g, 1, 2);
    // The 21s and the 22 go off one inside the other; the bomb pickup at (8, 2) is too far.
    ASSERT_EQ(p().explosioncount, 6);
    for (int32_t k = 1; k <= 6; ++k) {
        const Explosion& e = p().explosionlist[k];
        EXPECT_EQ(e.column, k) << k;
        EXPECT_EQ(e.row, 2);
        EXPECT_EQ(e.x, 40 * k - 40);
        EXPECT_EQ(e.y, 40);
        EXPECT_EQ(e.timer, 0);
    }
    EXPECT_EQ(soundcount("explozie"), 6u);
    for (int32_t c = 1; c <= 7; ++c)
        EXPECT_EQ(code(c, 2), 15) << c;
    EXPECT_EQ(code(8, 2), 19);
}

TEST_F(Explosions, LongChainOverTheWholeGridNeedsNoDeepStack) {
    std::string map = "map:\n@" + std::string(98, 'B') + "\n";
    for (int r = 1; r < 99; ++r)
        map += std::string(99, 'B') + "\n";
    load(map);
    explode(*g, 1, 1);
    for (int32_t r = 1; r <= 99; ++r)
        for (int32_t c = 1; c <= 99; ++c)
            ASSERT_EQ(code(c, r), 15) << c << "," << r;
    // Every explosion sounds; the picture list stops at its capacity.
    EXPECT_EQ(soundcount("explozie"), 99u * 99u);
    EXPECT_EQ(p().explosioncount, kMaxExplosions);
}

TEST_F(Explosions, FullPictureListStillBlasts) {
    load("map:\n@:.\n:::\n");
    p().explosioncount = kMaxExplosions;
    explode(*g, 2, 2);
    EXPECT_EQ(p().explosioncount, kMaxExplosions);
    EXPECT_EQ(code(3, 2), 15);
    EXPECT_EQ(soundcount("explozie"), 1u);
    EXPECT_EQ(p().lives, 2); // the player at (1, 1) is in the square
}

TEST_F(Explosions, OutsideTheGridReadsAsBorderAndWritesAreDropped) {
    std::string map = "map:\n@" + std::string(98, ':') + "\n";
    for (int r = 1; r < 99; ++r)
        map += std::string(99, ':') + "\n";
    load(map);
    explode(*g, 100, 100); // the ring's corner is (100, 100); its square reaches 101
    EXPECT_EQ(code(100, 100), 15);
    EXPECT_EQ(code(99, 99), 15);
    EXPECT_EQ(code(99, 100), 3);
    explode(*g, 0, 0);
    EXPECT_EQ(code(0, 0), 15);
    EXPECT_EQ(code(1, 0), 3);
    EXPECT_EQ(code(0, 1), 4);
}

TEST_F(Explosions, PlayerLosesOneLifeAndTheLockGuardsTheNext) {
    load("map:\n...\n.@.\n...\n");
    explodeat(*g, 1, 1);
    EXPECT_EQ(p().lives, 2);
    EXPECT_TRUE(p().dying);
    EXPECT_EQ(p().deathtimer, 0);
    EXPECT_TRUE(p().explosionlock);
    // A bomb going off on the player 50 ms later costs nothing: the lock holds.
    p().bomblist[1] = PlacedBomb{2, 2, 19.5};
    p().bombcount = 1;
    updatebombs(*g, 50);
    EXPECT_EQ(p().bombcount, 0);
    EXPECT_EQ(p().explosioncount, 2);
    EXPECT_EQ(p().lives, 2);
    // Once the lock is gone (the death pause ended), the next blast costs another life.
    p().explosionlock = false;
    explode(*g, 3, 3);
    EXPECT_EQ(p().lives, 1);
}

TEST_F(Explosions, LockMakesExplodeatDoNothing) {
    load("map:\n@::\n:::\n:::\n");
    explode(*g, 3, 3); // does not reach the player at (1, 1) but still locks
    EXPECT_TRUE(p().explosionlock);
    EXPECT_EQ(p().lives, 3);
    fx.sounds.clear();
    p().deathtimer = 77;
    explodeat(*g, 2, 1);
    EXPECT_TRUE(fx.sounds.empty());
    EXPECT_EQ(p().explosioncount, 1);
    EXPECT_EQ(code(2, 1), 16);
    EXPECT_EQ(p().deathtimer, 77);
}

TEST_F(Explosions, LastLifeLeavesTheLockClear) {
    load("map:\n@\n");
    p().lives = 1;
    explode(*g, 1, 1);
    EXPECT_EQ(p().lives, 0);
    EXPECT_FALSE(p().explosionlock);
}

TEST_F(Explosions, InnerExplosionLocksBeforeTheOuterReachesThePlayer) {
    // The block at the first cell of the square goes off first; its own square misses the
    // player, but its lock is set before the outer blast reaches the player's cell (the last).
    const struct {
        const char* map;
        int32_t lives;
    } cases[] = {
        {"map:\n.....\n.B...\n.....\n...@.\n.....\n", 3},
        {"map:\n.....\n.:...\n.....\n...@.\n.....\n", 2},
    };
    for (const auto& c : cases) {
        load(c.map);
        explode(*g, 3, 3);
        EXPECT_EQ(p().lives, c.lives) << c.map;
    }
}

TEST_F(Explosions, RecordsExpireAfterHalfASecondAndClearTheLock) {
    load("map:\n@....\n.....\n");
    explode(*g, 4, 1);
    updateexplosions(*g, 250);
    explode(*g, 4, 2);
    ASSERT_EQ(p().explosioncount, 2);
    updateexplosions(*g, 240); // first: 490 ms
    EXPECT_EQ(p().explosioncount, 2);
    EXPECT_TRUE(p().explosionlock);
    updateexplosions(*g, 20); // first: 510 ms, gone; the second is still running
    ASSERT_EQ(p().explosioncount, 1);
    EXPECT_EQ(p().explosionlist[1].row, 2);
    EXPECT_FALSE(p().explosionlock);
    EXPECT_NEAR(p().explosionlist[1].timer, 0.02 * 260, 1e-9);
}

TEST_F(Explosions, BombBurnsForOneSecondAtItsCellWhateverIsThere) {
    load("map:\n@....\n.....\n.....\n");
    p().bomblist[1] = PlacedBomb{4, 2, 0};
    p().bomblist[2] = PlacedBomb{5, 3, 0};
    p().bombcount = 2;
    g->play.level.cells[2][4].code = 32; // changed since placing
    for (int k = 0; k < 99; ++k)
        updatebombs(*g, 10);
    EXPECT_EQ(p().bombcount, 2);
    EXPECT_EQ(p().explosioncount, 0);
    updatebombs(*g, 20);
    EXPECT_EQ(p().bombcount, 0);
    ASSERT_EQ(p().explosioncount, 2);
    EXPECT_EQ(p().explosionlist[1].column, 4);
    EXPECT_EQ(p().explosionlist[2].column, 5);
    EXPECT_EQ(code(4, 2), 15);
}

TEST_F(Explosions, InfotronBurstMakesInfotronsAndSparesThePlayer) {
    load("map:\n#:O.\n.@B.\nZ=E.\n");
    infotronburst(*g, 2, 2);
    const int32_t expected[3][3] = {{12, 12, 20}, {12, 12, 12}, {12, 12, 63}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(code(c + 1, r + 1), expected[r][c]) << c << "," << r;
    EXPECT_EQ(code(4, 2), 15); // no chain reaction from the block
    EXPECT_EQ(p().lives, 3);
    EXPECT_FALSE(p().dying);
    EXPECT_EQ(p().level.objectcount, 0);
    EXPECT_TRUE(p().explosionlock);
    EXPECT_EQ(p().explosioncount, 1);
    EXPECT_TRUE(fx.messages.empty());
}

TEST_F(Explosions, LostInfotronTipsTwoFourSevenThenNothing) {
    load("map:\n@.........\n*.*.*.*.*.\n..........\n");
    for (int32_t c = 1; c <= 9; c += 2)
        explode(*g, c, 3);
    EXPECT_EQ(fx.messages, (std::vector<int>{2, 4, 7}));
    for (int32_t c = 1; c <= 9; c += 2)
        EXPECT_EQ(code(c, 2), 15);
}

TEST_F(Explosions, CreaturesInTheSquareLeaveTheListWithTheirTurnMarkers) {
    load("map:\n@...Z\n.SZ..\n....S\n");
    ASSERT_EQ(p().level.objectcount, 4);
    for (int32_t k = 1; k <= 4; ++k)
        p().level.turning[k] = k * 10;
    // A second creature in the same cell as the first in the square.
    p().level.objects[5] = p().level.objects[2];
    p().level.turning[5] = 50;
    p().level.objectcount = 5;
    explode(*g, 2, 3);
    ASSERT_EQ(p().level.objectcount, 2);
    EXPECT_EQ(p().level.objects[1].col, 5);
    EXPECT_EQ(p().level.objects[1].row, 1);
    EXPECT_EQ(p().level.turning[1], 10);
    EXPECT_EQ(p().level.objects[2].col, 5);
    EXPECT_EQ(p().level.objects[2].row, 3);
    EXPECT_EQ(p().level.turning[2], 40);
}

TEST_F(Explosions, ResetEmptiesBothListsAndTheLock) {
    load("map:\n@..\n");
    explode(*g, 3, 1);
    p().bombcount = 3;
    resetexplosions(*g);
    EXPECT_EQ(p().explosioncount, 0);
    EXPECT_EQ(p().bombcount, 0);
    EXPECT_FALSE(p().explosionlock);
}

TEST_F(Explosions, PicturesAndLivesOnTheirOwn) {
    load("map:\n@:\n");
    addexplosionpicture(*g, 2, 1);
    EXPECT_EQ(code(2, 1), 16);
    EXPECT_EQ(p().explosioncount, 1);
    EXPECT_FALSE(p().explosionlock);
    loselife(*g);
    EXPECT_EQ(p().lives, 2);
    p().explosionlock = true;
    loselife(*g);
    EXPECT_EQ(p().lives, 2);
}

} // namespace
