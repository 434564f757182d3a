// The roaming creatures: first steps, wall following, turns, the touch on the player, removals.
#include <set>
#include <utility>

#include "world_fixture.h"

namespace {

class MoversTest : public WorldTest {
  protected:
    // Loads a map and keeps the player out of the creatures' way unless a test puts it there.
    void loadmap(const std::vector<std::string_view>& rows, uint64_t seed = 1) {
        std::string text = "map:\n";
        for (auto row : rows)
            (text += row) += '\n';
        auto record = std::make_unique<LevelRecord>();
        parsetextmap(text, *record, &legend);
        p.lastgraphicsfile = record->graphicsfile;
        setuplevel(g, *record);
        g.rng.reseed(seed);
    }
    tobject& obj(int k = 1) { return lv.objects[k]; }
};

// --- The first step -------------------------------------------------------------------------

struct FirstStepCase {
    const char* name;
    std::vector<std::string_view> rows; // the creature at (2, 2)
    int32_t moving;                     // the direction chosen
    int frames;                         // frames of 30 ms until it is chosen
};

class FirstStep : public MoversTest, public ::testing::WithParamInterface<FirstStepCase> {};

// A rotating creature turns anticlockwise (0.45 pictures per 30 ms frame) until it faces an open
// neighbour: up at once, left after picture 2, down after 4, right after 6. A creature of kind 2
// takes the first open neighbour of up, left, down, right at once.
TEST_P(FirstStep, LeavesTowardsTheFirstOpenNeighbour) {
    const FirstStepCase& c = GetParam();
    loadmap(c.rows);
    ASSERT_EQ(lv.objectcount, 1);
    for (int frame = 1; frame < c.frames; ++frame) {
        movers(30);
        ASSERT_EQ(obj().moving, 0) << frame;
    }
    movers(30);
    EXPECT_EQ(obj().moving, c.moving);
    EXPECT_EQ(lv.turning[1], 0);
    EXPECT_EQ(at(2, 2), cell::Occupied);
    EXPECT_DOUBLE_EQ(obj().x, 80);
    EXPECT_DOUBLE_EQ(obj().y, 80) << "no motion in the frame the step is chosen";
}

INSTANTIATE_TEST_SUITE_P(
    Movers, FirstStep,
    ::testing::Values(FirstStepCase{"RotatingUp", {"#.#@", "#S##", "####"}, 1, 1},
                      FirstStepCase{"RotatingLeft", {"###@", ".S##", "####"}, 2, 5},
                      FirstStepCase{"RotatingDown", {"###@", "#S##", "#.##"}, 3, 9},
                      FirstStepCase{"RotatingRight", {"###@", "#S.#", "####"}, 4, 14},
                      FirstStepCase{"RotatingLeftBeforeDown", {"###@", ".S##", "#.##"}, 2, 5},
                      FirstStepCase{"TurningAtOnceUp", {"#.#@", ".Z.#", "#.##"}, 1, 1},
                      FirstStepCase{"TurningAtOnceLeft", {"###@", ".Z.#", "#.##"}, 2, 1},
                      FirstStepCase{"TurningAtOnceDown", {"###@", "#Z.#", "#.##"}, 3, 1},
                      FirstStepCase{"TurningAtOnceRight", {"###@", "#Z.#", "####"}, 4, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoversTest, EnclosedCreaturesWaitUntilANeighbourOpens) {
    loadmap({
        "#####@",
        "#S#Z##",
        "######",
    });
    ASSERT_EQ(lv.objectcount, 2);
    movers(20, 100);
    EXPECT_EQ(obj(1).moving, 0);
    EXPECT_EQ(obj(2).moving, 0);
    EXPECT_GT(obj(1).phase, 0) << "a rotating creature goes on turning";
    EXPECT_LT(obj(1).phase, 8.0 + 1e-9);
    EXPECT_EQ(obj(2).phase, 0);
    EXPECT_EQ(obj(2).frame, 0);

    lv.cells[1][4].code = cell::Empty; // above the second one
    movers(20);
    EXPECT_EQ(obj(2).moving, 1);
}

// --- Following walls -------------------------------------------------------------------------

class WallFollowing : public MoversTest, public ::testing::WithParamInterface<char> {};

// Round a single wall cell: the creature keeps the wall on its right, turning around each corner
// just after passing the wall's end, and marks only its own cells.
TEST_P(WallFollowing, CirclesAWallCell) {
    std::string row3 = ".?#..#.";
    row3[1] = GetParam();
    loadmap({
        ".....#@",
        ".....#.",
        row3,
        ".....#.",
        ".....#.",
    });
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {2, 2}, {3, 2}, {4, 2}, {4, 3}, {4, 4}, {3, 4}, {2, 4}, {2, 3}, {2, 2}, {3, 2}};
    std::vector<std::pair<int32_t, int32_t>> got;
    for (int i = 0; i < 400 && got.size() < expected.size(); ++i) {
        const int32_t before = obj().moving;
        movers(20);
        if (before != 0 && obj().moving == 0) {
            got.emplace_back(obj().col, obj().row);
            // On arrival the cell left is empty and only the creature's new cell is held.
            int held = 0;
            for (int32_t r = 1; r <= 5; ++r)
                for (int32_t c = 1; c <= 5; ++c)
                    held += at(c, r) == cell::Occupied;
            ASSERT_EQ(held, 1);
            ASSERT_EQ(at(obj().col, obj().row), cell::Occupied);
        }
    }
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Movers, WallFollowing, ::testing::Values('S', 'Z'));

// Facing a wall at a T-junction the creature goes left or right at random, by the seed.
TEST_F(MoversTest, TJunctionChoosesBySeed) {
    int left = 0, right = 0;
    for (uint64_t seed = 1; seed <= 64; ++seed) {
        int32_t chosen[2] = {0, 0};
        for (int run = 0; run < 2; ++run) {
            loadmap(
                {
                    "######",
                    ".....#",
                    "##Z###",
                    "#####@",
                },
                seed);
            for (int i = 0; i < 40 && !(obj().row == 2 && obj().moving != 0 && obj().moving != 1);
                 ++i)
                movers(20);
            chosen[run] = obj().moving;
        }
        ASSERT_EQ(chosen[0], chosen[1]) << "seed " << seed << " replays differently";
        ASSERT_TRUE(chosen[0] == 2 || chosen[0] == 4) << chosen[0];
        (chosen[0] == 2 ? left : right)++;
    }
    EXPECT_GT(left, 16);
    EXPECT_GT(right, 16);
}

// A rotating creature turns a quarter (two pictures, 133 ms) before it moves; the other kind moves
// in the next frame.
TEST_F(MoversTest, TurnsBeforeMoving) {
    loadmap({
        "######",
        "...###",
        "##S###",
        "#####@",
    }); // only left open at the T
    for (int i = 0; i < 40 && !(obj().row == 2 && obj().moving == 2); ++i)
        movers(20);
    ASSERT_EQ(obj().moving, 2);
    ASSERT_EQ(lv.turning[1], 1);
    EXPECT_EQ(obj().frame, 0);
    // 0.3 pictures per frame from 0.3: pictures 0, 0, 0, 1, 1, then 2 in the sixth frame.
    const int32_t frames[] = {0, 0, 1, 1, 1};
    for (int32_t f : frames) {
        movers(20);
        EXPECT_EQ(obj().frame, f);
        EXPECT_EQ(lv.turning[1], 1);
        EXPECT_DOUBLE_EQ(obj().x, 120);
    }
    movers(20);
    EXPECT_EQ(obj().frame, 2);
    EXPECT_EQ(lv.turning[1], 0);
    EXPECT_DOUBLE_EQ(obj().x, 114) << "the turn ends and the step starts in the same frame";

    loadmap({
        "######",
        "...###",
        "##Z###",
        "#####@",
    });
    for (int i = 0; i < 40 && !(obj().row == 2 && obj().moving == 2); ++i)
        movers(20);
    ASSERT_EQ(obj().moving, 2);
    movers(20);
    EXPECT_DOUBLE_EQ(obj().x, 114);
    EXPECT_EQ(obj().frame, 0) << "kind 2 shows one picture";
}

// --- Cells, steps and arrivals ---------------------------------------------------------------

struct StepCase {
    const char* name;
    std::vector<std::string_view> rows; // a kind-2 creature at (2, 2), one way open
    int32_t moving;
    int32_t col1, row1; // its cell in the first frame of motion
};

class StepCells : public MoversTest, public ::testing::WithParamInterface<StepCase> {};

// Going up or left the creature is in its target cell from its first frame of motion; going down
// or right only on arrival, 7 frames of 20 ms later (0.3 pixels per ms).
TEST_P(StepCells, CellChangesAtOnceUpAndLeftOnArrivalDownAndRight) {
    const StepCase& c = GetParam();
    loadmap(c.rows);
    movers(20);
    ASSERT_EQ(obj().moving, c.moving);
    movers(20);
    EXPECT_EQ(obj().col, c.col1);
    EXPECT_EQ(obj().row, c.row1);
    EXPECT_EQ(at(2, 2), cell::Occupied) << "the cell left stays held during the step";
    const int32_t tc = 2 + (c.moving == 4) - (c.moving == 2);
    const int32_t tr = 2 + (c.moving == 3) - (c.moving == 1);
    EXPECT_EQ(at(tc, tr), cell::Empty) << "the target is marked only on arrival";
    movers(20, 5);
    EXPECT_EQ(obj().moving, c.moving);
    movers(20); // 7 * 6 = 42 pixels: past the target
    EXPECT_EQ(obj().moving, 0);
    EXPECT_EQ(obj().col, tc);
    EXPECT_EQ(obj().row, tr);
    EXPECT_DOUBLE_EQ(obj().x, 40.0 * tc);
    EXPECT_DOUBLE_EQ(obj().y, 40.0 * tr);
    EXPECT_EQ(at(2, 2), cell::Empty);
    EXPECT_EQ(at(tc, tr), cell::Occupied);
    EXPECT_EQ(obj().heading, c.moving);
}

INSTANTIATE_TEST_SUITE_P(Movers, StepCells,
                         ::testing::Values(StepCase{"Up", {"#.#@", "#Z##", "####"}, 1, 2, 1},
                                           StepCase{"Left", {"###@", ".Z##", "####"}, 2, 1, 2},
                                           StepCase{"Down", {"###@", "#Z##", "#.##"}, 3, 2, 2},
                                           StepCase{"Right", {"###@", "#Z.#", "####"}, 4, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The touch on the player -----------------------------------------------------------------

struct TouchCase {
    const char* name;
    std::vector<std::string_view> rows; // the creature at (2, 2), the player in its way
    int frames;                         // frames of 20 ms until the touch, the choice included
};

class Touch : public MoversTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(Touch, ExplodesThePlayersCellWithTheCreatureInIt) {
    const TouchCase& c = GetParam();
    loadmap(c.rows);
    movers(20, c.frames - 1);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.explosioncount, 0);
    movers(20);
    EXPECT_EQ(p.lives, 2);
    ASSERT_EQ(p.explosioncount, 1);
    EXPECT_EQ(p.explosionlist[1].column, p.pixelx / 40);
    EXPECT_EQ(p.explosionlist[1].row, p.pixely / 40);
    EXPECT_EQ(lv.objectcount, 0) << "the blast is centred on the creature's own cell";
}

TEST_P(Touch, PassesHarmlesslyWhenInvulnerable) {
    const TouchCase& c = GetParam();
    loadmap(c.rows);
    g.shell.vulnerable = false;
    movers(20, 30);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.explosioncount, 0);
    EXPECT_EQ(lv.objectcount, 1);
}

INSTANTIATE_TEST_SUITE_P(Movers, Touch,
                         ::testing::Values(TouchCase{"MovingUp", {"#@#", "#Z#", "###"}, 2},
                                           TouchCase{"MovingLeft", {"###", "@Z#", "###"}, 2},
                                           TouchCase{"MovingDown", {"###", "#Z#", "#@#"}, 8},
                                           TouchCase{"MovingRight", {"###", "#Z@", "###"}, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// While the explosion lock is set a touch does nothing.
TEST_F(MoversTest, TouchDoesNothingUnderTheExplosionLock) {
    loadmap({
        "#@#",
        "#Z#",
        "###",
    });
    p.explosionlock = true;
    movers(20, 2);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.explosioncount, 0);
    EXPECT_EQ(obj().row, 1);
}

// --- Removals during the pass -----------------------------------------------------------------

// The second creature's touch blows up itself and the first; the third, far away and in the middle
// of a turn, is still processed once in the same frame, with its own turn marker.
TEST_F(MoversTest, CreatureAfterARemovalIsProcessedOnceWithItsMarker) {
    loadmap({
        "#Z#####",
        "##@Z###",
        "#######",
        "....S..",
        ".......",
    });
    ASSERT_EQ(lv.objectcount, 3);
    movers(20); // the second sets out left, into the player's cell
    ASSERT_EQ(obj(2).moving, 2);
    // Put the third in the middle of a left turn.
    tobject& third = obj(3);
    third.moving = 2;
    third.targetx = third.x - 40;
    third.phase = 0.9;
    third.frame = 0;
    lv.turning[3] = 1;
    movers(20);
    EXPECT_EQ(p.lives, 2);
    ASSERT_EQ(lv.objectcount, 1);
    EXPECT_EQ(obj(1).col, 5);
    EXPECT_NEAR(obj(1).phase, 1.2, 1e-9) << "processed exactly once";
    EXPECT_EQ(lv.turning[1], 1);
}

// With the list order A B, B's blast removing A before it does not make the pass skip or repeat.
TEST_F(MoversTest, RemovalBeforeTheCurrentCreatureKeepsTheOrder) {
    loadmap({
        "#Z#####",
        "##@Z###",
        "#######",
        "..Z....",
        "....Z..",
    });
    ASSERT_EQ(lv.objectcount, 4);
    movers(20);
    const double x3 = obj(3).x, x4 = obj(4).x;
    const int32_t m3 = obj(3).moving, m4 = obj(4).moving;
    ASSERT_NE(m3, 0);
    ASSERT_NE(m4, 0);
    movers(20);
    ASSERT_EQ(lv.objectcount, 2);
    // Both moved one frame's 6 pixels along their steps.
    const double moved3 = std::abs(obj(1).x - x3) + std::abs(obj(1).y - 160);
    const double moved4 = std::abs(obj(2).x - x4) + std::abs(obj(2).y - 200);
    EXPECT_DOUBLE_EQ(moved3, 6);
    EXPECT_DOUBLE_EQ(moved4, 6);
}

} // namespace
