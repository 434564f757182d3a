// The solver's moves and its measure of progress.
#include "game/solve/moves.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/core/cells.h"
#include "game/core/game.h"

namespace {

// The distance when nothing wanted can be reached by walking (a bomb, a creature or a pusher may
// still open a way): as far as the farthest cell, so it never outweighs an infotron.
constexpr int32_t kFar = 200;

struct Offset {
    int32_t dc, dr;
};
constexpr std::array<Offset, 4> kOffsets{{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}}; // up down left right

int32_t codeat(const tlevel& level, int32_t c, int32_t r) {
    if (c < 0 || r < 0 || c >= kGridSize || r >= kGridSize) return cell::Wall;
    return level.cells[r][c].code;
}

// Cells the player can never enter nor change by walking at them.
bool hard(int32_t code) {
    return (code >= cell::BorderTopLeft && code <= cell::BorderBottomRight) || code == cell::Chip ||
           code == cell::ChipWide || code == cell::ChipTall || code == cell::Wall ||
           code == cell::UsedTerminal;
}

bool snappable(int32_t code) {
    return code == cell::Infotron || code == cell::BombPickup ||
           (code >= cell::Circuit1 && code <= cell::Circuit3);
}

// The column and row of the player's centre.
void playercell(const PlayState& p, int32_t& c, int32_t& r) {
    c = p.pixelx / kCellPixels;
    r = p.pixely / kCellPixels;
}

} // namespace

ScriptCommand movecommand(uint8_t move) {
    static constexpr std::array<uint8_t, 4> kKeys{key::Up, key::Down, key::Left, key::Right};
    using Kind = ScriptCommand::Kind;
    if (move < 4) return {Kind::Step, kKeys[move], 0, 0};
    if (move < 8) return {Kind::Snap, uint8_t(key::Space | kKeys[move - 4]), 0, 0};
    if (move == solvemove::Bomb) return {Kind::Bomb, key::Ctrl, 0, 0};
    return {Kind::Wait, 0, kWaitMs, 0};
}

bool worthtrying(const Game& g, uint8_t move) {
    const PlayState& p = g.play;
    if (move == solvemove::Wait) return true;
    if (move == solvemove::Bomb) return p.bombsheld > 0;
    int32_t c, r;
    playercell(p, c, r);
    const Offset o = kOffsets[move % 4];
    const int32_t next = codeat(p.level, c + o.dc, r + o.dr);
    if (move >= solvemove::SnapUp) return snappable(next);
    return !hard(next);
}

bool answers(const Game& g, uint8_t move) {
    if (move == solvemove::Wait || move == solvemove::Bomb) return true;
    const PlayState& p = g.play;
    int32_t c, r;
    playercell(p, c, r);
    const Offset o = kOffsets[move % 4];
    const int32_t next = codeat(p.level, c + o.dc, r + o.dr);
    return next == cell::Terminal || next == cell::TerminalFromAbove;
}

Progress progressof(const Game& g, int32_t startlives) {
    const PlayState& p = g.play;
    const tlevel& level = p.level;
    Progress out;
    out.infotrons = std::min(p.infotronsgot, p.infotronsneeded);
    if (p.dying || p.lives < startlives || p.gameover || p.aborted) {
        out.dead = true;
        return out;
    }
    const bool collecting = p.infotronsgot < p.infotronsneeded;

    // Infotrons that can still be had: on the field and on their way; a creature that bursts
    // into infotrons makes the count unknowable.
    if (collecting) {
        int32_t left = 0;
        bool bursts = false;
        for (int32_t k = 1; k <= level.objectcount; ++k)
            bursts = bursts || level.objects[k].code == cell::Mover2;
        for (int32_t k = 1; k <= p.fallcount; ++k)
            left += p.falling[k].code == cell::Infotron ||
                    p.falling[k].code == cell::InfotronRollingLeft;
        for (int32_t r = 1; r <= level.height; ++r)
            for (int32_t c = 1; c <= level.width; ++c)
                left += level.cells[r][c].code == cell::Infotron;
        if (!bursts && p.infotronsgot + left < p.infotronsneeded) {
            out.dead = true;
            return out;
        }
    }

    // Breadth-first over the cells the player might cross, to what is still wanted: the
    // nearest infotron, or the cell under the exit.
    static thread_local std::vector<int16_t> seen;
    static thread_local std::vector<int32_t> queue;
    const int32_t w = kGridSize;
    seen.assign(size_t(w) * w, -1);
    queue.clear();
    int32_t c0, r0;
    playercell(p, c0, r0);
    out.distance = kFar;
    if (c0 < 0 || r0 < 0 || c0 >= w || r0 >= w) return out;
    seen[size_t(r0) * w + c0] = 0;
    queue.push_back(r0 * w + c0);
    for (size_t head = 0; head < queue.size(); ++head) {
        const int32_t at = queue[head];
        const int32_t c = at % w, r = at / w;
        const int32_t d = seen[at];
        const bool wanted = collecting ? codeat(level, c, r) == cell::Infotron
                                       : codeat(level, c, r - 1) == cell::Exit;
        if (wanted) {
            out.distance = std::min(d, kFar);
            return out;
        }
        for (const Offset o : kOffsets) {
            const int32_t nc = c + o.dc, nr = r + o.dr;
            if (nc < 1 || nr < 1 || nc > level.width || nr > level.height) continue;
            const int32_t n = nr * w + nc;
            if (seen[n] >= 0 || hard(codeat(level, nc, nr))) continue;
            seen[n] = static_cast<int16_t>(d + 1);
            queue.push_back(n);
        }
    }
    return out;
}
