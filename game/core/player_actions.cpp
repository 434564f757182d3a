// What the player's move sets off: bombs, trap hits, extra lives, terminals and the exit tip.
#include <algorithm>

#include "game/core/game.h"
#include "game/core/player_grid.h"
#include "game/core/sim.h"

namespace {
constexpr int32_t kMaxLives = 6;
constexpr int32_t kTerminalReach = 10; // cells in every direction
constexpr int kExitTip = 3;
constexpr int kTooManyLives = 34;
} // namespace

void placebomb(Game& g, int32_t column, int32_t row) {
    PlayState& p = g.play;
    for (int32_t k = 1; k <= p.bombcount; ++k)
        if (p.bomblist[k].column == column && p.bomblist[k].row == row) return;
    // A full list keeps the bomb in hand rather than losing it.
    if (p.bombcount >= kMaxBombs) return;
    ++p.bombcount;
    p.bomblist[p.bombcount] = PlacedBomb{column, row, 0.0};
    --p.bombsheld;
    setcode(p.level, column, row, cell::Occupied);
}

void traphit(Game& g, int32_t column, int32_t row) {
    if (g.play.explosionlock) return;
    addexplosionpicture(g, column, row);
    loselife(g);
}

void extralife(Game& g) {
    if (g.play.lives >= kMaxLives) {
        g.effects->showmessage(kTooManyLives);
        return;
    }
    ++g.play.lives;
}

void detonateterminal(Game& g, int32_t column, int32_t row) {
    tlevel& level = g.play.level;
    const int32_t top = std::max(1, row - kTerminalReach);
    const int32_t bottom = std::min(level.height, row + kTerminalReach);
    const int32_t left = std::max(1, column - kTerminalReach);
    const int32_t right = std::min(level.width, column + kTerminalReach);
    for (int32_t r = top; r <= bottom; ++r)
        for (int32_t c = left; c <= right; ++c) {
            // Read as the scan reaches it: an earlier blast of this scan may have emptied it.
            const int32_t code = codeat(level, c, r);
            if (code == cell::Block || code == cell::FallingBlock) explode(g, c, r);
        }
}

void exittip(Game& g) {
    if (!g.effects->messageshown(kExitTip)) g.effects->showmessage(kExitTip);
}
