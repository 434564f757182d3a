// The player's walking, eating, snapping, motion rates, images, own-cell rule, camera and idling.
#include <cmath>
#include <string>

#include "player_fixture.h"

#include "game/core/sprite.h"

namespace {

using namespace playertest;

// The index is the direction: 1 up, 2 down, 3 left, 4 right. Entry 0 means no movement, so it
// would put a neighbour onto the player's own cell.
constexpr int kDx[] = {0, 0, 0, -1, 1};
constexpr int kDy[] = {0, -1, 1, 0, 0};

// A 7 x 7 field of empty cells with the player in the middle, N1 and N2 in direction d.
std::string around(int d, char n1, char n2 = '.') {
    return textmap(7, 7, 4, 4,
                   {{4 + kDx[d], 4 + kDy[d], n1}, {4 + 2 * kDx[d], 4 + 2 * kDy[d], n2}});
}

struct WalkCase {
    const char* name;
    int d;
    char n1;
    int32_t codeafterpress; // N1 in the frame the step starts
    int infotrons, lives, bombs;
    const char* sound;     // nullptr: none
    int32_t codeafterstep; // N1 once the player rests in it
};

class PlayerWalk : public PlayerFixture, public ::testing::WithParamInterface<WalkCase> {};

// Pickups are counted in the frame the step begins, while an infotron, extra life or bomb pickup
// keeps its code until the player is in the cell. A circuit changes at once into an eating code
// that depends on its kind and the direction.
TEST_P(PlayerWalk, EntersCountsAndClears) {
    const WalkCase& w = GetParam();
    load(around(w.d, w.n1));
    const int nc = 4 + kDx[w.d], nr = 4 + kDy[w.d];
    press(direction(w.d));
    frames(1);
    EXPECT_EQ(g->play.playerstate, w.d); // walking states 1..4 follow the directions
    EXPECT_EQ(code(nc, nr), w.codeafterpress);
    EXPECT_EQ(g->play.infotronsgot, w.infotrons);
    EXPECT_EQ(g->play.lives, w.lives);
    EXPECT_EQ(g->play.bombsheld, w.bombs);
    if (w.sound != nullptr) {
        EXPECT_EQ(fx.sounds, std::vector<std::string>{w.sound});
    } else {
        EXPECT_TRUE(fx.sounds.empty());
    }
    release();
    // A step takes 14 frames at the default speed, so 20 let it finish after the release and leave
    // a few frames at rest, in which nothing may be counted again.
    frames(20);
    EXPECT_EQ(column(), nc);
    EXPECT_EQ(row(), nr);
    EXPECT_TRUE(centred());
    EXPECT_EQ(code(nc, nr), w.codeafterstep);
    EXPECT_EQ(g->play.infotronsgot, w.infotrons); // counted once
    EXPECT_EQ(code(4, 4), cell::Empty);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, PlayerWalk,
    ::testing::Values(WalkCase{"Infotron", 4, '*', 12, 1, 3, 0, "infotron", 15},
                      WalkCase{"ExtraLife", 3, '+', 13, 0, 4, 0, "infotron", 15},
                      WalkCase{"BombPickup", 1, 'D', 19, 0, 3, 1, "infotron", 15},
                      WalkCase{"Enterable", 2, 'o', 14, 0, 3, 0, nullptr, 15},
                      WalkCase{"Empty", 2, '.', 15, 0, 3, 0, nullptr, 15},
                      // the eating animation is left to run; the drawing empties it
                      WalkCase{"Circuit1Right", 4, ':', 70, 0, 3, 0, "manancacircuit", 70},
                      WalkCase{"Circuit2Left", 3, ';', 75, 0, 3, 0, "manancacircuit", 75},
                      WalkCase{"Circuit3Up", 1, ',', 80, 0, 3, 0, "manancacircuit", 80},
                      WalkCase{"Circuit1Down", 2, ':', 73, 0, 3, 0, "manancacircuit", 73}),
    [](const auto& info) { return std::string(info.param.name); });

class PlayerMove : public PlayerFixture {};

// The clearing works on the position the player had before the frame's movement. At x = 121 the
// centre has just crossed the border at 120, so the cell is emptied one frame later.
TEST_F(PlayerMove, InfotronVanishesTheMoveAfterTheCentreEntersItsCell) {
    load(textmap(5, 1, 2, 1, {{3, 1, '*'}})); // player x = 100, infotron cell from x = 120
    press(right());
    frames(7); // x = 100 + 3 * 7 = 121: the centre is inside, the cell not yet cleared
    EXPECT_EQ(g->play.pixelx, 121);
    EXPECT_EQ(code(3, 1), cell::Infotron);
    frames(1);
    EXPECT_EQ(code(3, 1), cell::Empty);
    EXPECT_EQ(g->play.infotronsgot, 1);
}

TEST_F(PlayerMove, AStepTakesItsTimeAndEndsOnTheCentreAfterRelease) {
    load(textmap(5, 1, 2, 1, {}));
    // 40 pixels at 0.3 per ms: 13 frames of 10 ms fall short, the 14th arrives.
    EXPECT_EQ(step(right()), 14);
    // The 14th frame would reach 142; the step is cut to the centre at 140, so no error builds up
    // from cell to cell.
    EXPECT_EQ(g->play.playerx, 140);
    EXPECT_EQ(g->play.playerstate, 0);
    // The next step begins in the very next frame.
    press(right());
    frames(1);
    EXPECT_EQ(g->play.playerstate, 4);
    EXPECT_DOUBLE_EQ(g->play.playerx, 143);
}

// Right wins over left, left over down, and down over up. One state is chosen and there is no
// diagonal movement.
TEST_F(PlayerMove, KeysHeldTogetherFollowTheirPriority) {
    struct Case {
        Keys keys;
        int32_t state;
    };
    const Case cases[] = {{{.up = true, .right = true}, 4},
                          {{.up = true, .down = true}, 2},
                          {{.down = true, .left = true}, 3},
                          {{.left = true, .right = true}, 4},
                          {{.up = true, .left = true}, 3}};
    for (const Case& c : cases) {
        load(textmap(5, 5, 3, 3, {}));
        press(c.keys);
        frames(1);
        EXPECT_EQ(g->play.playerstate, c.state);
    }
}

TEST_F(PlayerMove, NothingHappensAgainstAWall) {
    load(around(4, '#'));
    press(right());
    frames(3);
    EXPECT_EQ(g->play.playerstate, 0);
    EXPECT_EQ(g->play.playerx, 180);
    EXPECT_EQ(code(5, 4), cell::Wall);
}

// With takes set to false the cell must keep its code and the player must stay in state 0.
struct SnapCase {
    const char* name;
    int d;
    char n1;
    int32_t snapped; // N1 while being taken; its original code when nothing happens
    bool takes;
    int infotrons, bombs;
    int sounds;
};

class PlayerSnap : public PlayerFixture, public ::testing::WithParamInterface<SnapCase> {};

// Snapping takes the neighbour without moving. It counts at once and puts the player in state 7
// until the cell is empty. Extra lives and enterable cells cannot be taken this way.
TEST_P(PlayerSnap, TakesInPlaceAndEmptiesAfterFourPhases) {
    const SnapCase& s = GetParam();
    load(around(s.d, s.n1));
    const int nc = 4 + kDx[s.d], nr = 4 + kDy[s.d];
    press(snap(direction(s.d)));
    frames(1);
    EXPECT_EQ(code(nc, nr), s.snapped);
    EXPECT_EQ(g->play.playerstate, s.takes ? 7 : 0);
    EXPECT_EQ(g->play.infotronsgot, s.infotrons);
    EXPECT_EQ(g->play.bombsheld, s.bombs);
    EXPECT_EQ(static_cast<int>(fx.sounds.size()), s.sounds);
    EXPECT_EQ(g->play.lives, 3);
    // The phase grows by 300 / 6000 per ms: still there at 70 ms, gone at 90 ms.
    frames(6);
    EXPECT_EQ(code(nc, nr), s.snapped);
    // 0.05 phase per ms makes 3.5 at 70 ms and 4.5 at 90 ms, so the limit of 4 falls between the
    // two checks. The keys are still held, but an empty cell is not taken, so the state returns to
    // 0.
    frames(2);
    EXPECT_EQ(code(nc, nr), s.takes ? cell::Empty : s.snapped);
    EXPECT_EQ(g->play.playerstate, 0);
    EXPECT_EQ(g->play.playerx, 180);
    EXPECT_EQ(g->play.playery, 180);
    EXPECT_EQ(g->play.infotronsgot, s.infotrons); // counted once
    EXPECT_EQ(g->play.bombsheld, s.bombs);
}

INSTANTIATE_TEST_SUITE_P(Cells, PlayerSnap,
                         ::testing::Values(SnapCase{"Circuit", 4, ':', 7, true, 0, 0, 0},
                                           SnapCase{"Infotron", 1, '*', 8, true, 1, 0, 1},
                                           SnapCase{"BombPickup", 3, 'D', 19, true, 0, 1, 0},
                                           SnapCase{"ExtraLife", 2, '+', 13, false, 0, 0, 0},
                                           SnapCase{"Enterable", 4, 'o', 14, false, 0, 0, 0},
                                           SnapCase{"Empty", 4, '.', 15, false, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RateCase {
    int speed;
    int d;
    char n1;
    double moved; // pixels in the first 10 ms
};

// Walking covers speed / 1000 pixels per ms. Pushing right, up or down runs at two thirds of that,
// but pushing left at 100 less than the speed: at 200 a push to the right moves 4/3 pixels in 10
// ms and one to the left moves 1. At 300 both give 2.
TEST_F(PlayerMove, WalkingAndPushingRates) {
    const RateCase cases[] = {
        {300, 4, '.', 3.0},       {200, 3, '.', 2.0}, {400, 1, '.', 4.0},       {300, 4, 'O', 2.0},
        {300, 3, 'O', 2.0},       {200, 3, 'O', 1.0}, {200, 4, 'O', 4.0 / 3.0}, {400, 3, 'B', 3.0},
        {400, 4, 'b', 8.0 / 3.0}, {300, 1, 'B', 2.0}, {200, 2, 'B', 4.0 / 3.0},
    };
    for (const RateCase& c : cases) {
        g->config.speed = c.speed;
        load(around(c.d, c.n1));
        press(direction(c.d));
        frames(1);
        // One axis changes at a time, so the sum is the distance moved, whatever the direction.
        const double moved = std::abs(g->play.playerx - 180) + std::abs(g->play.playery - 180);
        EXPECT_NEAR(moved, c.moved, 1e-9) << "speed " << c.speed << " d " << c.d << " " << c.n1;
    }
}

// A direction of 0 means no key is pressed. The looping flag tells walking, which repeats its
// pictures, from pushing and eating, which play once.
struct ImageCase {
    const char* name;
    bool ball;
    int d;
    char n1;
    bool snapping;
    const char* image;
    int32_t patterns;
    bool looping;
    double animpos; // < 0: not checked
};

class PlayerImage : public PlayerFixture, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(PlayerImage, ShowsTheCharactersImage) {
    const ImageCase& c = GetParam();
    g->config.ballcharacter = c.ball;
    // Direction 0 would put both cells onto the player's own position, so the resting cases use
    // the layout for right.
    load(around(c.d == 0 ? 4 : c.d, c.n1));
    Keys k = direction(c.d);
    k.snap = c.snapping;
    press(k);
    frames(1);
    EXPECT_STREQ(g->play.sprite.image, c.image);
    EXPECT_EQ(g->play.sprite.patterncount, c.patterns);
    EXPECT_EQ(g->play.sprite.looping, c.looping);
    if (c.animpos >= 0) {
        EXPECT_EQ(g->play.sprite.animpos, c.animpos);
    }
}

// The ball has pictures of its own for pushing sideways, while the other character reuses its
// walking ones. Sideways pushes start at animation position 0, but those up and down start at 1.
INSTANTIATE_TEST_SUITE_P(
    Characters, PlayerImage,
    ::testing::Values(ImageCase{"BallRest", true, 0, '.', false, "ball", 1, false, -1},
                      ImageCase{"EddieRest", false, 0, '.', false, "divaz", 1, false, -1},
                      ImageCase{"BallUp", true, 1, '.', false, "ballsus", 2, true, -1},
                      ImageCase{"EddieUp", false, 1, '.', false, "eddiesus", 2, true, -1},
                      ImageCase{"BallDown", true, 2, '.', false, "balljos", 2, true, -1},
                      ImageCase{"EddieDown", false, 2, '.', false, "eddiejos", 2, true, -1},
                      ImageCase{"BallLeft", true, 3, '.', false, "balls", 2, true, -1},
                      ImageCase{"EddieLeft", false, 3, '.', false, "eddies", 2, true, -1},
                      ImageCase{"BallRight", true, 4, '.', false, "balld", 2, true, -1},
                      ImageCase{"EddieRight", false, 4, '.', false, "eddied", 2, true, -1},
                      ImageCase{"BallPushRight", true, 4, 'O', false, "ballid", 2, false, 0},
                      ImageCase{"EddiePushRight", false, 4, 'O', false, "eddied", 2, false, 0},
                      ImageCase{"BallPushLeft", true, 3, 'O', false, "ballis", 2, false, 0},
                      ImageCase{"EddiePushLeft", false, 3, 'B', false, "eddies", 2, false, 0},
                      ImageCase{"BallPushUp", true, 1, 'B', false, "ballsus", 2, false, 1},
                      ImageCase{"EddiePushDown", false, 2, 'B', false, "eddiejos", 2, false, 1},
                      ImageCase{"BallEatInPlace", true, 4, ':', true, "balld", 2, false, 0},
                      ImageCase{"EddieEatInPlace", false, 1, '*', true, "eddiesus", 2, false, 0},
                      // pressing against what does not give way shows the rest image
                      ImageCase{"BallBlocked", true, 4, '#', false, "ball", 1, false, -1},
                      ImageCase{"EddieBlocked", false, 2, '#', false, "divaz", 1, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The picture is a single still pattern, chosen by the character setting, and it replaces the
// walking image once the last life is gone.
TEST_F(PlayerMove, FinalDeathPictureOfEitherCharacter) {
    for (bool ball : {true, false}) {
        g->config.ballcharacter = ball;
        load(around(1, 'u'));
        g->play.lives = 1;
        step(up()); // into the trap, which costs the last life
        frames(3);
        EXPECT_EQ(g->play.lives, 0);
        EXPECT_TRUE(g->play.gameover);
        EXPECT_STREQ(g->play.sprite.image, ball ? "ballmort" : "eddiemort");
        EXPECT_EQ(g->play.sprite.patterncount, 1);
        EXPECT_EQ(g->play.sprite.animpos, 0);
        EXPECT_FALSE(g->play.sprite.looping);
    }
}

// Pickups and most solid things vanish under the player. Traps, ports and cells in the middle of
// the eating animation stay. Code 15 is the empty cell itself, so for it both outcomes are the
// same.
TEST_F(PlayerMove, OwnCellIsEmptiedUnlessItMustOutliveTheVisit) {
    struct Case {
        int32_t code;
        bool kept;
    };
    const Case cases[] = {{12, false}, {13, false}, {32, false}, {3, false},  {63, false},
                          {55, false}, {68, false}, {7, false},  {19, false}, {11, true},
                          {23, true},  {26, true},  {49, true},  {52, true},  {65, true},
                          {70, true},  {81, true},  {100, true}, {15, true}};
    for (const Case& c : cases) {
        load(textmap(5, 5, 3, 3, {}));
        g->play.explosionlock = true; // a trap would cost a life otherwise
        // Written straight under the resting player, which allows codes the player could not walk
        // onto.
        at(3, 3).code = c.code;
        frames(1);
        EXPECT_EQ(code(3, 3), c.kept ? c.code : cell::Empty) << "code " << c.code;
    }
}

// The offset is what must be added to a level position to get the screen position. It follows the
// player on a large level but stops near the edges.
TEST_F(PlayerMove, CameraCentresSmallLevelsAndFollowsOnLargeOnes) {
    load(textmap(10, 5, 2, 2, {}));
    frames(1);
    EXPECT_EQ(g->play.worldx, 80);
    EXPECT_EQ(g->play.worldy, 100);
    // The sprite's position is the corner of its cell in level pixels, 2 * 40 = 80, without the
    // camera offset.
    EXPECT_EQ(g->play.sprite.x, 80);
    EXPECT_EQ(g->play.sprite.y, 80);

    load(textmap(40, 30, 20, 15, {}));
    frames(1);
    EXPECT_EQ(g->play.worldx, 280 - 820); // the centre stays at screen x 280
    EXPECT_EQ(g->play.worldy, 200 - 620);
    press(right());
    frames(1);
    // The offset changes by the same 3 pixels as the player, so the player stays in place on the
    // screen while the level scrolls.
    EXPECT_DOUBLE_EQ(g->play.worldx, 280 - 823.0);

    load(textmap(40, 30, 39, 29, {}));
    frames(1);
    // Following the centre at x = 1580 would give 280 - 1580 = -1300, but the offset stops at
    // -1040. Vertically it stops at -840 instead of -980.
    EXPECT_EQ(g->play.worldx, 560 - 1600);
    EXPECT_EQ(g->play.worldy, 360 - 1200);
}

// The start is random once the two seconds have passed, so the generator gets a fixed seed and the
// test checks just a lower limit for the time at rest.
TEST_F(PlayerMove, IdleAnimationStartsAfterTwoSecondsAtRestAndLasts400Ms) {
    load(textmap(5, 5, 3, 3, {}));
    g->rng.reseed(7);
    int rested = 0;
    // The limit of 100000 ms ends the loop if the animation does not start, and the assertion
    // after it then fails.
    while (!g->play.idling && rested < 100000) {
        frames(1);
        rested += 10;
    }
    ASSERT_TRUE(g->play.idling);
    EXPECT_GT(rested, 2000);
    EXPECT_STREQ(g->play.sprite.image, "divaz");
    EXPECT_EQ(g->play.sprite.patterncount, 4);
    EXPECT_TRUE(g->play.sprite.looping);
    EXPECT_EQ(g->play.sprite.animspeed, 0.01);
    // The frame that started the animation counts as its first 10 ms. With 39 more it reaches 400,
    // which is still allowed; the next one exceeds it and resets the picture and the timer.
    frames(39); // 400 ms of animation counted, not yet more
    EXPECT_TRUE(g->play.idling);
    frames(1);
    EXPECT_FALSE(g->play.idling);
    EXPECT_EQ(g->play.sprite.patterncount, 1);
    EXPECT_EQ(g->play.sprite.animpos, 0);
    EXPECT_EQ(g->play.idletimer, 0);
    // A step resets the rest time.
    frames(150);
    EXPECT_FALSE(g->play.idling);
    press(right());
    frames(1);
    EXPECT_EQ(g->play.idletimer, 0);
}

TEST(SpriteAnimation, LoopsOrStopsOnTheLastPattern) {
    PlayerSprite s;
    s.patterncount = 2;
    s.looping = true;
    s.animspeed = 0.01;
    animatesprite(s, 150);
    EXPECT_DOUBLE_EQ(s.animpos, 1.5);
    animatesprite(s, 100);
    EXPECT_NEAR(s.animpos, 0.5, 1e-12);
    EXPECT_EQ(s.animspeed, 0.01);

    s.looping = false;
    s.patterncount = 4;
    s.animpos = 2.5;
    // Without looping, 3.5 is still within the last of four patterns, numbered 3. The next 100 ms
    // would give 4.5, so the position is set to 3 and the speed to 0, which holds that picture.
    animatesprite(s, 100);
    EXPECT_DOUBLE_EQ(s.animpos, 3.5);
    animatesprite(s, 100);
    EXPECT_EQ(s.animpos, 3);
    EXPECT_EQ(s.animspeed, 0);
}

} // namespace
