// A sample scene of a graphics set, drawn by the game's rules for cells, to judge tiles together.
#include <QPainter>
#include <array>

#include "shared/levelrecord.h"
#include "sheet.h"

namespace {

// Paints scenes on a grid of 40 pixel cells, either a built-in sample level or one from a level
// record. samplescene fills its grid with samplegrid, while levelview and wholelevel differ in
// view size and origin and share drawlevel. Both ways decode the set's pictures up front, paint
// item 0 as background, then go over the grid once per layer: 100, 101, the ball sprite, 102. That
// order decides what covers what. Everything from the set is painted by drawpattern, which passes
// silently over codes and patterns the set lacks.
constexpr int kRows = 12, kColumns = 16;

// A fresh cell is code 16 on layer 100. The layer selects the pass that draws the cell, and
// pattern is the index of the part of the picture to show.
struct Cell {
    int code = 16;
    int layer = 100;
    int pattern = 0;
};

using Grid = std::array<std::array<Cell, kColumns>, kRows>;

// Writes outside rows 1 to 10 and columns 1 to 14 are dropped, which keeps the border ring intact.
// The whole cell is replaced, so a later call wins over an earlier one at the same place.
void put(Grid& g, int r, int c, int code, int pattern = 0, int layer = 100) {
    if (r < 1 || r >= kRows - 1 || c < 1 || c >= kColumns - 1) return;
    g[size_t(r)][size_t(c)] = {code, layer, pattern};
}

// The level: a ring around 14 x 10 cells with a bit of everything, laid as the editor lays it.
Grid samplegrid() {
    Grid g{};
    // The edges leave out the corners, which get their own codes below.
    for (int c = 1; c < kColumns - 1; ++c)
        g[0][size_t(c)].code = 3, g[kRows - 1][size_t(c)].code = 3;
    for (int r = 1; r < kRows - 1; ++r)
        g[size_t(r)][0].code = 4, g[size_t(r)][kColumns - 1].code = 4;
    g[0][0].code = 1;
    g[0][kColumns - 1].code = 2;
    g[kRows - 1][0].code = 5;
    g[kRows - 1][kColumns - 1].code = 6;
    // Each string must hold 28 characters for 14 cells, and there must be 10 of them, because the
    // loops below index them with fixed limits.
    const char* rows[] = {
        // Two characters a cell: a code letter and a digit for the pattern. '..' keeps circuit.
        "A.B.C.e.e.K.e.e.D.E.E.F.A.G.", "B.L.B.e.M.e.H.I.I.I.e.N.F.B.",
        "B.B.e.e.e.e.O.I.e.I.e.P.B.Q.", "e.e.e.e.e.e.e.e.e.e.e.e.B.B.",
        "I.I.R.I.I.e.S.I.e.I.T.I.U.V.", "B.A.e.B.B.e.W.e.e.e.e.e.e.B.",
        "e.e.e.e.e.e.e.e.e.e.e.e.e.e.", "e.e.e.e.e.e.e.e.X.e.e.e.e.e.",
        "B.B.K.A.e.Y.e.e.e.e.e.e.e.e.", "Z0Z1a.b.c.e.e.f.g.h.i.j.k.l.",
    };
    // Letters stand for the codes of the table below.
    auto codeof = [](char ch) -> int {
        switch (ch) {
        case 'A':
            return 12;
        case 'B':
            return 16;
        case 'C':
            return 17;
        case 'D':
            return 18;
        case 'E':
            return 28;
        case 'F':
            return 32;
        case 'G':
            return 13;
        case 'H':
            return 34;
        case 'I':
            return 32;
        case 'K':
            return 20;
        case 'L':
            return 19;
        case 'M':
            return 21;
        case 'N':
            return 14;
        case 'O':
            return 22;
        case 'P':
            return 41;
        case 'Q':
            return 56;
        case 'R':
            return 23;
        case 'S':
            return 64;
        case 'T':
            return 50;
        case 'U':
            return 35;
        case 'V':
            return 27;
        case 'W':
            return 65;
        case 'X':
            return 33;
        case 'Y':
            return 71;
        case 'Z':
            return 29;
        case 'a':
            return 42;
        case 'b':
            return 43;
        case 'c':
            return 44;
        case 'e':
            return 15;
        case 'f':
            return 45;
        case 'g':
            return 46;
        case 'h':
            return 57;
        case 'i':
            return 58;
        case 'j':
            return 59;
        case 'k':
            return 60;
        case 'l':
            return 69;
        default:
            return 16;
        }
    };
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 14; ++c) {
            // In the last row "Z1" is r = 9, c = 1, so code 29 with pattern 1 and layer 102 goes
            // to grid cell (10, 2). A dot in the second place means pattern 0.
            char ch = rows[r][c * 2], digit = rows[r][c * 2 + 1];
            int code = codeof(ch);
            int layer = code == 33 ? 102 : code == 50 ? 102 : code == 29 ? 102 : 100;
            put(g, r + 1, c + 1, code, digit >= '0' && digit <= '9' ? digit - '0' : 0, layer);
        }
    // Multi-cell objects as the editor stamps them.
    put(g, 2, 9, 63, 0, 101);
    put(g, 3, 9, 15);
    put(g, 4, 9, 11);
    // Replaces the pattern 0 that the W in the table gave this cell, so this call has to follow
    // the table loop.
    put(g, 6, 7, 65, 7); // the phased cell below the emitter, open
    // Spreads the 14 patterns of code 30 over two rows of seven. At t = 3, cell (7, 4) gets
    // pattern 3 and cell (8, 4) gets pattern 10.
    for (int t = 0; t < 7; ++t) {
        put(g, 7, 1 + t, 30, t, 101);
        put(g, 8, 1 + t, 30, 7 + t, 101);
    }
    put(g, 6, 10, 68, 3, 101);
    // Fills the rest of the 3 x 3 block with code 11. The corner is skipped because put would
    // otherwise overwrite the code 68 just placed there.
    for (int r = 6; r <= 8; ++r)
        for (int c = 10; c <= 12; ++c)
            if (r != 6 || c != 10) put(g, r, c, 11);
    put(g, 6, 14, 66, 0, 101);
    put(g, 7, 14, 11);
    put(g, 8, 14, 11);
    put(g, 9, 8, 53);
    put(g, 9, 9, 54);
    put(g, 9, 10, 55);
    put(g, 9, 11, 49, 1, 102);
    put(g, 9, 12, 26);
    put(g, 9, 13, 11); // a creature stands here
    put(g, 4, 4, 11);  // and the ball is on its way here
    return g;
}

