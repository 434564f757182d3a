// Drawing the play field in its fixed order, with the cells' animations.
#include "game/render/playfield.h"

#include "game/core/animate.h"
#include "game/core/camera.h"
#include "game/core/cells.h"
#include "game/core/game.h"
#include "game/core/pictures.h"
#include "game/platform/image_list.h"
#include "game/platform/surface.h"

namespace {

// Paints one frame of the play field from the game state, back to front. drawplayfield lets the
// cells' animations advance, then draws the background, the moving pieces, the margins, three tile
// passes around the player, the explosions and last the panel with its counters. World positions
// pass through screenpos, and patterns through inrange by way of drawitem. Tiles, margins and
// explosions share the view offset, while moving pieces and the player use the world offset.
constexpr int kCell = kCellPixels;

// A screen coordinate from a world position: anything far off the screen stays far off, and no
// value, however far, passes what an int holds.
int screenpos(double v) {
    constexpr double kFar = 1 << 20;
    // Both tests are negated because comparisons with NaN are false, so NaN stops here instead of
    // reaching the cast, where it is undefined. The bound of 1048576 leaves room to add two
    // results.
    if (!(v > -kFar)) return -static_cast<int>(kFar); // NaN included
    if (!(v < kFar)) return static_cast<int>(kFar);
    return static_cast<int>(v);
}

// A phase can pass its count after a long frame before it wraps; never ask for a missing pattern.
int inrange(const ImageList& list, int item, int pattern) {
    const int count = list.patterncount(item);
    // With no patterns the remainder below would divide by zero; the surface draws nothing for an
    // item out of range.
    if (count <= 0) return pattern;
    pattern %= count;
    // The remainder keeps the sign of pattern: with 8 patterns, 9 gives 1, while -1 stays -1 and
    // becomes 7 here.
    return pattern < 0 ? pattern + count : pattern;
}

void drawitem(Surface& s, const ImageList& list, int item, int pattern, int x, int y) {
    s.draw(list, item, inrange(list, item, pattern), x, y);
}

void drawnamed(Surface& s, const ImageList& list, GamePicture picture, int pattern, int x, int y) {
    const int item = list.find(picturename(picture));
    if (item >= 0) drawitem(s, list, item, pattern, x, y);
}

void drawcell(Surface& s, const ImageList& patratele, const tcell& c, int x, int y) {
    // Most cells of a large level lie off the screen: skip the blit call.
    const int left = x - c.offsetx, top = y - c.offsety;
    // Tests the pattern's own size rather than kCell, so an image larger than its cell is still
    // drawn while part of it shows. An edge exactly at 0 counts as off the screen.
    if (left >= s.width() || top >= s.height() || left + patratele.patternwidth(c.code) <= 0 ||
        top + patratele.patternheight(c.code) <= 0)
        return;
    drawitem(s, patratele, c.code, static_cast<int>(c.phase) + c.patternbase, left, top);
}

void tilepass(const Game& g, Surface& s, const ImageList& patratele, int32_t layer, int32_t first,
              int32_t lastrow, int32_t lastcol, int cx, int cy) {
    const tlevel& level = g.play.level;
    // Both bounds are inclusive grid indexes. Starting at 0 takes in the top and left of the ring
    // around the level; starting at 1 leaves them out.
    for (int32_t r = first; r <= lastrow; ++r)
        for (int32_t c = first; c <= lastcol; ++c) {
            const tcell& cellref = level.cells[r][c];
            if (cellref.layer == layer)
                drawcell(s, patratele, cellref, cx + kCell * c, cy + kCell * r);
        }
}

// The 160-pixel margins of a level that does not fill the view, just outside its ring, which
// starts at the view offset (cx, cy).
void drawmargins(Surface& s, const ImageList& perslist, int32_t width, int32_t height, int cx,
                 int cy) {
    constexpr int kMargin = 160;
    const int item = perslist.find(picturename(GamePicture::fondlm));
    if (item < 0) return;
    // With its ring the level is height + 2 cells tall, so the lower strip starts just below row
    // height + 1. Four steps of 160 span a width of 640.
    if (height < 10)
        for (int x : {0, 160, 320, 480}) {
            drawitem(s, perslist, item, 0, x, cy - kMargin);
            drawitem(s, perslist, item, 0, x, cy + kCell * (height + 2));
        }
    if (width < 14)
        for (int y : {0, 160, 320}) {
            drawitem(s, perslist, item, 0, cx - kMargin, y);
            drawitem(s, perslist, item, 0, cx + kCell * (width + 2), y);
        }
}

// Places images left to right, each advancing the position by its own width.
struct CounterPen {
    Surface& s;
    const ImageList& list;
    int x, y;
    void put(int item, int dy) {
        drawitem(s, list, item, 0, x, y + dy);
        x += list.patternwidth(item);
    }
    void digit(int32_t value) {
        // Only the last digit is shown, so callers pass value / 10 for the tens: number(47) draws
        // digit(4), then digit(47). A negative remainder is lifted back into 0 to 9.
        int32_t d = value % 10;
        if (d < 0) d += 10;
        put(gameitem::digitzero + d, -1);
    }
    // Two digits, or three from 100 on.
    void number(int32_t value) {
        if (value >= 100) digit(value / 100);
        digit(value / 10);
        digit(value);
    }
};

} // namespace

