// The roaming creatures: wall-following steps, turns, arrivals and the touch on the player.
#include <algorithm>
#include <cmath>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/sim.h"

namespace {

constexpr int32_t None = 0, Up = 1, Left = 2, Down = 3, Right = 4;
constexpr int32_t kDcol[5] = {0, 0, -1, 0, 1};
constexpr int32_t kDrow[5] = {0, -1, 0, 1, 0};
constexpr int32_t kLeftOf[5] = {None, Left, Down, Right, Up};  // a quarter turn anticlockwise
constexpr int32_t kRightOf[5] = {None, Right, Up, Left, Down}; // a quarter turn clockwise
constexpr int32_t kPicture[5] = {-1, 0, 2, 4, 6};              // the rotation facing each way

struct Choice {
    int32_t direction = None;
    int32_t turning = 0;
};

bool empty(const tlevel& lv, int32_t c, int32_t r) {
    return c >= 0 && c < kGridSize && r >= 0 && r < kGridSize && lv.cells[r][c].code == cell::Empty;
}

void setcode(tlevel& lv, int32_t c, int32_t r, int32_t code) {
    if (c >= 0 && c < kGridSize && r >= 0 && r < kGridSize) lv.cells[r][c].code = code;
}

// Keeps a rotation within 0..framecount; one long frame may carry it round more than once.
double wrap(double phase, int32_t framecount) {
    if (framecount <= 0) return phase;
    if (phase > framecount) {
        phase -= framecount;
        if (phase > framecount) phase = std::fmod(phase, framecount);
    }
    if (phase < 0) {
        phase += framecount;
        if (phase < 0) phase = std::fmod(phase, framecount) + framecount;
    }
    return phase;
}

// Follows the walls relative to the heading: turn into an open side just past a wall's end or
// when blocked ahead (which side first is drawn at random), else go on straight.
Choice headingrule(Game& g, const tobject& o) {
    const tlevel& lv = g.play.level;
    const int32_t h = o.heading, c = o.col, r = o.row;
    const int32_t ac = c + kDcol[h], ar = r + kDrow[h];
    const bool ahead = empty(lv, ac, ar);
    auto turn = [&](int32_t side, int32_t turning) -> Choice {
        const int32_t sc = c + kDcol[side], sr = r + kDrow[side];
        const bool behind = empty(lv, sc - kDcol[h], sr - kDrow[h]);
        if (empty(lv, sc, sr) && (!behind || !ahead)) return {side, turning};
        return {};
    };
    const bool leftfirst = g.rng.random(2) == 0;
    Choice choice = leftfirst ? turn(kLeftOf[h], +1) : turn(kRightOf[h], -1);
    if (choice.direction == None) choice = leftfirst ? turn(kRightOf[h], -1) : turn(kLeftOf[h], +1);
    if (choice.direction == None && ahead) choice = {h, 0};
    return choice;
}

// A rotating creature with no way found turns on the spot and leaves the way it comes to face.
Choice rotationsearch(Game& g, tobject& o, int32_t& turning, double d) {
    turning = 0;
    o.phase = wrap(o.phase + g.config.speed * 0.00005 * d, o.framecount);
    o.frame = static_cast<int32_t>(o.phase);
    if (o.frame % 2 != 0 || o.frame < 0 || o.frame > 6) return {};
    const int32_t dir = o.frame / 2 + 1;
    if (empty(g.play.level, o.col + kDcol[dir], o.row + kDrow[dir])) return {dir, 0};
    return {};
}

Choice fixedorder(const tlevel& lv, const tobject& o, int32_t turning) {
    for (int32_t dir = Up; dir <= Right; ++dir)
        if (empty(lv, o.col + kDcol[dir], o.row + kDrow[dir])) return {dir, turning};
    return {};
}

// Chooses the next step of a creature at rest; true when it set one out.
bool choosestep(Game& g, tobject& o, int32_t& turning, double d) {
    tlevel& lv = g.play.level;
    Choice choice;
    if (o.heading >= Up && o.heading <= Right) choice = headingrule(g, o);
    if (choice.direction == None && o.kind == 1) choice = rotationsearch(g, o, turning, d);
    if (choice.direction == None && o.kind == 2) choice = fixedorder(lv, o, turning);
    if (choice.direction == None) return false;

    turning = choice.turning;
    o.moving = choice.direction;
    switch (o.moving) {
    case Up:
        o.targety = o.y - kCellPixels;
        break;
    case Left:
        o.targetx = o.x - kCellPixels;
        break;
    case Down:
        o.targety = o.y + kCellPixels;
        break;
    case Right:
        o.targetx = o.x + kCellPixels;
        break;
    }
    o.fromcol = o.col;
    o.fromrow = o.row;
    setcode(lv, o.col, o.row, cell::Occupied);
    return true;
}

// Advances the step under way; true on arrival, with the coordinate put on the target.
bool advancestep(tobject& o, double distance) {
    switch (o.moving) {
    case Up:
        o.y -= distance;
        if (o.y < o.targety) return o.y = o.targety, true;
        break;
    case Left:
        o.x -= distance;
        if (o.x < o.targetx) return o.x = o.targetx, true;
        break;
    case Down:
        o.y += distance;
        if (o.y > o.targety) return o.y = o.targety, true;
        break;
    case Right:
        o.x += distance;
        if (o.x > o.targetx) return o.x = o.targetx, true;
        break;
    }
    return false;
}

// One creature's frame: its turn, a new step or the step under way, and the touch on the player.
void stepmover(Game& g, int32_t k, double d) {
    PlayState& p = g.play;
    tlevel& lv = p.level;
    tobject& o = lv.objects[k];
    int32_t& turning = lv.turning[k];
    const double speed = g.config.speed;

    if (o.kind == 1 && turning != 0) {
        o.phase = wrap(o.phase + speed * 0.00005 * d * turning, o.framecount);
        o.frame = static_cast<int32_t>(o.phase);
        if (o.moving >= Up && o.moving <= Right && o.frame == kPicture[o.moving]) turning = 0;
    }
    if (o.kind == 2) turning = 0;

    if (o.moving == None) {
        // A step just chosen starts moving next frame; a creature that stays is not tested.
        choosestep(g, o, turning, d);
        return;
    }

    if (turning == 0) {
        o.heading = o.moving;
        if (advancestep(o, speed * 0.001 * d)) {
            setcode(lv, o.fromcol, o.fromrow, cell::Empty);
            setcode(lv, static_cast<int32_t>(o.x) / kCellPixels,
                    static_cast<int32_t>(o.y) / kCellPixels, cell::Occupied);
            o.moving = None;
        }
    }
    // Going up or left the creature is in its target cell at once; going down or right on arrival.
    o.col = static_cast<int32_t>(o.x) / kCellPixels;
    o.row = static_cast<int32_t>(o.y) / kCellPixels;

    if (p.pixelx / kCellPixels == o.col && p.pixely / kCellPixels == o.row && g.shell.vulnerable)
        explodeat(g, o.col, o.row);
}

} // namespace

void updatemovers(Game& g, int32_t elapsed) {
    tlevel& lv = g.play.level;
    const double d = elapsed;
    for (int32_t k = 1; k <= std::min(lv.objectcount, kMaxObjects); ++k)
        lv.objects[k].serial = k;

    int32_t k = 1;
    while (k <= std::min(lv.objectcount, kMaxObjects)) {
        const int32_t serial = lv.objects[k].serial;
        const int32_t before = lv.objectcount;
        stepmover(g, k, d);
        if (lv.objectcount == before) {
            ++k;
            continue;
        }
        // An explosion removed creatures, this one among them and perhaps some listed earlier:
        // go on with the first one that followed it.
        k = 1;
        while (k <= std::min(lv.objectcount, kMaxObjects) && lv.objects[k].serial <= serial)
            ++k;
    }
}