// The pictures must run parallel to the list, one per item. Patterns are numbered row by row: with
// 4 columns of 40 x 40, pattern 5 is cut from (40, 40). x and y are the final top-left corner, so
// callers subtract the skip first.
void drawpattern(QPainter& p, const dxg::List& list, const std::vector<QImage>& pictures, int code,
                 int pattern, int x, int y) {
    if (code < 0 || size_t(code) >= list.size()) return;
    const dxg::Item& item = list.item(size_t(code));
    if (item.kind != dxg::ItemKind::Image || pattern < 0 || pattern >= item.patterncount()) return;
    int columns = item.width / item.patternwidth;
    QRect source((pattern % columns) * item.patternwidth, (pattern / columns) * item.patternheight,
                 item.patternwidth, item.patternheight);
    p.drawImage(QPoint(x, y), pictures[size_t(code)], source);
}

} // namespace

QImage samplescene(const dxg::List& set, const dxg::List* sprites) {
    std::vector<QImage> pictures;
    // Items that aren't images get an empty picture to keep the indexes equal to the codes.
    // Decoding once here saves doing it for each cell.
    for (const dxg::Item& item : set.items())
        pictures.push_back(item.kind == dxg::ItemKind::Image ? decodeitem(item) : QImage());
    QImage scene(640, 480, QImage::Format_RGB32);
    scene.fill(Qt::black);
    QPainter p(&scene);
    drawpattern(p, set, pictures, 0, 0, 0, 0);
    Grid g = samplegrid();
    // How far a picture starts left of and above its cell. A picture 168 pixels wide or high
    // replaces one of its item's skips: a 168 wide one in row 7 starts at y = 280 - 6 = 274.
    auto offsets = [&](int code, int& ox, int& oy) {
        ox = oy = 0;
        if (code < 0 || size_t(code) >= set.size()) return;
        const dxg::Item& item = set.item(size_t(code));
        ox = item.skipwidth;
        oy = item.skipheight;
        if (item.width == 168) oy = 6;
        if (item.height == 168) ox = 13;
    };
    // Objects between cells and creatures are drawn first, without skip.
    drawpattern(p, set, pictures, 20, 3, 4 * 40, 3 * 40 + 22);
    drawpattern(p, set, pictures, 38, 2, 13 * 40, 9 * 40);
    // The -1 is no layer but marks the moment for the ball, which thus lies over layers 100 and
    // 101 and under 102. A cell on some other layer would never be drawn.
    for (int pass : {100, 101, -1, 102}) {
        if (pass == -1) {
            if (sprites) {
                int player = sprites->find("ball");
                if (player >= 0) {
                    QImage sprite = decodeitem(sprites->item(size_t(player)));
                    const dxg::Item& item = sprites->item(size_t(player));
                    // Cuts out the first pattern; the whole sprite picture may hold more of them.
                    p.drawImage(QPoint(3 * 40, 3 * 40),
                                sprite.copy(0, 0, item.patternwidth, item.patternheight));
                }
            }
            continue;
        }
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const Cell& cell = g[size_t(r)][size_t(c)];
                if (cell.layer != pass) continue;
                int ox, oy;
                offsets(cell.code, ox, oy);
                drawpattern(p, set, pictures, cell.code, cell.pattern, c * 40 - ox, r * 40 - oy);
            }
    }
    p.end();
    return scene;
}

