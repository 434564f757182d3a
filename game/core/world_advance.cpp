// The world update's motion of objects in transit: advancing, hits, landing sounds and arrivals.
#include <algorithm>
#include <cmath>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/sim.h"
#include "game/core/world.h"

namespace {

constexpr double kArcRadius = 41; // one pixel more than a cell, so a roll ends with a short drop

bool downward(int32_t kind) {
    return kind < motion::Slide;
}

bool solid(int32_t code) {
    return code != cell::Empty && code != cell::Occupied;
}

bool ball(int32_t picture) {
    return picture == cell::Ball || picture == cell::BallRollingLeft;
}

// The cell code an object takes when it lands: the left-rolling pictures are not cell codes.
int32_t landedcode(int32_t picture) {
    if (picture == cell::InfotronRollingLeft) return cell::Infotron;
    if (picture == cell::BallRollingLeft) return cell::Ball;
    return picture;
}

void move(tfalling& f, double d, double speed) {
    const double step = speed * d / 1500;
    f.angle -= 0.006 * d;
    // Past the end of its quarter circle a roll has reached its lowest point; an angle carried
    // further round by one very long frame must not lift the object again.
    const double arc = std::max(f.angle, 0.0);
    double x = f.x, y = f.y;
    switch (f.motion) {
    case motion::Fall:
        y = f.y + step;
        break;
    case motion::RollRight:
        x = f.pivotx + kArcRadius * std::cos(arc);
        y = f.targety - kArcRadius * std::sin(arc);
        break;
    case motion::RollLeft:
        x = f.pivotx - kArcRadius * std::cos(arc);
        y = f.targety - kArcRadius * std::sin(arc);
        break;
    case motion::SlideRight:
        x = f.x + step;
        break;
    case motion::SlideLeft:
        x = f.x - step;
        break;
    case motion::SlideUp:
        y = f.y - step;
        break;
    default:
        break;
    }
    f.phase +=
        (f.code == cell::Ball || f.code == cell::Block) ? speed * d / 14000 : speed * d / 20000;

    switch (f.motion) {
    case motion::RollRight:
        f.x = (x < f.targetx && f.angle >= 0) ? x : f.targetx;
        break;
    case motion::RollLeft:
        f.x = (x > f.targetx && f.angle >= 0) ? x : f.targetx;
        break;
    case motion::SlideRight:
        f.x = x < f.targetx ? x : f.targetx;
        break;
    case motion::SlideLeft:
        f.x = x > f.targetx ? x : f.targetx;
        break;
    case motion::SlideUp:
        f.y = y > f.targety ? y : f.targety;
        break;
    default:
        break;
    }
    if (downward(f.motion)) f.y = y < f.targety ? y : f.targety;
}

// Crushes the creatures under a travelling object. An explosion removes the creature it is
// aimed at and possibly others anywhere in the list; the test of a creature depends only on the
// creature and the record, which the explosion leaves alone, so after a removal the walk starts
// over: the creatures already passed fail again and the first one tested anew is the one that
// followed the crushed one.
void crushmovers(Game& g, const tfalling& f) {
    tlevel& lv = g.play.level;
    int32_t k = 1;
    while (k <= std::min(lv.objectcount, kMaxObjects)) {
        const tobject& o = lv.objects[k];
        if (o.col == f.tocol && o.y - 65 < f.y && f.y <= o.y &&
            (o.code == cell::Mover1 || o.code == cell::Mover2)) {
            const int32_t before = lv.objectcount;
            const int32_t c = o.col, r = o.row;
            if (o.code == cell::Mover1)
                explode(g, c, r);
            else
                infotronburst(g, c, r);
            if (lv.objectcount < before) {
                k = 1;
                continue;
            }
        }
        ++k;
    }
}

} // namespace

void advancefalling(Game& g, int32_t elapsed) {
    PlayState& p = g.play;
    tlevel& lv = p.level;
    const double speed = g.config.speed;
    const double d = elapsed;
    for (int32_t n = 1; n <= p.fallcount; ++n) {
        tfalling& f = p.falling[n];
        move(f, d, speed);

        // The player under the object, in its column to within a pixel: the last 5 pixels of a
        // fall into the cell above a player at rest. In doubles: no position can overflow them.
        const double px = p.pixelx, py = p.pixely;
        if (py - 65 < f.y && f.y <= py && px - 21 <= f.x && f.x <= px - 19 &&
            f.code != cell::Block && f.code != cell::FallingBlock && g.shell.vulnerable &&
            f.tocol == p.pixelx / kCellPixels)
            explodeat(g, f.tocol, f.torow + 1);

        if (ball(f.code) && solid(lv.cells[f.torow + 1][f.tocol].code) && f.targety - 5 < f.y &&
            f.y < f.targety && !f.landed) {
            g.effects->playsound("picabomba");
            f.landed = 1;
        }

        crushmovers(g, f);
    }
}

void landfalling(Game& g) {
    PlayState& p = g.play;
    tlevel& lv = p.level;
    int32_t n = 1;
    while (n <= p.fallcount) {
        const tfalling f = p.falling[n];
        if (f.x != f.targetx || f.y != f.targety) {
            ++n;
            continue;
        }
        lv.cells[f.fromrow][f.fromcol].code = cell::Empty;
        tcell& target = lv.cells[f.torow][f.tocol];
        target.code = landedcode(f.code);
        target.patternbase = 0;

        // Whatever lands on a block sets it off, a block pushed down included.
        const int32_t under = lv.cells[f.torow + 1][f.tocol].code;
        if ((under == cell::Block || under == cell::FallingBlock) && downward(f.motion))
            explode(g, f.tocol, f.torow + 1);
        // A falling block that lands on something solid goes off itself; a pushed one does not.
        if (lv.cells[f.torow][f.tocol].code == cell::FallingBlock &&
            solid(lv.cells[f.torow + 1][f.tocol].code) && f.motion == motion::Fall)
            explode(g, f.tocol, f.torow);
        // A long frame can jump the 5 pixels in which the landing sound plays before arrival.
        if (ball(f.code) && solid(lv.cells[f.torow + 1][f.tocol].code) && !f.landed &&
            downward(f.motion))
            g.effects->playsound("picabomba");

        std::copy(p.falling.begin() + n + 1, p.falling.begin() + p.fallcount + 1,
                  p.falling.begin() + n);
        --p.fallcount;
    }
}
