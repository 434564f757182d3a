// Listing the play field's visible pictures with the drawing's own positions and the pictures'
// sizes.
#include "tilecount.h"

#include "game/core/camera.h"
#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/pictures.h"
#include "game/platform/image_list.h"

namespace {

// Works out which pictures a play-field frame shows and counts them, without drawing any.
// counttiles walks the pieces in transit, the creatures and the bombs, then the cells layer by
// layer, and last the explosions. Each goes to a Counter, which clips it against the screen. Both
// counters write to one BlitCount, so the order of the walks is the order of the recorded
// pictures.
constexpr int kScreenW = 640, kScreenH = 480;

struct Counter {
    const ImageList& list;
    bool sprite;
    BlitCount& n;
    void add(int item, int pattern, int x, int y) {
        // An item outside the list is dropped before it is counted, so it adds to neither calls
        // nor visible.
        if (item < 0 || item >= list.itemcount()) return;
        ++n.calls;
        const int w = list.patternwidth(item), h = list.patternheight(item);
        // Touching an edge is not enough: a picture 40 wide is out at x = -40 and in at x = -39.
        if (x >= kScreenW || y >= kScreenH || x + w <= 0 || y + h <= 0) return;
        // The drawing wraps a pattern past the item's count the same way.
        const int count = list.patterncount(item);
        // The second remainder brings negatives into range: with 4 patterns, -1 gives -1, then 3.
        if (count > 0) pattern = ((pattern % count) + count) % count;
        // When the array is full the count still grows, so visible can exceed the number of
        // pictures stored.
        if (static_cast<size_t>(n.visible) < n.pictures.size())
            n.pictures[static_cast<size_t>(n.visible)] =
                Picture{sprite, static_cast<int16_t>(item), static_cast<int16_t>(pattern), x, y};
        ++n.visible;
    }
};

void pass(const tlevel& level, Counter& tiles, int32_t layer, int32_t first, int32_t lastrow,
          int32_t lastcol, int cx, int cy) {
    for (int32_t r = first; r <= lastrow; ++r)
        for (int32_t c = first; c <= lastcol; ++c) {
            const tcell& t = level.cells[r][c];
            if (t.layer == layer)
                tiles.add(t.code, static_cast<int>(t.phase) + t.patternbase,
                          cx + kCellPixels * c - t.offsetx, cy + kCellPixels * r - t.offsety);
        }
}

} // namespace

void counttiles(const Game& g, const ImageList& perslist, const ImageList& patratele,
                BlitCount& n) {
    const PlayState& p = g.play;
    const tlevel& level = p.level;
    n.calls = n.visible = 0;
    Counter tiles{patratele, false, n};
    const int ex = static_cast<int>(p.worldx), ey = static_cast<int>(p.worldy);
    for (int32_t k = 1; k <= p.fallcount; ++k) {
        const tfalling& f = p.falling[k];
        // A pattern count of zero or less becomes 1, which avoids dividing by zero and yields
        // pattern 0.
        tiles.add(f.code, static_cast<int>(f.phase) % (f.patterns > 0 ? f.patterns : 1),
                  static_cast<int>(f.x) + ex, static_cast<int>(f.y) + ey);
    }
    for (int32_t k = 1; k <= level.objectcount; ++k)
        tiles.add(level.objects[k].code, level.objects[k].frame,
                  static_cast<int>(level.objects[k].x) + ex,
                  static_cast<int>(level.objects[k].y) + ey);
    for (int32_t k = 1; k <= p.bombcount; ++k)
        tiles.add(cell::BombPickup, 0, ex + kCellPixels * p.bomblist[k].column,
                  ey + kCellPixels * p.bomblist[k].row);

    const ViewOffset view = viewoffset(level.width, level.height, p.pixelx, p.pixely);
    const int cx = static_cast<int>(view.x), cy = static_cast<int>(view.y);
    // The first pass also covers the ring of cells around the level, from 0 to one past each side,
    // held inside the grid.
    const int32_t lastrow = level.height + 1 < kGridSize ? level.height + 1 : kGridSize - 1;
    const int32_t lastcol = level.width + 1 < kGridSize ? level.width + 1 : kGridSize - 1;
    pass(level, tiles, layer::Pass1, 0, lastrow, lastcol, cx, cy);
    pass(level, tiles, layer::Pass2, 1, level.height, level.width, cx, cy);
    pass(level, tiles, layer::Pass3, 1, level.height, level.width, cx, cy);

    // Taken before the explosions are added, so visible minus tiles is the number of visible
    // explosions.
    n.tiles = n.visible;
    Counter blasts{perslist, true, n};
    const int explosion = perslist.find(picturename(GamePicture::explozie));
    for (int32_t k = 1; explosion >= 0 && k <= p.explosioncount; ++k)
        blasts.add(explosion, static_cast<int>(p.explosionlist[k].timer), p.explosionlist[k].x + cx,
                   p.explosionlist[k].y + cy);
}