namespace {

// Draws the level with its border ring into view, cell (0, 0) at (cx, cy), as the game draws it;
// cells wholly outside the view are skipped.
void drawlevel(QImage& view, const dxg::List& set, const dxg::List* sprites,
               const LevelRecord& level, int cx, int cy) {
    std::vector<QImage> pictures;
    for (const dxg::Item& item : set.items())
        pictures.push_back(item.kind == dxg::ItemKind::Image ? decodeitem(item) : QImage());
    QPainter p(&view);
    // Repeats the 640 x 480 background across views larger than one screen. A view 1500 pixels
    // wide gets copies at x = 0, 640 and 1280, the last cut off by the edge.
    for (int y = 0; y < view.height(); y += 480)
        for (int x = 0; x < view.width(); x += 640)
            drawpattern(p, set, pictures, 0, 0, x, y);
    const int w = level.width, h = level.height;
    // Returns a copy, so the ring is put on without changing the level. The cell is read before
    // the border test, so level.cells needs h + 2 rows of w + 2 cells.
    auto cellat = [&](int r, int c) -> tcell {
        tcell cell = level.cells[size_t(r)][size_t(c)];
        if (r == 0 || r == h + 1 || c == 0 || c == w + 1) {
            bool top = r == 0, bottom = r == h + 1, left = c == 0, right = c == w + 1;
            // Corners are tested before edges, as a corner is also part of two edges. With h = 10,
            // cell (11, 0) is bottom and left and gets 5, where the edge test alone would give 3.
            cell.code = top && left       ? 1
                        : top && right    ? 2
                        : bottom && left  ? 5
                        : bottom && right ? 6
                        : top || bottom   ? 3
                                          : 4;
            cell.layer = 100;
            cell.patternbase = 0;
        }
        return cell;
    };
    for (int pass : {100, 101, -1, 102}) {
        if (pass == -1) {
            int player = sprites ? sprites->find("ball") : -1;
            if (player >= 0) {
                const dxg::Item& item = sprites->item(size_t(player));
                // The start is in pixels and taken as the middle of a 40 pixel cell, hence the 20.
                // A start of (60, 60) with cx and cy at 0 puts the sprite at (40, 40), the corner
                // of cell (1, 1).
                p.drawImage(QPoint(cx + level.startx - 20, cy + level.starty - 20),
                            decodeitem(item).copy(0, 0, item.patternwidth, item.patternheight));
            }
            continue;
        }
        for (int r = 0; r <= h + 1; ++r)
            for (int c = 0; c <= w + 1; ++c) {
                tcell cell = cellat(r, c);
                // Code 11 is left undrawn, so the background or a larger picture reaching over the
                // cell shows there.
                if (cell.layer != pass || cell.code == 11) continue;
                // Roaming creatures stand in their cells; at load they leave the grid.
                int code = cell.code, x = cx + 40 * c, y = cy + 40 * r;
                // The 120 pixels allow for pictures up to three cells in size that begin left of
                // or above the view and still reach into it.
                if (x < -120 || y < -120 || x >= view.width() || y >= view.height()) continue;
                int ox = 0, oy = 0;
                // The code comes from the level and may be one the set doesn't have, so it is
                // checked before item() is asked for the skip.
                if (code >= 0 && size_t(code) < set.size()) {
                    ox = set.item(size_t(code)).skipwidth;
                    oy = set.item(size_t(code)).skipheight;
                }
                drawpattern(p, set, pictures, code, cell.patternbase, x - ox, y - oy);
            }
    }
}

} // namespace

// Shows 16 x 10 cells, ring included, whatever the level's size.
QImage levelview(const dxg::List& set, const dxg::List* sprites, const LevelRecord& level) {
    QImage view(640, 400, QImage::Format_RGB32);
    view.fill(Qt::black);
    // The top-left corner of a large level; a small one is centred as the game centres it.
    const int w = level.width, h = level.height;
    // Halving in whole numbers keeps the shift to full cells: a level 9 wide and 7 high moves by 2
    // columns and 1 row, to cx = 80 and cy = 40. A larger level stays at 0 and runs off the right
    // or bottom.
    const int cx = w <= 14 ? ((14 - w) / 2) * 40 : 0, cy = h <= 10 ? ((10 - h) / 2) * 40 : 0;
    drawlevel(view, set, sprites, level, cx, cy);
    return view;
}

// The 2 extra cells each way are the border ring, so the view grows with the level and nothing is
// cut off at its edges.
QImage wholelevel(const dxg::List& set, const dxg::List* sprites, const LevelRecord& level) {
    QImage view(40 * (level.width + 2), 40 * (level.height + 2), QImage::Format_RGB32);
    view.fill(Qt::black);
    drawlevel(view, set, sprites, level, 0, 0);
    return view;
}
