// The world update: when loose objects start to move, how they travel and how they land.
#include <cmath>
#include <numbers>

#include "world_fixture.h"

namespace {

constexpr int32_t kFrame = 20; // 4 pixels of a fall per frame at speed 300

// --- Starting a fall ------------------------------------------------------------------------

struct HeadCase {
    double x, y; // the player's centre
    bool falls;
};

class BallOnHead : public WorldTest, public ::testing::WithParamInterface<HeadCase> {};

// The ball waits while the player's centre is in the cell below it, and starts in the first
// frame the centre has left that cell.
TEST_P(BallOnHead, FallsOnlyOnceThePlayerHasLeftTheCellBelow) {
    load({
        ".O.",
        ".@.",
        "...",
        "###",
    });
    world(kFrame, 3);
    ASSERT_EQ(at(2, 1), cell::Ball);
    ASSERT_EQ(p.fallcount, 0);

    playerat(GetParam().x, GetParam().y);
    world(kFrame);
    EXPECT_EQ(p.fallcount, GetParam().falls ? 1 : 0);
    EXPECT_EQ(at(2, 1), GetParam().falls ? cell::Occupied : cell::Ball);
    EXPECT_EQ(at(2, 2), GetParam().falls ? cell::Occupied : cell::Empty);
}

INSTANTIATE_TEST_SUITE_P(World, BallOnHead,
                         ::testing::Values(HeadCase{100, 100, false}, HeadCase{80, 100, false},
                                           HeadCase{119.9, 100, false}, HeadCase{79.9, 100, true},
                                           HeadCase{120, 100, true}, HeadCase{100, 119.5, false},
                                           HeadCase{100, 120, true}));

TEST_F(WorldTest, StackedBallsStartOneAfterTheOther) {
    load({
        "O#@",
        "O#.",
        ".#.",
        ".#.",
    });
    world(kFrame);
    ASSERT_EQ(p.fallcount, 1);
    EXPECT_EQ(p.falling[1].fromrow, 2);
    EXPECT_EQ(at(1, 1), cell::Ball);

    // The lower ball needs 200 ms for its cell; the upper one waits on the held cell below it.
    for (int frame = 2; frame <= 9; ++frame) {
        world(kFrame);
        ASSERT_EQ(at(1, 1), cell::Ball) << frame;
        ASSERT_EQ(p.fallcount, 1) << frame;
    }
    world(kFrame); // frame 10: the lower ball lands
    EXPECT_EQ(p.fallcount, 0);
    EXPECT_EQ(at(1, 2), cell::Empty);
    EXPECT_EQ(at(1, 3), cell::Ball);
    EXPECT_EQ(at(1, 1), cell::Ball);

    world(kFrame); // both go on: the upper one into the freed cell, the lower one further down
    ASSERT_EQ(p.fallcount, 2);
    EXPECT_EQ(p.falling[1].fromrow, 1);
    EXPECT_EQ(p.falling[2].fromrow, 3);
}

// --- Pushed balls: roll off a ledge or slide -----------------------------------------------------

struct PushCase {
    const char* name;
    std::vector<std::string_view> rows;
    bool right;
    int32_t motion, picture, patterns, tocol, torow;
    int frames;                     // frames of 20 ms until it lands
    std::vector<std::string> after; // the level once it has landed
};

class PushedBall : public WorldTest, public ::testing::WithParamInterface<PushCase> {
  protected:
    void loadcase(const PushCase& c) {
        std::string text = "map:\n";
        for (auto row : c.rows)
            (text += row) += '\n';
        auto record = std::make_unique<LevelRecord>();
        parsetextmap(text, *record, &legend);
        p.lastgraphicsfile = record->graphicsfile;
        setuplevel(g, *record);
    }
};

TEST_P(PushedBall, TravelsAndLandsAsAWholeBall) {
    const PushCase& c = GetParam();
    loadcase(c);
    (c.right ? p.pushrightflag : p.pushleftflag) = true;
    world(kFrame);
    (c.right ? p.pushrightflag : p.pushleftflag) = false;
    ASSERT_EQ(p.fallcount, 1);
    const tfalling& f = p.falling[1];
    EXPECT_EQ(f.motion, c.motion);
    EXPECT_EQ(f.code, c.picture);
    EXPECT_EQ(f.patterns, c.patterns);
    EXPECT_EQ(f.tocol, c.tocol);
    EXPECT_EQ(f.torow, c.torow);

    for (int frame = 2; frame < c.frames; ++frame) {
        world(kFrame);
        ASSERT_EQ(p.fallcount, 1) << "landed early, frame " << frame;
        // Pictures 9 and 10 travel only; no cell ever holds them.
        for (int32_t r = 0; r <= lv.height + 1; ++r)
            for (int32_t col = 0; col <= lv.width + 1; ++col)
                ASSERT_TRUE(at(col, r) != 9 && at(col, r) != 10);
    }
    world(kFrame);
    EXPECT_EQ(p.fallcount, 0);
    EXPECT_EQ(joined(rows()), joined(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    World, PushedBall,
    ::testing::Values(
        // A quarter circle of about 262 ms into the cell diagonally below.
        PushCase{"RollRight",
                 {"@O..", "##..", "####"},
                 true,
                 1,
                 20,
                 9,
                 3,
                 2,
                 14,
                 {"....", "##O.", "####"}},
        PushCase{"RollLeft",
                 {"..O@", "..##", "####"},
                 false,
                 2,
                 10,
                 9,
                 2,
                 2,
                 14,
                 {"....", ".O##", "####"}},
        // With the cell below the target held, the ball slides one cell in 200 ms.
        PushCase{"SlideRight",
                 {"@O..", "##=.", "####"},
                 true,
                 4,
                 20,
                 9,
                 3,
                 1,
                 10,
                 {"..O.", "##=.", "####"}},
        PushCase{"SlideLeft",
                 {"..O@", ".=##", "####"},
                 false,
                 5,
                 10,
                 9,
                 2,
                 1,
                 10,
                 {".O..", ".=##", "####"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, RollFollowsTheArcOfRadius41) {
    load({
        "@O..",
        "##..",
        "####",
    });
    p.pushrightflag = true;
    for (int frame = 1; frame <= 13; ++frame) {
        world(kFrame);
        p.pushrightflag = false;
        ASSERT_EQ(p.fallcount, 1);
        const tfalling& f = p.falling[1];
        const double angle = std::numbers::pi / 2 - 0.006 * kFrame * frame;
        EXPECT_NEAR(f.angle, angle, 1e-9);
        const double x = 80 + 41 * std::cos(angle);
        EXPECT_NEAR(f.x, x < 120 ? x : 120.0, 1e-9) << frame;
        EXPECT_NEAR(f.y, 80 - 41 * std::sin(angle), 1e-9) << frame;
        EXPECT_NEAR(f.phase, 300.0 * kFrame * frame / 14000, 1e-9);
    }
    world(kFrame); // the angle passes 0: the ball drops the last part straight and lands
    EXPECT_EQ(p.fallcount, 0);
    EXPECT_EQ(at(3, 2), cell::Ball);
}

TEST_F(WorldTest, LeftRollingInfotronAndBallLandWithTheirOwnCodes) {
    // Only the left side is free: the infotron travels as picture 9, the ball as 10.
    load({
        ".*#@",
        ".O#.",
        "####",
    });
    world(kFrame);
    ASSERT_EQ(p.fallcount, 1);
    EXPECT_EQ(p.falling[1].code, cell::InfotronRollingLeft);
    EXPECT_EQ(p.falling[1].motion, 2);
    world(kFrame, 13);
    EXPECT_EQ(p.fallcount, 0);
    EXPECT_EQ(joined(rows()), joined({"..#.", "*O#.", "####"}));

    load({
        ".O#@",
        ".O#.",
        "####",
    });
    world(kFrame);
    ASSERT_EQ(p.fallcount, 1);
    EXPECT_EQ(p.falling[1].code, cell::BallRollingLeft);
    world(kFrame, 13);
    EXPECT_EQ(joined(rows()), joined({"..#.", "OO#.", "####"}));
}

// --- Pushed blocks ---------------------------------------------------------------------------

struct BlockCase {
    const char* name;
    std::vector<std::string_view> rows;
    char push;      // 'u', 'd', 'l', 'r'
    int32_t motion; // -1: does not move
    int32_t tocol, torow;
};

class PushedBlock : public WorldTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(PushedBlock, MovesOnlyWhereItCanBePushed) {
    const BlockCase& c = GetParam();
    std::string text = "map:\n";
    for (auto row : c.rows)
        (text += row) += '\n';
    auto record = std::make_unique<LevelRecord>();
    parsetextmap(text, *record, &legend);
    p.lastgraphicsfile = record->graphicsfile;
    setuplevel(g, *record);
    p.pushupflag = c.push == 'u';
    p.pushdownflag = c.push == 'd';
    p.pushleftflag = c.push == 'l';
    p.pushrightflag = c.push == 'r';
    world(kFrame);
    p.pushupflag = p.pushdownflag = p.pushleftflag = p.pushrightflag = false;
    if (c.motion < 0) {
        EXPECT_EQ(p.fallcount, 0);
        return;
    }
    ASSERT_EQ(p.fallcount, 1);
    const tfalling f = p.falling[1];
    EXPECT_EQ(f.motion, c.motion);
    EXPECT_EQ(f.patterns, 1);
    world(kFrame, 9); // 200 ms for one cell
    EXPECT_EQ(p.fallcount, 0);
    EXPECT_EQ(at(c.tocol, c.torow), f.code);
    EXPECT_EQ(at(f.fromcol, f.fromrow), cell::Empty);
}

INSTANTIATE_TEST_SUITE_P(
    World, PushedBlock,
    ::testing::Values(BlockCase{"BlockUp", {".#", "B#", "@#"}, 'u', 6, 1, 1},
                      BlockCase{"BlockDown", {"@#", "B#", ".#", "##"}, 'd', 0, 1, 3},
                      BlockCase{"BlockRight", {"@B.", "###"}, 'r', 4, 3, 1},
                      BlockCase{"FallingBlockLeft", {".b@", "###"}, 'l', 5, 1, 1},
                      BlockCase{"FallingBlockNotUp", {".#", "b#", "@#"}, 'u', -1, 0, 0},
                      BlockCase{"NoFlagNoPush", {"@B.", "###"}, 'u', -1, 0, 0},
                      BlockCase{"BeyondMustBeEmpty", {"@B*", "###"}, 'r', -1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Rolling off round objects
// --------------------------------------------------------------------

struct RollCase {
    const char* name;
    std::vector<std::string_view> rows;
    int32_t pc, pr; // the player's cell
    int32_t motion; // -1: stays
};

class RollChoice : public WorldTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollChoice, PrefersRightAndAvoidsThePlayer) {
    const RollCase& c = GetParam();
    std::string text = "map:\n";
    for (auto row : c.rows)
        (text += row) += '\n';
    auto record = std::make_unique<LevelRecord>();
    parsetextmap(text, *record, &legend);
    p.lastgraphicsfile = record->graphicsfile;
    setuplevel(g, *record);
    playercell(c.pc, c.pr);
    world(kFrame);
    if (c.motion < 0) {
        EXPECT_EQ(p.fallcount, 0);
        EXPECT_EQ(at(2, 2), cell::Ball);
        return;
    }
    ASSERT_EQ(p.fallcount, 1);
    EXPECT_EQ(p.falling[1].motion, c.motion);
    EXPECT_EQ(p.falling[1].fromcol, 2);
    EXPECT_EQ(p.falling[1].fromrow, 2);
    EXPECT_EQ(p.falling[1].tocol, c.motion == 1 ? 3 : 1);
}

const std::vector<std::string_view> kOpen = {"...#@", ".O.#.", ".O.#.", "#####"};
const std::vector<std::string_view> kLeftWall = {"...#@", "#O.#.", ".O.#.", "#####"};

INSTANTIATE_TEST_SUITE_P(
    World, RollChoice,
    ::testing::Values(RollCase{"BothFreeGoesRight", kOpen, 5, 1, 1},
                      RollCase{"PlayerBesideGoesLeft", kOpen, 3, 2, 2},
                      RollCase{"PlayerDiagonallyBelowGoesLeft", kOpen, 3, 3, 2},
                      RollCase{"PlayerLeftBesideGoesRight", kOpen, 1, 2, 1},
                      RollCase{"PlayerLeftBelowGoesRight", kOpen, 1, 3, 1},
                      RollCase{"PlayerAboveDoesNotMatter", kOpen, 2, 1, 1},
                      RollCase{"WallLeftPlayerRightStays", kLeftWall, 3, 2, -1},
                      RollCase{"WallLeftPlayerBelowRightStays", kLeftWall, 3, 3, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Landing on explosive blocks ----------------------------------------------------------------

struct LandCase {
    const char* name;
    std::vector<std::string_view> rows;
    int push; // 0 none, 1 right, 2 down
    int frames;
    int explosions;
    std::vector<std::array<int32_t, 3>> cells; // column, row, code afterwards
};

class Landing : public WorldTest, public ::testing::WithParamInterface<LandCase> {};

TEST_P(Landing, SetsOffWhatItShould) {
    const LandCase& c = GetParam();
    std::string text = "map:\n";
    for (auto row : c.rows)
        (text += row) += '\n';
    auto record = std::make_unique<LevelRecord>();
    parsetextmap(text, *record, &legend);
    p.lastgraphicsfile = record->graphicsfile;
    setuplevel(g, *record);
    if (c.push == 1) p.pushrightflag = true;
    if (c.push == 2) p.pushdownflag = true;
    world(kFrame);
    p.pushrightflag = p.pushdownflag = false;
    world(kFrame, c.frames - 1);
    EXPECT_EQ(p.explosioncount, c.explosions);
    EXPECT_EQ(fx.count("explozie"), c.explosions);
    for (const auto& [col, row, code] : c.cells)
        EXPECT_EQ(at(col, row), code) << col << "," << row;
}

INSTANTIATE_TEST_SUITE_P(
    World, Landing,
    ::testing::Values(
        // The ball survives the blast it sets off; the block is gone.
        LandCase{"BallOnBlock",
                 {"O#@", ".#.", "B#.", "##."},
                 0,
                 10,
                 1,
                 {{1, 2, cell::Ball}, {1, 3, cell::Empty}, {2, 2, cell::Empty}}},
        LandCase{"InfotronOnFallingBlock",
                 {"*#@", ".#.", "b#.", "##."},
                 0,
                 10,
                 1,
                 {{1, 2, cell::Empty}, {1, 3, cell::Empty}}},
        LandCase{"RollOntoBlock",
                 {"@O..", "##.#", "##B#", "####"},
                 1,
                 14,
                 1,
                 {{3, 3, cell::Empty}, {3, 2, cell::Ball}}},
        // A falling block that lands on a wall explodes itself.
        LandCase{"FallenBlockExplodes",
                 {"b#@", ".#.", "##."},
                 0,
                 10,
                 1,
                 {{1, 2, cell::Empty}, {1, 3, cell::Empty}}},
        // Pushed sideways onto a wall it stays.
        LandCase{"PushedBlockStays", {"@b.", "###"}, 1, 12, 0, {{3, 1, cell::FallingBlock}}},
        // A block pushed down onto another sets it off, and the chain takes itself too.
        LandCase{"BlockPushedDownOntoBlock",
                 {"@#", "B#", ".#", "B#", "##"},
                 2,
                 10,
                 2,
                 {{1, 3, cell::Empty}, {1, 4, cell::Empty}}},
        // Landing on a wall is harmless for a ball.
        LandCase{"BallOnWall", {"O#@", ".#.", "##."}, 0, 10, 0, {{1, 2, cell::Ball}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Hitting the player ----------------------------------------------------------------------

struct HitCase {
    const char* name;
    char object;
    bool vulnerable;
    int32_t lives;
};

class HitPlayer : public WorldTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitPlayer, OnlyRoundObjectsHurtAndOnlyWhenVulnerable) {
    const HitCase& c = GetParam();
    const std::string top = std::string(1, c.object) + "#";
    load({top, ".#", "@#", "##"});
    g.shell.vulnerable = c.vulnerable;
    world(kFrame, 12);
    EXPECT_EQ(p.lives, c.lives);
}

INSTANTIATE_TEST_SUITE_P(World, HitPlayer,
                         ::testing::Values(HitCase{"Ball", 'O', true, 2},
                                           HitCase{"Infotron", '*', true, 2},
                                           HitCase{"BallInvulnerable", 'O', false, 3},
                                           HitCase{"InfotronInvulnerable", '*', false, 3},
                                           HitCase{"FallingBlock", 'b', true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Falling into the cell above a player at rest hurts only in the last 5 pixels of the fall.
TEST_F(WorldTest, HitWindowIsTheLastFivePixels) {
    load({
        "O#",
        ".#",
        "@#",
        "##",
    });
    for (int frame = 1; frame <= 35; ++frame)
        world(5); // one pixel per frame
    EXPECT_DOUBLE_EQ(p.falling[1].y, 75);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.explosioncount, 0);
    world(5);
    EXPECT_EQ(p.lives, 2);
    ASSERT_EQ(p.explosioncount, 1);
    EXPECT_EQ(p.explosionlist[1].column, 1);
    EXPECT_EQ(p.explosionlist[1].row, 3);
}

// A player under a falling ball is hit only with its centre within a pixel of the ball's column.
TEST_F(WorldTest, HitNeedsThePlayersCentreWithinAPixelOfTheColumn) {
    for (int32_t pixelx : {58, 59, 60, 61, 62}) {
        load({
            "O#",
            ".#",
            "@#",
            "##",
        });
        playerat(pixelx + 0.5, 140);
        world(5, 40);
        const bool hit = pixelx >= 59 && pixelx <= 61;
        EXPECT_EQ(p.lives, hit ? 2 : 3) << pixelx;
    }
}

// --- Landing sound -------------------------------------------------------------------------

class LandingSound : public WorldTest, public ::testing::WithParamInterface<int32_t> {};

// Once per record: 5 pixels before landing on something solid, or on arrival when one frame
// jumps over those 5 pixels; never for the record that lands on an empty cell's edge.
TEST_P(LandingSound, PlaysOncePerLanding) {
    const int32_t d = GetParam();
    load({
        "O#@",
        ".#.",
        ".#.",
        "##.",
    });
    int frames = 0;
    bool beforearrival = false;
    while (frames < 1000 && !(at(1, 3) == cell::Ball && p.fallcount == 0)) {
        const int before = fx.count("picabomba");
        world(d);
        ++frames;
        if (fx.count("picabomba") > before && p.fallcount == 1) beforearrival = true;
    }
    world(d, 5);
    EXPECT_EQ(fx.count("picabomba"), 1);
    EXPECT_EQ(beforearrival, d <= 20) << "a 20 ms frame moves 4 pixels: it lands in the window";
}

INSTANTIATE_TEST_SUITE_P(World, LandingSound, ::testing::Values(5, 20, 40, 200));

// --- Crushing creatures ----------------------------------------------------------------------

TEST_F(WorldTest, FallingBallExplodesAKindOneCreatureBelowItsTarget) {
    load({
        "#O##@",
        "#.##.",
        "#S##.",
        "####.",
    });
    ASSERT_EQ(lv.objectcount, 1);
    world(kFrame, 3); // the ball's top edge is still 65 pixels or more above the creature's
    EXPECT_EQ(lv.objectcount, 1);
    world(kFrame); // y 56 > 120 - 65
    EXPECT_EQ(lv.objectcount, 0);
    EXPECT_EQ(p.explosioncount, 1);
    EXPECT_EQ(at(2, 3), cell::Empty);
    world(kFrame, 6);
    EXPECT_EQ(at(2, 2), cell::Ball) << "the ball lands in the emptied square";
}

TEST_F(WorldTest, FallingBallTurnsAKindTwoCreatureIntoInfotrons) {
    load({
        "#O##@",
        "#.##.",
        "#Z##.",
        "####.",
    });
    world(kFrame, 4);
    EXPECT_EQ(lv.objectcount, 0);
    EXPECT_EQ(fx.count("explozie"), 1);
    world(kFrame, 6);
    EXPECT_EQ(p.fallcount, 0);
    EXPECT_EQ(joined(rows()), joined({"#.##.", "*O*#.", "***#.", "***#."}));
}

// The test looks at no motion: a block pushed over a creature destroys it at once.
TEST_F(WorldTest, PushedBlockOverACreatureDestroysIt) {
    load({"@B.", "##S"});
    p.pushrightflag = true;
    world(kFrame);
    EXPECT_EQ(lv.objectcount, 0);
    EXPECT_EQ(p.explosioncount, 1);
}

// Creatures further down the column are out of reach until the object travels nearer.
TEST_F(WorldTest, OnlyTheCreatureBelowTheTargetIsCrushed) {
    load({
        "Z#O#@",
        "##.#.",
        "##S#.",
        "##.#.",
        "##Z#.",
        "##.#.",
        "##Z#.",
    });
    ASSERT_EQ(lv.objectcount, 4);
    world(kFrame, 4);
    EXPECT_EQ(lv.objectcount, 3);
    EXPECT_EQ(lv.objects[1].col, 1);
    EXPECT_EQ(lv.objects[2].row, 5);
    EXPECT_EQ(lv.objects[3].row, 7);
}

// --- The full falling list ------------------------------------------------------------------

std::vector<std::string> bigrows(int width, const std::vector<std::string>& pattern) {
    std::vector<std::string> out;
    for (const auto& row : pattern) {
        std::string r;
        while (static_cast<int>(r.size()) < width)
            r += row;
        out.push_back(r.substr(0, width));
    }
    return out;
}

TEST_F(WorldTest, FullFallingListMakesMotionsWait) {
    std::vector<std::string> rowsin = bigrows(60, {"O", ".", "O", ".", "#"});
    rowsin[4][0] = '@';
    load({rowsin[0], rowsin[1], rowsin[2], rowsin[3], rowsin[4]});
    world(kFrame);
    EXPECT_EQ(p.fallcount, kMaxFalling);
    EXPECT_EQ(at(40, 3), cell::Occupied);
    // The balls that found no record keep their cells unmarked.
    for (int32_t c = 41; c <= 60; ++c)
        ASSERT_EQ(at(c, 3), cell::Ball) << c;
    for (int frame = 2; frame <= 9; ++frame) {
        world(kFrame);
        ASSERT_EQ(p.fallcount, kMaxFalling);
        ASSERT_EQ(at(41, 3), cell::Ball);
    }
    world(kFrame); // all land
    EXPECT_EQ(p.fallcount, 0);
    world(kFrame); // the waiting balls start now
    EXPECT_EQ(at(41, 3), cell::Occupied);
    EXPECT_EQ(at(41, 4), cell::Occupied);
    // Until everything has settled no ball is lost or made, and the list never overflows.
    int quiet = 0;
    for (int frame = 0; frame < 600 && quiet < 5; ++frame) {
        world(kFrame);
        ASSERT_LE(p.fallcount, kMaxFalling);
        int balls = 0;
        for (int32_t r = 1; r <= lv.height; ++r)
            for (int32_t c = 1; c <= lv.width; ++c)
                balls += at(c, r) == cell::Ball;
        for (int32_t n = 1; n <= p.fallcount; ++n)
            balls += p.falling[n].code == cell::Ball || p.falling[n].code == cell::BallRollingLeft;
        ASSERT_EQ(balls, 120) << frame;
        quiet = p.fallcount == 0 ? quiet + 1 : 0;
    }
    EXPECT_EQ(quiet, 5) << "the balls never came to rest";
}

// A push the player began always finds its record: the other motions leave it the last one.
TEST_F(WorldTest, PushBeganWithTheListNearlyFullStarts) {
    std::vector<std::string> r = bigrows(60, {"O", ".", "O", ".", "#", "#"});
    r[2] = std::string(41, 'O') + std::string(19, '#');
    r[3] = std::string(41, '.') + std::string(19, '#');
    r[4] = "@O." + std::string(57, '#');
    load({r[0], r[1], r[2], r[3], r[4], r[5]});
    playercell(1, 5);
    p.pushrightflag = true;
    world(kFrame);
    p.pushrightflag = false;
    EXPECT_EQ(p.fallcount, kMaxFalling);
    EXPECT_EQ(at(2, 5), cell::Occupied);
    EXPECT_EQ(at(3, 5), cell::Occupied);
    EXPECT_EQ(at(39, 3), cell::Occupied);
    EXPECT_EQ(at(40, 3), cell::Ball);

    // Without a push the same frame fills the list with falls.
    load({r[0], r[1], r[2], r[3], r[4], r[5]});
    playercell(1, 5);
    world(kFrame);
    EXPECT_EQ(p.fallcount, kMaxFalling);
    EXPECT_EQ(at(40, 3), cell::Occupied);
    EXPECT_EQ(at(41, 3), cell::Ball);
    EXPECT_EQ(at(2, 5), cell::Ball);
}

// One very long frame finishes a roll instead of carrying it round its circle.
TEST_F(WorldTest, LongFrameLandsARoll) {
    for (int32_t d : {300, 600, 900, 1047, 1200, 5000}) {
        load({
            "@O..",
            "##..",
            "####",
        });
        p.pushrightflag = true;
        world(d);
        p.pushrightflag = false;
        EXPECT_EQ(p.fallcount, 0) << d;
        EXPECT_EQ(at(3, 2), cell::Ball) << d;
    }
}

} // namespace