void drawplayersprite(Surface& surface, const ImageList& perslist, const PlayerSprite& sprite,
                      double worldx, double worldy) {
    const int item = perslist.find(sprite.image);
    if (item < 0) return;
    // The sum is formed before screenpos drops the fraction, so 10.6 + 0.6 lands on 11.
    drawitem(surface, perslist, item, static_cast<int>(sprite.animpos),
             screenpos(sprite.x + worldx), screenpos(sprite.y + worldy));
}

void drawcounters(const Game& g, Surface& surface, const ImageList& perslist) {
    const PlayState& p = g.play;
    drawitem(surface, perslist, gameitem::bomb, 0, 20, 442);
    CounterPen bombs{surface, perslist, 20 + 35, 442};
    bombs.digit(p.bombsheld / 10);
    bombs.digit(p.bombsheld);

    drawitem(surface, perslist, gameitem::infotron, 0, 500, 420);
    CounterPen infotrons{surface, perslist, 500 + 40, 420};
    infotrons.number(p.infotronsgot);
    infotrons.put(gameitem::infotronseparator, -1);
    infotrons.number(p.infotronsneeded);

    drawitem(surface, perslist, gameitem::clock, 0, 505, 450);
    CounterPen time{surface, perslist, 505 + 35, 450};
    // levtime is in milliseconds: 125500 gives 125 seconds and 2 minutes, drawn as the digits 0 2,
    // the separator, 0 5.
    const int32_t seconds = static_cast<int32_t>(p.levtime * 0.001);
    const int32_t minutes = seconds / 60;
    time.digit(minutes / 10);
    time.digit(minutes);
    time.put(gameitem::timeseparator, -3);
    time.digit(seconds % 60 / 10);
    time.digit(seconds % 60);

    CounterPen lives{surface, perslist, 175, 454};
    for (int32_t k = 0; k < p.lives; ++k) {
        lives.put(gameitem::life, 0);
        lives.x += 5;
    }
}

void drawplayfield(Game& g, Surface& surface, const ImageList& perslist, const ImageList& patratele,
                   int32_t elapsed) {
    PlayState& p = g.play;
    tlevel& level = p.level;
    Surface& s = surface;
    animatecells(g, elapsed);

    drawitem(s, patratele, 0, 0, 0, 0);

    // The pieces drawn from their lists use the sprite engine's offset, as the player does.
    const int ex = screenpos(p.worldx);
    const int ey = screenpos(p.worldy);
    for (int32_t k = 1; k <= p.fallcount; ++k) {
        const tfalling& f = p.falling[k];
        // At least 1, so the remainder below is defined; a piece without a pattern count shows
        // pattern 0.
        const int patterns = f.patterns > 0 ? f.patterns : 1;
        drawitem(s, patratele, f.code, static_cast<int>(f.phase) % patterns, screenpos(f.x) + ex,
                 screenpos(f.y) + ey);
    }
    for (int32_t k = 1; k <= level.objectcount; ++k) {
        const tobject& o = level.objects[k];
        drawitem(s, patratele, o.code, o.frame, screenpos(o.x) + ex, screenpos(o.y) + ey);
    }
    for (int32_t k = 1; k <= p.bombcount; ++k)
        drawitem(s, patratele, cell::BombPickup, 0, ex + kCell * p.bomblist[k].column,
                 ey + kCell * p.bomblist[k].row);

    const ViewOffset view = viewoffset(level.width, level.height, p.pixelx, p.pixely);
    const int cx = screenpos(view.x);
    const int cy = screenpos(view.y);
    drawmargins(s, perslist, level.width, level.height, cx, cy);
    // The ring occupies rows 0 and height + 1; the limit keeps the last index inside the grid when
    // the level nearly fills it.
    const int32_t lastrow = level.height + 1 < kGridSize ? level.height + 1 : kGridSize - 1;
    const int32_t lastcol = level.width + 1 < kGridSize ? level.width + 1 : kGridSize - 1;
    // Only this pass covers the ring. Pass2 cells follow it, still beneath the player, and Pass3
    // cells come after the sprite so that they cover it; changing the order changes what hides the
    // player.
    tilepass(g, s, patratele, layer::Pass1, 0, lastrow, lastcol, cx, cy);
    tilepass(g, s, patratele, layer::Pass2, 1, level.height, level.width, cx, cy);
    drawplayersprite(s, perslist, p.sprite, p.worldx, p.worldy);
    tilepass(g, s, patratele, layer::Pass3, 1, level.height, level.width, cx, cy);

    const int explosion = perslist.find(picturename(GamePicture::explozie));
    if (explosion >= 0)
        for (int32_t k = 1; k <= p.explosioncount; ++k) {
            const Explosion& e = p.explosionlist[k];
            drawitem(s, perslist, explosion, static_cast<int>(e.timer), e.x + cx, e.y + cy);
        }

    // Drawn after the field so that pieces reaching below y 401 are covered; the counters must
    // follow, on top of it.
    drawnamed(s, perslist, GamePicture::status, 0, 0, 401);
    if (p.paused) drawnamed(s, perslist, GamePicture::pause, 0, 258, 216);
    drawcounters(g, s, perslist);
}
