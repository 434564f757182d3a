// The stress level built in code, and the bombs that keep chain explosions running.
#include "stresslevel.h"

#include <algorithm>

#include "game/core/cells.h"
#include "game/core/game.h"
#include "shared/levelrecord.h"

namespace {

constexpr int32_t kMassLast = 18;    // rows 1..18: balls and infotrons
constexpr int32_t kFloorRow = 33;    // walls the mass falls onto
constexpr int32_t kPlayerCol = 35;   // the player's walled pocket, in the middle of the view
constexpr int32_t kPlayerRow = 34;
constexpr int32_t kMoverFirst = 39;  // rows 39..52: the creatures' yard
constexpr int32_t kMoverLast = 52;
constexpr int32_t kClusterFirst = 56; // rows 56..69: block clusters
constexpr int32_t kClusterRows = 4;
constexpr int32_t kClusterCols = 10;

// The blocks a bomb starts on: the row under the player's pocket, then each cluster's corner.
// Clusters stand one cell apart, so one cluster's blasts never reach the next.
struct BombSite {
    int32_t column, row;
};
constexpr int32_t kBands = 3, kClustersPerBand = 6;
constexpr int32_t kSiteCount = 1 + kBands * kClustersPerBand;
BombSite site(int32_t k) {
    if (k == 0) return {35, 37};
    const int32_t cluster = k - 1;
    return {3 + 11 * (cluster % kClustersPerBand), kClusterFirst + 5 * (cluster / kClustersPerBand)};
}
constexpr BombSite kSites[] = {
    {27, 37}, {2, 56},  {13, 56}, {24, 56}, {35, 56}, {46, 56}, {57, 56},
    {2, 61},  {13, 61}, {24, 61}, {35, 61}, {46, 61}, {57, 61}, {2, 66},
};

void put(LevelRecord& r, int32_t c, int32_t row, int32_t code) {
    tcell& t = r.cells[static_cast<size_t>(row)][static_cast<size_t>(c)];
    t.code = code;
    t.layer = layer::Pass1;
}

} // namespace

void buildstresslevel(LevelRecord& r, const char* graphicsfile) {
    r.graphicsfile = graphicsfile;
    r.levelname = "STRESS";
    r.width = kStressSide;
    r.height = kStressSide;
    r.needed = 0;
    for (int32_t row = 1; row <= kStressSide; ++row)
        for (int32_t c = 1; c <= kStressSide; ++c) {
            int32_t code = cell::Empty;
            if (row <= kMassLast)
                code = (row + c) % 3 == 0 ? cell::Infotron : cell::Ball;
            else if (row == kFloorRow)
                code = cell::Wall;
            else if (row > kFloorRow && row < kMoverFirst)
                code = cell::Circuit1 + (row + c) % 3;
            else if (row > kMoverLast && row < kClusterFirst)
                code = cell::Circuit1;
            else if (row >= kClusterFirst)
                code = cell::Circuit2;
            put(r, c, row, code);
        }
    // A row of blocks across the view, under the player's pocket.
    for (int32_t c = 28; c <= 44; ++c) put(r, c, 37, cell::Block);
    // Block clusters, ten by four, one column apart.
    for (int32_t band = 0; band < kBands; ++band)
        for (int32_t k = 0; k < kClustersPerBand; ++k)
            for (int32_t dr = 0; dr < kClusterRows; ++dr)
                for (int32_t dc = 0; dc < kClusterCols; ++dc)
                    put(r, 3 + 11 * k + dc, kClusterFirst + 5 * band + dr, cell::Block);
    // 100 creatures of both kinds, every other cell of four rows of the yard.
    int32_t placed = 0;
    for (int32_t row = kMoverFirst + 1; row <= kMoverLast && placed < 100; row += 4)
        for (int32_t c = 3; c <= kStressSide - 2 && placed < 100; c += 2, ++placed)
            put(r, c, row, placed % 2 == 0 ? cell::Mover1 : cell::Mover2);
    // The player's pocket: walled in, so the blasts and the falling mass never reach the player.
    for (int32_t row = kPlayerRow - 1; row <= kPlayerRow + 1; ++row)
        for (int32_t c = kPlayerCol - 1; c <= kPlayerCol + 1; ++c) put(r, c, row, cell::Wall);
    put(r, kPlayerCol, kPlayerRow, cell::Empty);
    r.startx = kCellPixels * kPlayerCol + kCellPixels / 2;
    r.starty = kCellPixels * kPlayerRow + kCellPixels / 2;
}

int32_t lightbombs(Game& g, int32_t spacing, int32_t elapsed) {
    PlayState& p = g.play;
    // The fuse runs at 0.02 per ms and goes off past 20.
    constexpr double kRate = 0.02, kEnd = 20;
    p.bombcount = 0;
    for (int32_t k = 0; k < kSiteCount && p.bombcount < kMaxBombs; ++k) {
        const BombSite s = site(k);
        PlacedBomb& b = p.bomblist[++p.bombcount];
        b.column = s.column;
        b.row = s.row;
        b.fuse = std::max(0.0, kEnd - kRate * elapsed * (spacing * k + 1));
    }
    return p.bombcount;
}
