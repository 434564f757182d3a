// The player's move, once per play frame: keys to grid steps, eating, pushing, ports, terminals,
// traps, the exit, bombs, the character's animations, the camera and the own-cell clearing.
#include "game/core/camera.h"
#include "game/core/game.h"
#include "game/core/pictures.h"
#include "game/core/player_grid.h"
#include "game/core/player_images.h"
#include "game/core/sim.h"
#include "game/core/sprite.h"
#include "game/core/timers.h"

namespace {

enum Direction : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// playerstate values
constexpr int32_t AtRest = 0;
constexpr int32_t WalkUp = 1;
constexpr int32_t WalkDown = 2;
constexpr int32_t WalkLeft = 3;
constexpr int32_t WalkRight = 4;
constexpr int32_t PushRight = 5;
constexpr int32_t PushLeft = 6;
constexpr int32_t EatInPlace = 7;
constexpr int32_t PushUp = 8;
constexpr int32_t PushDown = 9;

constexpr int32_t kDeathPause = 100;    // ms frozen after a lost life
constexpr double kFanRate = 0.1;        // pixels per ms
constexpr int32_t kIdleDelay = 2000;    // ms at rest before the idle animation may start
constexpr int32_t kIdleLength = 400;    // ms of one idle animation
constexpr int32_t kIdleChance = 100;    // one in this many frames starts it
constexpr double kIdleAnimSpeed = 0.01; // patterns per millisecond
constexpr double kSnapDone = 4;         // phase past which a snapped cell is empty
constexpr int kBlockedTip = 5;
constexpr int kUnblockedTip = 6;

// The move's fixed view of where the player stands and which way it is pressed.
struct Step {
    int32_t c = 0, r = 0; // the player's cell at the start of the move
    int32_t d = None;
    int32_t n1c = 0, n1r = 0; // the neighbour in direction d
    int32_t n2c = 0, n2r = 0; // the cell beyond it
};

// Codes 12..19: walked into, or taken in place with the snap key.
bool enterable(int32_t code) {
    return code >= cell::Infotron && code <= cell::BombPickup;
}

bool isexplosiveblock(int32_t code) {
    return code == cell::Block || code == cell::FallingBlock;
}

// Sign of the coordinate change of direction d: up and left decrease.
double sense(int32_t d) {
    return (d == Up || d == Left) ? -1.0 : 1.0;
}

bool horizontal(int32_t d) {
    return d == Left || d == Right;
}

// Starts a step of `pixels` in direction d in the given state.
void startstep(PlayState& p, int32_t d, double pixels, int32_t state) {
    if (horizontal(d))
        p.targetx = p.playerx + sense(d) * pixels;
    else
        p.targety = p.playery + sense(d) * pixels;
    p.playerstate = state;
}

int32_t walkstate(int32_t d) {
    switch (d) {
    case Up:
        return WalkUp;
    case Down:
        return WalkDown;
    case Left:
        return WalkLeft;
    default:
        return WalkRight;
    }
}

// Picks up what a step lands on: an infotron, an extra life or a bomb.
void collect(Game& g, int32_t code) {
    if (code == cell::Infotron)
        ++g.play.infotronsgot;
    else if (code == cell::ExtraLife)
        extralife(g);
    else if (code == cell::BombPickup)
        ++g.play.bombsheld;
}

// Walking into N1 (codes 12..19), or acting on it in place while the snap key is held.
void enterorsnap(Game& g, const Step& s) {
    PlayState& p = g.play;
    tlevel& level = p.level;
    const int32_t code = codeat(level, s.n1c, s.n1r);
    if (!enterable(code)) return;
    if (!g.input.snapkey) {
        startstep(p, s.d, 40, walkstate(s.d));
        collect(g, code);
        if (code == cell::Infotron || code == cell::ExtraLife || code == cell::BombPickup)
            g.effects->playsound("infotron");
        if (code >= cell::Circuit1 && code <= cell::Circuit3) {
            g.effects->playsound("manancacircuit");
            static constexpr int32_t eatdirection[] = {0, 2, 3, 1, 0}; // by d: up 2, down 3, left 1
            setcode(level, s.n1c, s.n1r,
                    cell::EatingFirst + 4 * (code - cell::Circuit1) + eatdirection[s.d]);
        }
        return;
    }
    if (code >= cell::Circuit1 && code <= cell::Circuit3) {
        setcode(level, s.n1c, s.n1r, cell::SnappedCircuit);
    } else if (code == cell::Infotron) {
        setcode(level, s.n1c, s.n1r, cell::SnappedInfotron);
        ++p.infotronsgot;
        g.effects->playsound("infotron");
    } else if (code == cell::BombPickup) {
        ++p.bombsheld;
    } else {
        return; // 13, 14 and 15 are not taken in place
    }
    setphase(level, s.n1c, s.n1r, 0);
    p.playerstate = EatInPlace;
    p.snapcol = s.n1c;
    p.snaprow = s.n1r;
}

// Two cells through a port, unless a pushable object lies beyond it.
void port(Game& g, const Step& s, int32_t portcode, bool bound) {
    const tlevel& level = g.play.level;
    if (!bound || codeat(level, s.n1c, s.n1r) != portcode) return;
    const int32_t beyond = codeat(level, s.n2c, s.n2r);
    if (beyond == cell::Ball || isexplosiveblock(beyond)) return;
    startstep(g.play, s.d, 80, walkstate(s.d));
    collect(g, beyond);
}

void terminal(Game& g, const Step& s) {
    if (codeat(g.play.level, s.n1c, s.n1r) == cell::Terminal) detonateterminal(g, s.c, s.r);
}

// Steps into a special cell that lets the player in from this side.
void enterspecial(Game& g, const Step& s, int32_t code) {
    if (codeat(g.play.level, s.n1c, s.n1r) == code) startstep(g.play, s.d, 40, walkstate(s.d));
}

void enterphased(Game& g, const Step& s) {
    const tlevel& level = g.play.level;
    if (codeat(level, s.n1c, s.n1r) == cell::Phased && phaseat(level, s.n1c, s.n1r) > 6)
        startstep(g.play, s.d, 40, walkstate(s.d));
}

bool pushable(int32_t d, int32_t code) {
    if (code == cell::Block) return true;
    return horizontal(d) && (code == cell::Ball || code == cell::FallingBlock);
}

void push(Game& g, const Step& s, bool bound, int32_t state, bool& flag) {
    PlayState& p = g.play;
    if (!bound || !pushable(s.d, codeat(p.level, s.n1c, s.n1r))) return;
    if (codeat(p.level, s.n2c, s.n2r) != cell::Empty) return;
    // The pushed object could not start moving with the falling list full: refuse as if blocked.
    if (p.fallcount >= kMaxFalling) return;
    startstep(p, s.d, 40, state);
    flag = true;
    g.effects->playsound("impinge");
}

// The direction checks, each reading the cells afresh, in their fixed order per direction.
void direction(Game& g, const Step& s) {
    PlayState& p = g.play;
    tlevel& level = p.level;
    const int32_t width = level.width, height = level.height;
    setdirectionimage(g, s.d);
    switch (s.d) {
    case Up:
        enterorsnap(g, s);
        port(g, s, cell::PortUp, s.r > 2);
        terminal(g, s);
        enterspecial(g, s, cell::OneWayUp);
        push(g, s, s.r > 2, PushUp, p.pushupflag);
        break;
    case Down:
        enterorsnap(g, s);
        port(g, s, cell::PortDown, s.r < height - 1);
        terminal(g, s);
        if (codeat(level, s.n1c, s.n1r) == cell::TerminalFromAbove) {
            detonateterminal(g, s.c, s.r);
            setcode(level, s.n1c, s.n1r, cell::UsedTerminal);
        }
        enterspecial(g, s, cell::OneWayDown);
        push(g, s, s.r < height - 1, PushDown, p.pushdownflag);
        break;
    case Left:
        enterorsnap(g, s);
        terminal(g, s);
        push(g, s, s.c > 2, PushLeft, p.pushleftflag);
        port(g, s, cell::PortLeft, s.c > 2);
        enterphased(g, s);
        enterspecial(g, s, cell::OneWayLeft);
        break;
    case Right:
        enterorsnap(g, s);
        port(g, s, cell::PortRight, s.c < width - 1);
        terminal(g, s);
        enterphased(g, s);
        push(g, s, s.c < width - 1, PushRight, p.pushrightflag);
        enterspecial(g, s, cell::OneWayRight);
        break;
    default:
        break;
    }
}

bool holds(const tlevel& level, int32_t c0, int32_t c1, int32_t r0, int32_t r1, int32_t code) {
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            if (codeat(level, c, r) == code) return true;
    return false;
}

// Pushers nearby shift the player sideways whatever it is doing, walls or not.
void fans(PlayState& p, int32_t c, int32_t r, int32_t dt) {
    const tlevel& level = p.level;
    if (c > 3 && r > 3 && holds(level, c - 4, c - 1, r - 2, r, cell::PusherRight))
        p.playerx += kFanRate * dt;
    if (c < level.width - 3 && r > 3 && holds(level, c + 1, c + 3, r - 2, r, cell::PusherLeft))
        p.playerx -= kFanRate * dt;
}

void blockedtip(Game& g, int32_t c, int32_t r) {
    const tlevel& level = g.play.level;
    if (!(c > 1 && c < level.width)) return;
    const bool wayout = enterable(codeat(level, c + 1, r)) || enterable(codeat(level, c - 1, r)) ||
                        enterable(codeat(level, c, r - 1)) || enterable(codeat(level, c, r + 1)) ||
                        codeat(level, c + 2, r) == cell::Empty ||
                        codeat(level, c - 2, r) == cell::Empty;
    Effects& fx = *g.effects;
    if (wayout) {
        if (fx.messageshown(kBlockedTip) && !fx.messageshown(kUnblockedTip))
            fx.showmessage(kUnblockedTip);
    } else if (!fx.messageshown(kBlockedTip)) {
        fx.showmessage(kBlockedTip);
    }
}

void reachexit(Game& g, int32_t c, int32_t r) {
    PlayState& p = g.play;
    if (codeat(p.level, c, r - 1) != cell::Exit) return;
    if (p.infotronsgot < p.infotronsneeded) {
        exittip(g);
    } else if (!p.exitreached) {
        p.levelresult = 1;
        p.exitreached = true;
        g.effects->playsound("termina");
    }
}

// A trap under the player throws it back two cells the way it came. Returns whether one did.
bool trap(Game& g, int32_t c, int32_t r) {
    PlayState& p = g.play;
    switch (codeat(p.level, c, r)) {
    case cell::OneWayUp:
        p.targety = p.playery + 80;
        p.playerstate = WalkDown;
        break;
    case cell::OneWayDown:
        p.targety = p.playery - 80;
        p.playerstate = WalkUp;
        break;
    case cell::OneWayLeft:
        p.targetx = p.playerx + 80;
        p.playerstate = WalkRight;
        break;
    case cell::OneWayRight:
        p.targetx = p.playerx - 80;
        p.playerstate = WalkLeft;
        break;
    default:
        return false;
    }
    traphit(g, c, r); // the throw stands even when the explosion lock spares the life
    return true;
}

void idle(Game& g, int32_t dt) {
    PlayState& p = g.play;
    if (p.playerstate != AtRest) {
        p.idletimer = 0;
        return;
    }
    addtime(p.idletimer, dt);
    if (p.idletimer > kIdleDelay && !p.idling && g.rng.random(kIdleChance) == 0) {
        p.idling = true;
        p.idleanimtimer = 0;
        p.sprite.patterncount = kIdlePatterns;
        p.sprite.looping = true;
        p.sprite.animspeed = kIdleAnimSpeed;
    }
    if (p.idling) {
        addtime(p.idleanimtimer, dt);
        if (p.idleanimtimer > kIdleLength) {
            p.sprite.patterncount = 1;
            p.sprite.animpos = 0;
            p.sprite.looping = false;
            p.idling = false;
            p.idletimer = 0;
        }
    }
}

// Moves `coord` towards `target`; on arrival snaps to the centre of the target's cell.
void advance(PlayState& p, double& coord, double target, double delta) {
    const double next = coord + delta;
    if (delta < 0 ? next > target : next < target) {
        coord = next;
        return;
    }
    p.playerstate = AtRest;
    coord = (static_cast<int32_t>(target) / kCellPixels) * kCellPixels + kCellPixels / 2;
}

void motion(Game& g, int32_t dt) {
    PlayState& p = g.play;
    const double speed = g.config.speed;
    const double walk = speed / 1000 * dt;
    const double push = speed / 1500 * dt;
    switch (p.playerstate) {
    case WalkUp:
        advance(p, p.playery, p.targety, -walk);
        break;
    case WalkDown:
        advance(p, p.playery, p.targety, walk);
        break;
    case WalkLeft:
        advance(p, p.playerx, p.targetx, -walk);
        break;
    case WalkRight:
        advance(p, p.playerx, p.targetx, walk);
        break;
    case PushRight:
        setpushimage(g, true);
        advance(p, p.playerx, p.targetx, push);
        break;
    case PushLeft:
        setpushimage(g, false);
        // Pushing left has its own rate: it matches pushing right only at speed 300.
        advance(p, p.playerx, p.targetx, -(speed - 100) / 1000 * dt);
        break;
    case PushUp:
    case PushDown:
        p.sprite.animpos = 1;
        p.sprite.looping = false;
        advance(p, p.playery, p.targety, p.playerstate == PushUp ? -push : push);
        break;
    case EatInPlace: {
        p.sprite.animpos = 0;
        p.sprite.looping = false;
        const double phase = phaseat(p.level, p.snapcol, p.snaprow) + speed / 6000 * dt;
        setphase(p.level, p.snapcol, p.snaprow, phase);
        if (phase > kSnapDone) {
            setcode(p.level, p.snapcol, p.snaprow, cell::Empty);
            setphase(p.level, p.snapcol, p.snaprow, 0);
            p.playerstate = AtRest;
        }
        break;
    }
    default:
        break;
    }
}

// Whatever the player's centre has entered is gone, except cells that must outlive a visit.
void clearowncell(tlevel& level, int32_t c, int32_t r) {
    const int32_t code = codeat(level, c, r);
    const bool keep = code == cell::Empty || code == cell::Occupied ||
                      (code >= cell::OneWayLeft && code <= cell::OneWayRight) ||
                      (code >= cell::PortRight && code <= cell::PortUp) || code == cell::Phased ||
                      code >= cell::EatingFirst;
    if (!keep) setcode(level, c, r, cell::Empty);
}

// The death pause; returns whether the move stops here.
bool dying(Game& g, int32_t dt) {
    PlayState& p = g.play;
    if (!p.dying) return false;
    if (p.lives < 1) {
        if (p.deathtimer == 0) {
            setdeathimage(g);
            p.gameover = true;
        }
        return true;
    }
    addtime(p.deathtimer, dt);
    if (p.deathtimer > kDeathPause) {
        p.dying = false;
        p.explosionlock = false;
    }
    return true;
}

int32_t presseddirection(const InputState& in) {
    int32_t d = None;
    if (in.up) d = Up;
    if (in.down) d = Down;
    if (in.left) d = Left;
    if (in.right) d = Right;
    return d;
}

Step makestep(int32_t c, int32_t r, int32_t d) {
    Step s{c, r, d, c, r, c, r};
    switch (d) {
    case Up:
        s.n1r = r - 1;
        s.n2r = r - 2;
        break;
    case Down:
        s.n1r = r + 1;
        s.n2r = r + 2;
        break;
    case Left:
        s.n1c = c - 1;
        s.n2c = c - 2;
        break;
    case Right:
        s.n1c = c + 1;
        s.n2c = c + 2;
        break;
    default:
        break;
    }
    return s;
}

} // namespace

