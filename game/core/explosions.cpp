// Explosions and bombs: the blasts, their chain reactions, the explosion lock and the two lists.
#include <array>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/pictures.h"
#include "game/core/player_grid.h"
#include "game/core/sim.h"

namespace {

constexpr const char* kExplosionSound = "explozie";
constexpr double kTimerRate = 0.02; // per millisecond, for both lists
// An explosion record is dropped once its timer passes its last pattern.
constexpr double kPictureEnd = kExplosionPatterns - 1;
constexpr double kFuseEnd = 20;        // a bomb explodes once its fuse passes this
constexpr int kTipsLost[] = {2, 4, 7}; // shown in turn as infotrons are destroyed

// The nine cells of a blast, in the order they are treated.
constexpr int32_t kSquare[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                   {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

bool explosive(int32_t code) {
    return code == cell::BombPickup || code == cell::Block || code == cell::FallingBlock;
}

// Codes a blast leaves as they are: the border, balls, and everything from the creatures up.
bool blastproof(int32_t code) {
    return (code >= cell::BorderTopLeft && code <= cell::BorderBottomRight) || code == cell::Ball ||
           code >= cell::Mover2;
}

bool playercell(const PlayState& p, int32_t column, int32_t row) {
    return p.pixelx / kCellPixels == column && p.pixely / kCellPixels == row;
}

void infotronlosttip(Game& g) {
    for (int number : kTipsLost)
        if (!g.effects->messageshown(number)) {
            g.effects->showmessage(number);
            return;
        }
}

void removemoversat(Game& g, int32_t column, int32_t row) {
    tlevel& level = g.play.level;
    int32_t k = 1;
    while (k <= level.objectcount) {
        if (level.objects[k].col == column && level.objects[k].row == row)
            removemover(g, k); // the next object now sits at k
        else
            ++k;
    }
}

// Steps 1 and 2 of an explosion: its picture, its sound, its centre.
void startexplosion(Game& g, int32_t column, int32_t row) {
    addexplosionpicture(g, column, row);
    setcode(g.play.level, column, row, cell::Empty);
}

// What a blast does to one cell after any chain reaction there has run to its end.
void blastrest(Game& g, int32_t column, int32_t row) {
    PlayState& p = g.play;
    if (playercell(p, column, row)) loselife(g); // loselife keeps to the lock
    const int32_t code = codeat(p.level, column, row);
    if (code < cell::Mover2 && !blastproof(code)) {
        if (code == cell::Infotron) infotronlosttip(g);
        setcode(p.level, column, row, cell::Empty);
    }
    removemoversat(g, column, row);
}

void finishexplosion(Game& g) {
    if (g.play.lives > 0) g.play.explosionlock = true;
}

// One explosion whose square is being worked through: the centre and the next of its nine cells.
struct BlastFrame {
    int32_t column = 0, row = 0;
    int32_t next = 0;
};

// Every explosion of a chain starts by emptying its centre, and only explosive cells start one, so
// a chain holds at most one explosion per grid cell, plus the first one, which may lie outside.
constexpr int kMaxChain = kGridSize * kGridSize + 1;
thread_local std::array<BlastFrame, kMaxChain> chain;

} // namespace

void loselife(Game& g) {
    PlayState& p = g.play;
    if (p.explosionlock) return;
    p.deathtimer = 0;
    p.dying = true;
    --p.lives;
}

void explodeat(Game& g, int32_t column, int32_t row) {
    if (g.play.explosionlock) return;
    g.play.deathtimer = 0;
    explode(g, column, row);
}

// The chain reaction is depth first: an explosive cell reached by a blast explodes completely
// (its own square, its own chains, its lock) before the outer blast treats that cell further.
// An explicit stack keeps that order without recursion as deep as the chain is long.
void explode(Game& g, int32_t column, int32_t row) {
    int depth = 0;
    startexplosion(g, column, row);
    chain[depth++] = {column, row, 0};
    while (depth > 0) {
        BlastFrame& top = chain[depth - 1];
        if (top.next == 9) {
            finishexplosion(g);
            --depth;
            if (depth > 0) {
                // The inner explosion was set off by the outer one's current cell: go on there.
                BlastFrame& outer = chain[depth - 1];
                blastrest(g, outer.column + kSquare[outer.next][0],
                          outer.row + kSquare[outer.next][1]);
                ++outer.next;
            }
            continue;
        }
        const int32_t c = top.column + kSquare[top.next][0];
        const int32_t r = top.row + kSquare[top.next][1];
        if (explosive(codeat(g.play.level, c, r)) && depth < kMaxChain) {
            startexplosion(g, c, r);
            chain[depth++] = {c, r, 0};
            continue;
        }
        blastrest(g, c, r);
        ++top.next;
    }
}

void infotronburst(Game& g, int32_t column, int32_t row) {
    tlevel& level = g.play.level;
    addexplosionpicture(g, column, row);
    setcode(level, column, row, cell::Infotron);
    for (const auto& d : kSquare) {
        const int32_t c = column + d[0], r = row + d[1];
        const int32_t code = codeat(level, c, r);
        if (code < cell::Mover2 && !blastproof(code)) setcode(level, c, r, cell::Infotron);
        removemoversat(g, c, r);
    }
    finishexplosion(g);
}

void addexplosionpicture(Game& g, int32_t column, int32_t row) {
    PlayState& p = g.play;
    g.effects->playsound(kExplosionSound);
    // A full list only loses the picture; the blast itself still happens.
    if (p.explosioncount >= kMaxExplosions) return;
    ++p.explosioncount;
    p.explosionlist[p.explosioncount] = Explosion{
        kCellPixels * column - kCellPixels, kCellPixels * row - kCellPixels, column, row, 0.0};
}

void updateexplosions(Game& g, int32_t elapsed) {
    PlayState& p = g.play;
    int32_t k = 1;
    while (k <= p.explosioncount) {
        p.explosionlist[k].timer += kTimerRate * elapsed;
        if (p.explosionlist[k].timer > kPictureEnd) {
            for (int32_t j = k; j < p.explosioncount; ++j)
                p.explosionlist[j] = p.explosionlist[j + 1];
            --p.explosioncount;
            p.explosionlock = false;
        } else {
            ++k;
        }
    }
}

void updatebombs(Game& g, int32_t elapsed) {
    PlayState& p = g.play;
    int32_t k = 1;
    while (k <= p.bombcount) {
        p.bomblist[k].fuse += kTimerRate * elapsed;
        if (p.bomblist[k].fuse > kFuseEnd) {
            explode(g, p.bomblist[k].column, p.bomblist[k].row);
            for (int32_t j = k; j < p.bombcount; ++j)
                p.bomblist[j] = p.bomblist[j + 1];
            --p.bombcount;
        } else {
            ++k;
        }
    }
}

void resetexplosions(Game& g) {
    g.play.explosioncount = 0;
    g.play.bombcount = 0;
    g.play.explosionlock = false;
}

void removemover(Game& g, int32_t k) {
    tlevel& level = g.play.level;
    if (k < 1 || k > level.objectcount) return;
    for (int32_t j = k; j < level.objectcount; ++j) {
        level.objects[j] = level.objects[j + 1];
        level.turning[j] = level.turning[j + 1];
    }
    --level.objectcount;
}
