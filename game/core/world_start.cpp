// The world update's start of new motions: eleven passes over the play field, in a fixed order.
#include <algorithm>
#include <numbers>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/world.h"

namespace {

// Opens a falling-list record from (c, r) to (tc, tr) and marks both cells occupied. With the
// first `limit` records in use the motion waits: nothing is marked and a later frame retries.
void beginmotion(PlayState& p, int32_t c, int32_t r, int32_t tc, int32_t tr, int32_t kind,
                 int32_t picture, int32_t patterns, int32_t limit) {
    if (p.fallcount >= limit) return;
    tfalling& f = p.falling[++p.fallcount];
    f = tfalling{};
    f.code = picture;
    f.x = kCellPixels * c;
    f.y = kCellPixels * r;
    f.targetx = kCellPixels * tc;
    f.targety = kCellPixels * tr;
    f.motion = kind;
    f.patterns = patterns;
    f.fromcol = c;
    f.fromrow = r;
    f.tocol = tc;
    f.torow = tr;
    if (kind == motion::RollRight || kind == motion::RollLeft) {
        f.angle = std::numbers::pi / 2;
        f.pivotx = kCellPixels * c;
    }
    p.level.cells[r][c].code = cell::Occupied;
    p.level.cells[tr][tc].code = cell::Occupied;
}

bool round(int32_t code) {
    return code == cell::Ball || code == cell::Infotron;
}

} // namespace

void startmotions(Game& g) {
    PlayState& p = g.play;
    tlevel& lv = p.level;
    const int32_t width = std::clamp(lv.width, 0, kMaxLevelSide);
    const int32_t height = std::clamp(lv.height, 0, kMaxLevelSide);
    // The player's cell as it stands now; objects moving later in this update do not change it.
    const int32_t pc = p.pixelx / kCellPixels;
    const int32_t pr = p.pixely / kCellPixels;

    // The player has just begun a push only if the list had room for it; motions that are not
    // pushes leave it that room, so the player never walks into an object that cannot move.
    const bool pushing = p.pushrightflag || p.pushleftflag || p.pushupflag || p.pushdownflag;
    const int32_t others = pushing ? kMaxFalling - 1 : kMaxFalling;
    const int32_t pushes = kMaxFalling;

    auto code = [&](int32_t c, int32_t r) { return lv.cells[r][c].code; };
    auto empty = [&](int32_t c, int32_t r) { return lv.cells[r][c].code == cell::Empty; };
    auto at = [&](int32_t c, int32_t r) { return pc == c && pr == r; };
    auto begin = [&](int32_t c, int32_t r, int32_t tc, int32_t tr, int32_t kind, int32_t picture,
                     int32_t patterns, int32_t limit) {
        beginmotion(p, c, r, tc, tr, kind, picture, patterns, limit);
    };
    // Rows top to bottom, columns left to right; each pass sees the cells earlier passes marked.
    auto scan = [&](int32_t lastrow, auto&& pass) {
        for (int32_t r = 1; r <= lastrow; ++r)
            for (int32_t c = 1; c <= width; ++c)
                pass(c, r, code(c, r));
    };

    // 1: fall into the empty cell below, unless the player is there or under the object.
    scan(height - 1, [&](int32_t c, int32_t r, int32_t v) {
        if ((v == cell::Ball || v == cell::Infotron || v == cell::FallingBlock) &&
            empty(c, r + 1) && !at(c, r + 1) && !at(c, r))
            begin(c, r, c, r + 1, motion::Fall, v, 1, others);
    });
    // 2, 3: a ball pushed off a ledge rolls down into the cell beyond.
    if (p.pushrightflag)
        scan(height - 1, [&](int32_t c, int32_t r, int32_t v) {
            if (v == cell::Ball && empty(c + 1, r) && empty(c + 1, r + 1) && at(c - 1, r))
                begin(c, r, c + 1, r + 1, motion::RollRight, cell::Ball, 9, pushes);
        });
    if (p.pushleftflag)
        scan(height - 1, [&](int32_t c, int32_t r, int32_t v) {
            if (v == cell::Ball && empty(c - 1, r) && empty(c - 1, r + 1) && at(c + 1, r))
                begin(c, r, c - 1, r + 1, motion::RollLeft, cell::BallRollingLeft, 9, pushes);
        });
    // 4 to 7: blocks pushed.
    if (p.pushrightflag)
        scan(height, [&](int32_t c, int32_t r, int32_t v) {
            if ((v == cell::Block || v == cell::FallingBlock) && empty(c + 1, r) && at(c - 1, r))
                begin(c, r, c + 1, r, motion::SlideRight, v, 1, pushes);
        });
    if (p.pushleftflag)
        scan(height, [&](int32_t c, int32_t r, int32_t v) {
            if ((v == cell::Block || v == cell::FallingBlock) && empty(c - 1, r) && at(c + 1, r))
                begin(c, r, c - 1, r, motion::SlideLeft, v, 1, pushes);
        });
    if (p.pushupflag)
        scan(height, [&](int32_t c, int32_t r, int32_t v) {
            if (v == cell::Block && empty(c, r - 1) && at(c, r + 1))
                begin(c, r, c, r - 1, motion::SlideUp, cell::Block, 1, pushes);
        });
    if (p.pushdownflag)
        scan(height, [&](int32_t c, int32_t r, int32_t v) {
            if (v == cell::Block && empty(c, r + 1) && at(c, r - 1))
                begin(c, r, c, r + 1, motion::Fall, cell::Block, 1, pushes);
        });
    // 8, 9: balls pushed along the floor.
    if (p.pushrightflag)
        scan(height, [&](int32_t c, int32_t r, int32_t v) {
            if (v == cell::Ball && empty(c + 1, r) && at(c - 1, r))
                begin(c, r, c + 1, r, motion::SlideRight, cell::Ball, 9, pushes);
        });
    if (p.pushleftflag)
        scan(height, [&](int32_t c, int32_t r, int32_t v) {
            if (v == cell::Ball && empty(c - 1, r) && at(c + 1, r))
                begin(c, r, c - 1, r, motion::SlideLeft, cell::BallRollingLeft, 9, pushes);
        });
    // 10, 11: a round object on a round object rolls off, to the right first, never towards the
    // player beside it or diagonally below it.
    scan(height - 1, [&](int32_t c, int32_t r, int32_t v) {
        if (round(v) && round(code(c, r + 1)) && empty(c + 1, r) && empty(c + 1, r + 1) &&
            !at(c + 1, r + 1) && !at(c + 1, r) && !at(c, r) && !at(c, r + 1))
            begin(c, r, c + 1, r + 1, motion::RollRight, v, 9, others);
    });
    scan(height - 1, [&](int32_t c, int32_t r, int32_t v) {
        if (round(v) && round(code(c, r + 1)) && empty(c - 1, r) && empty(c - 1, r + 1) &&
            !at(c - 1, r + 1) && !at(c - 1, r) && !at(c, r) && !at(c, r + 1))
            begin(c, r, c - 1, r + 1, motion::RollLeft,
                  v == cell::Ball ? cell::BallRollingLeft : cell::InfotronRollingLeft, 9, others);
    });
}
