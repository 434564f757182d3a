// The player's pushes, ports, terminals, traps, phased cells, pushers, exit, lives, bombs and tips.
#include <string>
#include <utility>
#include <vector>

#include "player_fixture.h"

#include "game/core/tick.h"

namespace {

using namespace playertest;

// Indexed by direction: 1 up, 2 down, 3 left, 4 right, with 0 for no movement. Rows grow
// downwards, so up has dy = -1. The walking states 1 to 4 use the same numbers, which lets a test
// compare playerstate with a direction.
constexpr int kDx[] = {0, 0, 0, -1, 1};
constexpr int kDy[] = {0, -1, 1, 0, 0};

// Places n1 next to the player, who stands at (4, 4), and n2 one cell further the same way. With d
// = 4 that is (5, 4) and (6, 4). The centre of cell c lies at c * 40 + 20, so the player starts at
// x = y = 180.
std::string around(int d, char n1, char n2 = '.') {
    return textmap(7, 7, 4, 4,
                   {{4 + kDx[d], 4 + kDy[d], n1}, {4 + 2 * kDx[d], 4 + 2 * kDy[d], n2}});
}

// Any value other than 1, 2 or 3 reads the right flag, so callers must pass a real direction; 0
// would be taken for right.
bool pushflag(const PlayState& p, int d) {
    switch (d) {
    case 1:
        return p.pushupflag;
    case 2:
        return p.pushdownflag;
    case 3:
        return p.pushleftflag;
    default:
        return p.pushrightflag;
    }
}

bool anypushflag(const PlayState& p) {
    return p.pushupflag || p.pushdownflag || p.pushleftflag || p.pushrightflag;
}

class PlayerActions : public PlayerFixture {};

// The round object 'O' and the falling block 'b' give way sideways only, while 'B' can be pushed
// in all four directions. In each accepted case the cell beyond is empty; a circuit, infotron,
// wall or another object there refuses the push.
TEST_F(PlayerActions, PushesPerCodeDirectionAndWhatLiesBeyond) {
    struct Case {
        int d;
        char n1, n2;
        // Pushing has its own states, apart from walking: 5 right, 6 left, 8 up and 9 down.
        int32_t state; // 0: refused
    };
    const Case cases[] = {
        {4, 'O', '.', 5}, {3, 'O', '.', 6}, {4, 'B', '.', 5}, {3, 'B', '.', 6}, {4, 'b', '.', 5},
        {3, 'b', '.', 6}, {1, 'B', '.', 8}, {2, 'B', '.', 9}, {1, 'O', '.', 0}, {2, 'O', '.', 0},
        {1, 'b', '.', 0}, {2, 'b', '.', 0}, {4, 'O', ':', 0}, {3, 'B', '*', 0}, {1, 'B', '#', 0},
        {2, 'B', 'o', 0}, {4, 'b', 'O', 0},
    };
    for (const Case& c : cases) {
        load(around(c.d, c.n1, c.n2));
        // Leaves just the sounds of the one frame that follows, so the comparison with a single
        // "impinge" is exact.
        fx.sounds.clear();
        press(direction(c.d));
        frames(1);
        SCOPED_TRACE("d " + std::to_string(c.d) + " " + c.n1 + c.n2);
        EXPECT_EQ(g->play.playerstate, c.state);
        // The key stays held through the second frame too. The state must survive it while the
        // flag drops, so code that reads the flag has one frame in which to see a new push.
        if (c.state != 0) {
            EXPECT_TRUE(pushflag(g->play, c.d));
            EXPECT_EQ(fx.sounds, std::vector<std::string>{"impinge"});
            // The flag belongs to the frame in which the push starts.
            frames(1);
            EXPECT_FALSE(anypushflag(g->play));
            EXPECT_EQ(g->play.playerstate, c.state);
        } else {
            EXPECT_FALSE(anypushflag(g->play));
            EXPECT_TRUE(fx.sounds.empty());
            EXPECT_EQ(g->play.playerx, 180);
            EXPECT_EQ(g->play.playery, 180);
        }
    }
}

// Level cells run from 1 to width and 1 to height; the ring around them lies at 0 and at width + 1
// or height + 1. In the first case width is 4, the block stands in column 4 and the cell beyond is
// ring column 5.
TEST_F(PlayerActions, PushNeedsTheObjectToStayInsideTheLevel) {
    // The ring cell beyond has been emptied (a throw can do that); the push is still refused.
    struct Case {
        int d;
        int width, height, startc, startr, bc, br, ringc, ringr;
    };
    const Case cases[] = {{4, 4, 3, 3, 2, 4, 2, 5, 2},
                          {3, 4, 3, 2, 2, 1, 2, 0, 2},
                          {1, 3, 4, 2, 2, 2, 1, 2, 0},
                          {2, 3, 4, 2, 3, 2, 4, 2, 5}};
    for (const Case& c : cases) {
        load(textmap(c.width, c.height, c.startc, c.startr, {{c.bc, c.br, 'B'}}));
        // With the ring cell empty, its content no longer blocks the push, so a refusal has to
        // come from the position check.
        at(c.ringc, c.ringr).code = cell::Empty;
        press(direction(c.d));
        frames(1);
        EXPECT_EQ(g->play.playerstate, 0) << "d " << c.d;
        EXPECT_FALSE(anypushflag(g->play));
    }
}

// A push needs a free place in the falling list. At kMaxFalling it is refused without a flag or
// state change; one below, the key that is still held starts it in the next frame.
TEST_F(PlayerActions, PushRefusedWhileTheFallingListIsFull) {
    load(around(4, 'O'));
    g->play.fallcount = kMaxFalling;
    press(right());
    frames(1);
    EXPECT_EQ(g->play.playerstate, 0);
    EXPECT_FALSE(g->play.pushrightflag);
    g->play.fallcount = kMaxFalling - 1;
    frames(1);
    EXPECT_EQ(g->play.playerstate, 5);
    EXPECT_TRUE(g->play.pushrightflag);
}

// Runs the whole simulation step instead of the player's frames alone, because the pushed object
// has to be moved as well. The upward case leaves the player directly under the block, which must
// not cost a life.
TEST_F(PlayerActions, PushedObjectMovesInTheSameTickAndThePlayerFollows) {
    struct Case {
        const char* rows;
        int d;
        int speed;
        int objc, objr; // where the object starts
        int32_t object;
    };
    const Case cases[] = {
        {".@O..\n#####\n", 4, 300, 3, 1, cell::Ball},
        {"..O@.\n#####\n", 3, 200, 3, 1, cell::Ball},
        {"...\n.B.\n.@.\n", 1, 300, 2, 2, cell::Block},
        {".@.\n.B.\n...\n###\n", 2, 400, 2, 2, cell::Block},
        {".b@.\n####\n", 3, 300, 2, 1, cell::FallingBlock},
    };
    for (const Case& c : cases) {
        g->config.speed = c.speed;
        load(c.rows);
        const int toc = c.objc + kDx[c.d], tor = c.objr + kDy[c.d];
        // One tick with the key down is enough to start the push. After the release both the
        // player and the object still finish their cell.
        press(direction(c.d));
        simulationstep(*g, 10);
        release();
        SCOPED_TRACE(c.rows);
        // During the move both cells are reserved: the one the object leaves, which the player is
        // entering, and the one it is heading for. Nothing else may treat either as empty.
        EXPECT_EQ(code(c.objc, c.objr), cell::Occupied);
        EXPECT_EQ(code(toc, tor), cell::Occupied);
        // 600 ms covers the slowest case: pushing left at speed 200 gives 1 pixel per 10 ms, so 40
        // pixels take 400 ms.
        for (int i = 0; i < 60; ++i) simulationstep(*g, 10);
        EXPECT_EQ(code(toc, tor), c.object);
        EXPECT_EQ(code(c.objc, c.objr), cell::Empty);
        // The player ends in the cell where the object started, one cell behind it.
        EXPECT_EQ(column(), c.objc);
        EXPECT_EQ(row(), c.objr);
        EXPECT_TRUE(centred());
        EXPECT_EQ(g->play.lives, 3);
    }
}

// The counters are totals expected after the move, with lives starting at 3. The name becomes part
// of the test's name, so it must be unique and made of letters and digits.
struct PortCase {
    const char* name;
    int d;
    char port, beyond;
    bool passes;
    int infotrons, lives, bombs;
};

class PlayerPort : public PlayerFixture, public ::testing::WithParamInterface<PortCase> {};

// A port is crossed in one move that ends two cells on. What lies beyond is collected or
// overwritten, even a wall, but the pushable objects 'O', 'B' and 'b' block the passage, as does a
// port facing another way.
TEST_P(PlayerPort, PassesTwoCellsUnlessAPushableLiesBeyond) {
    const PortCase& p = GetParam();
    load(around(p.d, p.port, p.beyond));
    const int portc = 4 + kDx[p.d], portr = 4 + kDy[p.d];
    const int endc = 4 + 2 * kDx[p.d], endr = 4 + 2 * kDy[p.d];
    const int32_t portcode = code(portc, portr);
    press(direction(p.d));
    // The pickup beyond the port counts in the very first frame, long before the player arrives,
    // and makes no sound.
    frames(1);
    EXPECT_EQ(g->play.infotronsgot, p.infotrons);
    EXPECT_EQ(g->play.lives, p.lives);
    EXPECT_EQ(g->play.bombsheld, p.bombs);
    EXPECT_TRUE(fx.sounds.empty());
    release();
    // The key is already released, so the player has to travel both cells on one press. At 3
    // pixels a frame, 80 pixels take 27 frames, which leaves a margin.
    frames(40);
    EXPECT_TRUE(centred());
    if (p.passes) {
        EXPECT_EQ(column(), endc);
        EXPECT_EQ(row(), endr);
        EXPECT_EQ(code(endc, endr), cell::Empty); // whatever lay there is gone
    } else {
        EXPECT_EQ(column(), 4);
        EXPECT_EQ(row(), 4);
    }
    // The player's own cell is normally emptied on the way, but a port must come through the
    // crossing unchanged.
    EXPECT_EQ(code(portc, portr), portcode);
    EXPECT_EQ(g->play.infotronsgot, p.infotrons);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, PlayerPort,
    ::testing::Values(PortCase{"Right", 4, '>', '.', true, 0, 3, 0},
                      PortCase{"Down", 2, 'v', '.', true, 0, 3, 0},
                      PortCase{"Left", 3, '<', '.', true, 0, 3, 0},
                      PortCase{"Up", 1, '^', '.', true, 0, 3, 0},
                      PortCase{"InfotronBeyondCountedSilently", 4, '>', '*', true, 1, 3, 0},
                      PortCase{"ExtraLifeBeyond", 1, '^', '+', true, 0, 4, 0},
                      PortCase{"BombBeyond", 3, '<', 'D', true, 0, 3, 1},
                      PortCase{"WallBeyond", 2, 'v', '#', true, 0, 3, 0},
                      PortCase{"BallBeyond", 4, '>', 'O', false, 0, 3, 0},
                      PortCase{"BlockBeyond", 1, '^', 'B', false, 0, 3, 0},
                      PortCase{"FallingBlockBeyond", 3, '<', 'b', false, 0, 3, 0},
                      PortCase{"WrongWayRight", 3, '>', '.', false, 0, 3, 0},
                      PortCase{"WrongWayUp", 2, '^', '.', false, 0, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerActions, PortNeedsTheFarSideInsideTheLevel) {
    // Up through a port on row 1 would land on the ring.
    load(textmap(3, 3, 2, 2, {{2, 1, '^'}}));
    press(up());
    frames(1);
    EXPECT_EQ(g->play.playerstate, 0);
    // The same limit at the bottom: the level has 4 rows, so a port on row 4 would lead to ring
    // row 5.
    load(textmap(3, 4, 2, 3, {{2, 4, 'v'}}));
    press(down());
    frames(1);
    EXPECT_EQ(g->play.playerstate, 0);
}

// The reach is measured from the player, not from the terminal. With the player at column 13 it
// covers columns 3 to 23: the block at column 24 is just ten from the terminal at 14 but eleven
// from the player, and stays.
TEST_F(PlayerActions, TerminalSetsOffBlocksWithinTenCellsInScanOrder) {
    // Player at (13, 13), terminal to its right; blocks in and out of reach.
    load(textmap(25, 25, 13, 13,
                 {{14, 13, 'T'},
                  {20, 3, 'b'}, // row 3 first, then by column
                  {3, 3, 'B'},
                  {23, 23, 'B'},
                  {8, 9, 'B'},
                  {9, 9, 'B'}, // set off by its neighbour's blast, so the scan skips it
                  {2, 13, 'B'},
                  {24, 13, 'b'},
                  {13, 2, 'B'},
                  {13, 24, 'B'}}));
    press(right());
    // A single frame sets off the blocks and leaves them in the explosion list, so the list shows
    // the order in which they were hit.
    frames(1);
    std::vector<std::pair<int, int>> got;
    // The list is counted from 1, so the last entry is at explosioncount itself.
    for (int k = 1; k <= g->play.explosioncount; ++k)
        got.emplace_back(g->play.explosionlist[k].column, g->play.explosionlist[k].row);
    // Rows come first, then columns within a row. The block at (9, 9) appears once, although both
    // the blast beside it and the scan could have added it.
    const std::vector<std::pair<int, int>> expected = {{3, 3}, {20, 3}, {8, 9}, {9, 9}, {23, 23}};
    EXPECT_EQ(got, expected);
    // Each of these lies eleven cells from the player along one axis, one step outside the reach
    // on each side.
    for (auto [c, r] : std::vector<std::pair<int, int>>{{2, 13}, {24, 13}, {13, 2}, {13, 24}})
        EXPECT_NE(code(c, r), cell::Empty) << c << "," << r;
    // Using a terminal is not a move: the player stays at rest on the centre of the cell, and this
    // kind of terminal keeps its code, ready for another use.
    EXPECT_EQ(g->play.playerstate, 0);
    EXPECT_EQ(g->play.playerx, 13 * 40 + 20);
    EXPECT_EQ(code(14, 13), cell::Terminal);
    EXPECT_EQ(g->play.lives, 3);
}

// The lone block at (1, 7) is three cells away on both axes, so whichever side the terminal is on,
// exactly one explosion must follow.
TEST_F(PlayerActions, TerminalWorksFromEverySide) {
    for (int d = 1; d <= 4; ++d) {
        load(textmap(7, 7, 4, 4, {{4 + kDx[d], 4 + kDy[d], 'T'}, {1, 7, 'B'}}));
        press(direction(d));
        frames(1);
        EXPECT_EQ(g->play.explosioncount, 1) << "d " << d;
        EXPECT_EQ(code(1, 7), cell::Empty);
    }
}

// This kind reacts to a press downwards from the cell above it and then turns into a used one.
// Pressed from the side it keeps its code and sets nothing off.
TEST_F(PlayerActions, TerminalFromAboveIsUsedOnlyFromAbove) {
    load(textmap(7, 7, 4, 4, {{4, 5, 't'}, {1, 1, 'B'}}));
    press(down());
    frames(1);
    EXPECT_EQ(g->play.explosioncount, 1);
    EXPECT_EQ(code(4, 5), cell::UsedTerminal);
    EXPECT_EQ(g->play.playerstate, 0);

    load(textmap(7, 7, 4, 4, {{5, 4, 't'}, {1, 1, 'B'}}));
    press(right());
    frames(1);
    EXPECT_EQ(g->play.explosioncount, 0);
    EXPECT_EQ(code(5, 4), cell::TerminalFromAbove);
}

struct TrapCase {
    const char* name;
    char trap;
    int d; // the direction that enters it
};

class PlayerTrap : public PlayerFixture, public ::testing::WithParamInterface<TrapCase> {};

// The player steps from (4, 4) onto the trap and is thrown back through (4, 4) to the cell behind
// it. For 'u' the trap is at (4, 3) and the player lands at (4, 5), on the wall placed there.
TEST_P(PlayerTrap, EnteredOneWayThenThrownTwoCellsBack) {
    const TrapCase& t = GetParam();
    const int tc = 4 + kDx[t.d], tr = 4 + kDy[t.d];     // the trap
    const int endc = 4 - kDx[t.d], endr = 4 - kDy[t.d]; // one past where the player came from
    load(textmap(7, 7, 4, 4, {{tc, tr, t.trap}, {endc, endr, '#'}}));
    // Arriving does no harm yet. The trap acts in the next frame, when the player is at rest on
    // it, so the lives are still 3 here.
    step(direction(t.d));
    EXPECT_EQ(column(), tc);
    EXPECT_EQ(row(), tr);
    EXPECT_EQ(g->play.lives, 3);
    frames(1); // at rest on the trap
    EXPECT_EQ(g->play.lives, 2);
    EXPECT_TRUE(g->play.dying);
    // An assertion, because the next lines read the first entry, which means something only if the
    // list holds one.
    ASSERT_EQ(g->play.explosioncount, 1);
    EXPECT_EQ(g->play.explosionlist[1].column, tc);
    EXPECT_EQ(g->play.explosionlist[1].row, tr);
    EXPECT_EQ(fx.soundcount("explozie"), 1);
    // The explosion starts on the trap's cell but does not empty it, unlike the one on a phased
    // cell. Each trap direction has its own code here.
    EXPECT_EQ(code(tc, tr), t.trap == 'u' ? 25 : t.trap == 'd' ? 24 : t.trap == 'l' ? 23 : 26);
    // Long enough for the 110 ms pause after the lost life and for the 80 pixels of the throw,
    // about 27 frames at 3 pixels each.
    frames(60);
    EXPECT_EQ(column(), endc);
    EXPECT_EQ(row(), endr);
    EXPECT_TRUE(centred());
    EXPECT_EQ(code(endc, endr), cell::Empty); // thrown over a wall, which is gone
    EXPECT_EQ(g->play.lives, 2);
}

TEST_P(PlayerTrap, RefusedFromTheOtherSide) {
    const TrapCase& t = GetParam();
    // Swaps up with down and left with right, so the trap is approached against its direction.
    const int opposite = t.d == 1 ? 2 : t.d == 2 ? 1 : t.d == 3 ? 4 : 3;
    load(around(opposite, t.trap));
    press(direction(opposite));
    frames(1);
    EXPECT_EQ(g->play.playerstate, 0);
}

INSTANTIATE_TEST_SUITE_P(Traps, PlayerTrap,
                         ::testing::Values(TrapCase{"EnteredUp", 'u', 1},
                                           TrapCase{"EnteredDown", 'd', 2},
                                           TrapCase{"EnteredLeft", 'l', 3},
                                           TrapCase{"EnteredRight", 'r', 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The explosion lock prevents the explosion and the lost life, but not the throw. State 2 is the
// downward move that follows from entering upwards.
TEST_F(PlayerActions, TrapThrowsEvenWhenTheLockSparesTheLife) {
    load(textmap(7, 7, 4, 4, {{4, 3, 'u'}}));
    step(up());
    // Set after the step and before the first frame at rest, which is the one where the trap acts.
    g->play.explosionlock = true;
    frames(1);
    EXPECT_EQ(g->play.playerstate, 2);
    EXPECT_EQ(g->play.lives, 3);
    EXPECT_FALSE(g->play.dying);
    EXPECT_EQ(g->play.explosioncount, 0);
    // No life was lost, so there is no pause: 27 frames cover the two cells from row 3 to row 5.
    frames(40);
    EXPECT_EQ(row(), 5);
}

// The pause ends once more than 100 ms have passed: at 100 ms the player is still held, at 110 ms
// the dying flag clears, and the first movement comes in the frame after that.
TEST_F(PlayerActions, DeathPauseFreezesJustOverAHundredMs) {
    load(textmap(7, 7, 4, 4, {{4, 3, 'u'}}));
    step(up());
    frames(1); // the trap: the throw starts, and a life is lost
    const double y = g->play.playery;
    // With the lock on, the check after the pause shows that its end releases the lock as well.
    g->play.explosionlock = true;
    frames(10); // 100 ms
    EXPECT_TRUE(g->play.dying);
    EXPECT_EQ(g->play.playery, y);
    frames(1); // 110 ms: the pause ends, without a move
    EXPECT_FALSE(g->play.dying);
    EXPECT_FALSE(g->play.explosionlock);
    EXPECT_EQ(g->play.playery, y);
    frames(1);
    EXPECT_DOUBLE_EQ(g->play.playery, y + 3); // carries on in the state it had
    EXPECT_EQ(g->play.playerstate, 2);
    EXPECT_FALSE(g->play.gameover);
}

// With the last life gone the pause does not end. 500 ms is far beyond its usual 110 ms, yet the
// dying flag stays set, the throw does not proceed and the pressed key has no effect.
TEST_F(PlayerActions, WithoutLivesTheMoveStops) {
    load(textmap(7, 7, 4, 4, {{4, 3, 'u'}}));
    g->play.lives = 1;
    step(up());
    frames(1);
    const double y = g->play.playery;
    press(left());
    frames(50);
    EXPECT_TRUE(g->play.gameover);
    EXPECT_TRUE(g->play.dying);
    EXPECT_EQ(g->play.playery, y);
    EXPECT_EQ(g->play.playerx, 180);
}

// Both limits are exclusive: 2.5 and 5.9 cost a life, 2 and 6 do not. The lock overrides the
// phase, and an explosion empties the cell.
TEST_F(PlayerActions, RestingOnAPhasedCellExplodesItBetweenPhasesTwoAndSix) {
    struct Case {
        double phase;
        bool lock;
        bool explodes;
    };
    const Case cases[] = {{4, false, true},  {2.5, false, true}, {5.9, false, true},
                          {2, false, false}, {6, false, false},  {0, false, false},
                          {7, false, false}, {4, true, false}};
    for (const Case& c : cases) {
        load(textmap(5, 5, 3, 3, {}));
        at(3, 3).code = cell::Phased;
        at(3, 3).phase = c.phase;
        g->play.explosionlock = c.lock;
        frames(1);
        SCOPED_TRACE("phase " + std::to_string(c.phase));
        EXPECT_EQ(g->play.lives, c.explodes ? 2 : 3);
        EXPECT_EQ(g->play.explosioncount, c.explodes ? 1 : 0);
        EXPECT_EQ(code(3, 3), c.explodes ? cell::Empty : cell::Phased);
    }
}

// Phase 6 itself still refuses; it must be exceeded. Up and down are refused even at 7.5, a phase
// that lets the player in from the side.
TEST_F(PlayerActions, PhasedCellEnteredSidewaysOnlyPastPhaseSix) {
    struct Case {
        int d;
        double phase;
        bool enters;
    };
    const Case cases[] = {{4, 6.5, true}, {3, 7.9, true},  {4, 6, false},
                          {3, 3, false},  {1, 7.5, false}, {2, 7.5, false}};
    for (const Case& c : cases) {
        load(around(c.d, 'X'));
        at(4 + kDx[c.d], 4 + kDy[c.d]).phase = c.phase;
        press(direction(c.d));
        frames(1);
        EXPECT_EQ(g->play.playerstate, c.enters ? c.d : 0) << "d " << c.d << " phase " << c.phase;
    }
}

// A pusher acts from the player's row or up to two rows above it. The right pusher '}' reaches the
// player from one to four columns to the left, but the left pusher '{' only from one to three
// columns to the right.
TEST_F(PlayerActions, PushersShiftThePlayerFromTheirReach) {
    struct Case {
        int dc, dr;
        char pusher;
        double moved; // x change in 10 ms at rest
    };
    const Case cases[] = {
        {-3, -1, '}', 1}, {-4, -2, '}', 1}, {-1, 0, '}', 1}, {-4, 0, '}', 1},  {-5, 0, '}', 0},
        {-1, 1, '}', 0},  {-2, -3, '}', 0}, {1, 0, '}', 0},  {3, -2, '{', -1}, {1, 0, '{', -1},
        {3, 0, '{', -1},  {4, 0, '{', 0},   {1, 1, '{', 0},  {2, -3, '{', 0},  {-1, 0, '{', 0},
    };
    for (const Case& c : cases) {
        load(textmap(13, 9, 7, 6, {{7 + c.dc, 6 + c.dr, c.pusher}}));
        frames(1);
        // The player rests at column 7, so x starts at 7 * 40 + 20 = 300. A pusher moves it 0.1
        // pixel per ms, which is 1 pixel in this frame.
        EXPECT_DOUBLE_EQ(g->play.playerx - 300, c.moved)
            << c.pusher << " at " << c.dc << "," << c.dr;
    }
}

// Each pusher here is close enough to act, so the position of the player alone must be what stops
// it.
TEST_F(PlayerActions, PushersNeedRoomFromTheLevelsEdges) {
    struct Case {
        int startc, startr;
        Put pusher;
    };
    const Case cases[] = {{3, 6, {1, 6, '}'}},   // column 3: too near the left edge
                          {7, 3, {5, 3, '}'}},   // row 3: too near the top
                          {10, 6, {11, 6, '{'}}, // column width - 3
                          {7, 3, {8, 3, '{'}}};
    for (const Case& c : cases) {
        load(textmap(13, 9, c.startc, c.startr, {c.pusher}));
        frames(1);
        EXPECT_EQ(g->play.playerx, c.startc * 40 + 20) << c.startc << "," << c.startr;
    }
}

TEST_F(PlayerActions, PusherActsWhileWalking) {
    load(textmap(13, 9, 7, 6, {{4, 5, '}'}}));
    press(left());
    frames(1);
    EXPECT_EQ(g->play.playerstate, 3);
    // The two movements add up in one frame: the pusher gives 1 pixel right and the walk 3 pixels
    // left, so x goes from 300 to 298.
    EXPECT_DOUBLE_EQ(g->play.playerx, 300 + 1 - 3);
}

// A pusher ignores what stands in the way. From x = 300 the player reaches 270, which is in column
// 6, and the wall there is cleared by the rule for the player's own cell.
TEST_F(PlayerActions, PusherCarriesThePlayerOverWalls) {
    load(textmap(13, 9, 7, 6, {{8, 6, '{'}, {6, 6, '#'}}));
    frames(30); // 0.1 pixels per ms: 30 pixels in 300 ms, into column 6
    EXPECT_EQ(column(), 6);
    EXPECT_EQ(code(6, 6), cell::Empty);
}

TEST_F(PlayerActions, CarriedPastTheGridsEdgeNothingOutsideIsTouched) {
    // A row of right pushers above carries the player over the ring at column 100 and beyond.
    std::vector<std::string> rows(6, std::string(99, '.'));
    // The strings count from 0 and the grid from 1, so this is column 96, row 5. The pushers go
    // into row 4, columns 92 to 99.
    rows[4][95] = '@';
    for (int c = 92; c <= 99; ++c)
        rows[3][c - 1] = '}';
    std::string text;
    for (const auto& r : rows)
        text += r + "\n";
    load(text);
    // A copy taken before the run, to compare with afterwards.
    const tcell nextrow = at(0, 6);
    // From x = 3860 at 1 pixel a frame, column 101 begins after 180 frames. The pusher at column
    // 99 still reaches columns 100 to 103, so the player is carried on past the ring.
    frames(1000);
    EXPECT_GT(g->play.pixelx, 40 * 101);
    EXPECT_EQ(code(100, 5), cell::Empty);   // the ring the player crossed
    EXPECT_EQ(at(0, 6).code, nextrow.code); // the cell a write past column 100 would hit
    // Keys pressed towards the outside find border there.
    press(right());
    frames(1);
    EXPECT_EQ(g->play.playerstate, 0);
    // Placing a bomb marks the player's cell as occupied, so it is another write that must not
    // land in the next row.
    press(bomb());
    g->play.bombsheld = 1;
    frames(1);
    EXPECT_EQ(at(0, 6).code, nextrow.code);
}

// The trap at row 2 throws the player from the level's first row onto the ring. A press upwards
// from there looks at row -1, which has to count as border and not be read from the grid.
TEST_F(PlayerActions, ThrownOntoTheRingPressingOutwardReadsBorder) {
    load(textmap(5, 5, 3, 1, {{3, 2, 'd'}}));
    step(down());
    frames(60); // thrown up two cells: onto the ring at row 0
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(code(3, 0), cell::Empty);
    press(up());
    frames(5);
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(g->play.playerstate, 0);
}

// No key is pressed: standing next to the exit is enough to trigger it. Over 20 frames the tip
// still comes once, and levelresult keeps the value 2 of an unfinished level.
TEST_F(PlayerActions, ExitWithTooFewInfotronsShowsTheTipOnce) {
    load(textmap(5, 3, 3, 2, {{3, 1, 'E'}, {5, 3, '*'}}));
    frames(20);
    EXPECT_EQ(fx.messagecount(3), 1);
    EXPECT_FALSE(g->play.exitreached);
    EXPECT_EQ(g->play.levelresult, 2);
    EXPECT_EQ(fx.soundcount("termina"), 0);
}

TEST_F(PlayerActions, ExitReachedOnceWithEnoughInfotrons) {
    load(textmap(5, 3, 2, 2, {{3, 1, 'E'}, {3, 2, '*'}})); // needs the one infotron
    EXPECT_EQ(g->play.infotronsneeded, 1);
    // The exit is diagonal to the starting cell, which does not count as touching it. That is also
    // why the tip count further down stays at 0.
    frames(5);
    EXPECT_FALSE(g->play.exitreached);
    step(right());
    EXPECT_EQ(g->play.infotronsgot, 1);
    frames(20);
    EXPECT_TRUE(g->play.exitreached);
    EXPECT_EQ(g->play.levelresult, 1);
    EXPECT_EQ(fx.soundcount("termina"), 1);
    EXPECT_EQ(fx.messagecount(3), 0);
    // The player can still move meanwhile.
    step(right());
    EXPECT_EQ(column(), 4);
}

// Three pickups raise the lives from 3 to 6. The fourth is still consumed and its cell emptied,
// but it brings message 34 instead of a life.
TEST_F(PlayerActions, ExtraLivesStopAtSix) {
    load(textmap(7, 1, 1, 1, {{2, 1, '+'}, {3, 1, '+'}, {4, 1, '+'}, {5, 1, '+'}, {6, 1, '+'}}));
    for (int i = 0; i < 3; ++i)
        step(right());
    EXPECT_EQ(g->play.lives, 6);
    EXPECT_EQ(fx.messagecount(34), 0);
    step(right());
    EXPECT_EQ(g->play.lives, 6);
    EXPECT_EQ(fx.messagecount(34), 1);
    EXPECT_EQ(column(), 5);
    EXPECT_EQ(code(5, 1), cell::Empty);
    step(right());
    EXPECT_EQ(fx.messagecount(34), 2); // not a tip: it repeats
}

// The key is held for three frames with two bombs in hand, yet one is placed. The cell must read
// as occupied afterwards, not be emptied as the player's own cell.
TEST_F(PlayerActions, BombPlacedOnceInTheOwnCell) {
    load(textmap(5, 5, 3, 3, {}));
    g->play.bombsheld = 2;
    press(bomb());
    frames(3);
    ASSERT_EQ(g->play.bombcount, 1);
    EXPECT_EQ(g->play.bomblist[1].column, 3);
    EXPECT_EQ(g->play.bomblist[1].row, 3);
    EXPECT_EQ(g->play.bomblist[1].fuse, 0);
    EXPECT_EQ(g->play.bombsheld, 1);
    EXPECT_EQ(code(3, 3), cell::Occupied);
}

// A direction held together with the bomb key prevents the placing, and without a bomb in hand the
// count must not fall below 0.
TEST_F(PlayerActions, BombNeedsNoDirectionAndABombInHand) {
    load(textmap(5, 5, 3, 3, {}));
    press({.right = true, .bomb = true});
    g->play.bombsheld = 1;
    frames(1);
    EXPECT_EQ(g->play.bombcount, 0);
    load(textmap(5, 5, 3, 3, {}));
    press(bomb());
    frames(1);
    EXPECT_EQ(g->play.bombcount, 0);
    EXPECT_EQ(g->play.bombsheld, 0);
}

TEST_F(PlayerActions, BombPlacedWhileWalking) {
    load(textmap(5, 5, 2, 3, {}));
    g->play.bombsheld = 1;
    press(right());
    frames(2);
    press(bomb()); // released the direction: the step goes on
    // The player is at most 9 pixels past x = 100 and so still in column 2, where the bomb goes.
    // The step is not interrupted.
    frames(1);
    ASSERT_EQ(g->play.bombcount, 1);
    EXPECT_EQ(g->play.bomblist[1].column, 2);
    EXPECT_EQ(g->play.playerstate, 4);
}

// When the list has no room the request has no effect: the bomb stays in hand and the cell is not
// marked as occupied.
TEST_F(PlayerActions, FullBombListKeepsTheBombInHand) {
    load(textmap(5, 5, 3, 3, {}));
    g->play.bombcount = kMaxBombs;
    for (int k = 1; k <= kMaxBombs; ++k)
        g->play.bomblist[k] = PlacedBomb{1, 1, 0};
    g->play.bombsheld = 1;
    press(bomb());
    frames(1);
    EXPECT_EQ(g->play.bombcount, kMaxBombs);
    EXPECT_EQ(g->play.bombsheld, 1);
    EXPECT_EQ(code(3, 3), cell::Empty);
}

// Walls on every side bring tip 5. Opening one neighbour brings tip 6, and each tip appears once
// although the situation lasts three frames.
TEST_F(PlayerActions, BlockedTipThenWayOutTip) {
    load(textmap(3, 3, 2, 2, {}, '#'));
    frames(3);
    EXPECT_EQ(fx.messages, std::vector<int>{5});
    at(3, 2).code = cell::Circuit1;
    frames(3);
    EXPECT_EQ(fx.messages, (std::vector<int>{5, 6}));
}

// A direct neighbour with a suitable code is a way out. So is an empty cell two columns to the
// side, even behind a wall, but not two rows up or on a diagonal.
TEST_F(PlayerActions, BlockedTipWaysOut) {
    struct Case {
        int c, r;
        int32_t code;
        bool wayout;
    };
    // Player at (4, 3) in a 7 x 5 field of walls.
    const Case cases[] = {{5, 3, 12, true},  {3, 3, 19, true},  {4, 2, 16, true},
                          {4, 4, 14, true},  {6, 3, 15, true},  {2, 3, 15, true},
                          {5, 3, 20, false}, {4, 2, 11, false}, {6, 3, 16, false},
                          {5, 2, 15, false}, {4, 1, 15, false}};
    for (const Case& c : cases) {
        load(textmap(7, 5, 4, 3, {}, '#'));
        // Drops the messages of the previous case, so the count belongs to this one.
        fx.reset();
        at(c.c, c.r).code = c.code;
        frames(1);
        EXPECT_EQ(fx.messagecount(5), c.wayout ? 0 : 1) << c.c << "," << c.r << " " << c.code;
    }
}

// Walled in at column 1 or at the last column the tip is not given, although the player is just as
// stuck.
TEST_F(PlayerActions, BlockedTipNotAtTheLevelsSideColumns) {
    load(textmap(3, 3, 1, 2, {}, '#'));
    frames(1);
    load(textmap(3, 3, 3, 2, {}, '#'));
    frames(1);
    EXPECT_TRUE(fx.messages.empty());
}

TEST_F(PlayerActions, DetonateTerminalScansOnlyTheLevelProper) {
    load(textmap(5, 5, 3, 3, {{1, 1, 'B'}, {5, 5, 'b'}}));
    at(0, 3).code = cell::Block; // explosive codes on the ring are out of the scan
    at(3, 0).code = cell::FallingBlock;
    // Called directly, without a key press or a terminal on the map. Ten cells around (3, 3) reach
    // far beyond the 5 x 5 level, so the scan has to be cut to columns and rows 1 to 5.
    detonateterminal(*g, 3, 3);
    EXPECT_EQ(g->play.explosioncount, 2);
    EXPECT_EQ(code(1, 1), cell::Empty);
    EXPECT_EQ(code(5, 5), cell::Empty);
    EXPECT_EQ(code(0, 3), cell::Block);
    EXPECT_EQ(code(3, 0), cell::FallingBlock);
}

} // namespace