void murphymove(Game& g, int32_t elapsed) {
    PlayState& p = g.play;
    const int32_t dt = elapsed;
    animatesprite(p.sprite, dt);
    if (dying(g, dt)) return;

    const int32_t c = static_cast<int32_t>(p.playerx) / kCellPixels;
    const int32_t r = static_cast<int32_t>(p.playery) / kCellPixels;
    int32_t d = presseddirection(g.input);
    p.pushrightflag = p.pushleftflag = p.pushupflag = p.pushdownflag = false;

    fans(p, c, r, dt);
    blockedtip(g, c, r);
    if (g.input.bombkey && d == None && p.bombsheld > 0) placebomb(g, c, r);

    if (p.playerstate == AtRest) {
        reachexit(g, c, r);
        if (trap(g, c, r)) d = None;
        if (codeat(p.level, c, r) == cell::Phased && phaseat(p.level, c, r) > 2 &&
            phaseat(p.level, c, r) < 6 && !p.explosionlock)
            explodeat(g, c, r);
        if (d != None) direction(g, makestep(c, r, d));
        idle(g, dt);
        if (p.playerstate == AtRest && !p.idling) setrestimage(g);
    }

    motion(g, dt);
    clearowncell(p.level, c, r);

    const ViewOffset view = viewoffset(p.level.width, p.level.height, p.playerx, p.playery);
    p.worldx = view.x;
    p.worldy = view.y;
    p.sprite.x = p.playerx - 20;
    p.sprite.y = p.playery - 20;
    p.pixelx = static_cast<int32_t>(p.playerx);
    p.pixely = static_cast<int32_t>(p.playery);
}
