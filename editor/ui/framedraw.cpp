// The canvas frame, drawn from the level data each time.
#include "editor/ui/framedraw.h"

#include <cmath>

#include <QPainter>

#include "editor/model/document.h"
#include "editor/model/startcell.h"
#include "editor/ui/imagelist.h"

namespace {

// Paints the editor's surface from back to front: background, level cells in two passes, start
// marker, palette and side panel, and last the pointer. drawscene() does all but the pointer,
// which drawpointer() adds, and drawframe() joins the two for the default view. Cell positions
// come from cellx() and celly(), which apply zoom and scroll, and drawtile() drops whatever falls
// outside the view. The order matters, since each step may cover the one before. Pictures missing
// from a list are skipped.
void drawnamed(QPainter& painter, const ImageList& menu, const char* name, int x, int y) {
    const ImageList::Entry* entry = menu.find(name);
    if (entry && !entry->patterns.empty()) painter.drawImage(x, y, entry->patterns.front());
}

void drawpass(QPainter& painter, const LevelsDocument& doc, const LevelRecord& level,
              const ImageList& tiles, const CanvasView& view, bool toplayer) {
    // The side panel is drawn afterwards over whatever of the level reaches under it.
    for (int r = 1; r <= level.height; ++r) {
        const long long y = celly(doc, view, r);
        const auto& row = level.cells[static_cast<size_t>(r)];
        for (int c = 1; c <= level.width; ++c) {
            const tcell& cell = row[static_cast<size_t>(c)];
            // Cells of layer 102 wait for the second pass, so they lie over all the others,
            // including neighbours whose pictures reach beyond their own cell.
            if ((cell.layer == 102) != toplayer) continue;
            drawtile(painter, tiles, cell.code, cell.patternbase, cellx(doc, view, c), y, view);
        }
    }
}

} // namespace

long long cellx(const LevelsDocument& doc, const CanvasView& view, int column) {
    // Column 3 at 40 pixels a cell with a scroll of 30 gives 80 - 30 = 50. Fractions are cut
    // toward zero: 67.5 becomes 67 and -12.5 becomes -12.
    return static_cast<long long>(std::trunc((column - 1) * double(view.cellpixels) - doc.scrollx));
}

long long celly(const LevelsDocument& doc, const CanvasView& view, int row) {
    return static_cast<long long>(std::trunc((row - 1) * double(view.cellpixels) - doc.scrolly));
}

void drawtile(QPainter& painter, const ImageList& tiles, int code, int p, long long x, long long y,
              const CanvasView& view) {
    const ImageList::Entry* entry = tiles.at(code);
    const QImage* image = tiles.pattern(code, p);
    // entry is read only after this test, so the code relies on a found pattern having an entry
    // too.
    if (!image) return;
    x -= entry->skipwidth;
    y -= entry->skipheight;
    // A 40-pixel picture at x = -39 still shows one column and is drawn; at -40 it is skipped. The
    // test runs on the wide values, before they are narrowed to int.
    if (x >= view.width || y >= view.height || x + image->width() <= 0 || y + image->height() <= 0)
        return;
    painter.drawImage(static_cast<int>(x), static_cast<int>(y), *image);
}

void drawscene(QPainter& painter, const LevelsDocument& doc, const ImageList& tiles,
               const ImageList& celltiles, const ImageList& menu, const QImage* startmarker,
               const CanvasView& view) {
    painter.fillRect(0, 0, view.width, view.height, Qt::black);
    if (const QImage* background = tiles.pattern(0, 0)) painter.drawImage(0, 0, *background);

    if (const LevelRecord* level = doc.current()) {
        // The cells use celltiles, scaled to the view, while the background and the palette use
        // tiles at their own size.
        drawpass(painter, doc, *level, celltiles, view, false);
        drawpass(painter, doc, *level, celltiles, view, true);
        if (startmarker && startinside(*level)) {
            const CellPos start = startcell(*level);
            // Multiplying before dividing keeps the integer result exact: a marker kCellPixels
            // wide comes out view.cellpixels wide.
            const QRect target(static_cast<int>(cellx(doc, view, start.column)),
                               static_cast<int>(celly(doc, view, start.row)),
                               startmarker->width() * view.cellpixels / kCellPixels,
                               startmarker->height() * view.cellpixels / kCellPixels);
            painter.setOpacity(0.5);
            painter.drawImage(target, *startmarker);
            // The same painter goes on to the palette and the panel, which would otherwise be
            // drawn half transparent.
            painter.setOpacity(1.0);
        }
    }

    // Palette rows count from 0 but columns from 1, as palettecode(), palettex() and palettey()
    // are called here.
    for (int i = 0; i < kPaletteRows; ++i)
        for (int j = 1; j <= kPaletteColumns; ++j) {
            drawnamed(painter, menu, "p", palettex(j, view), palettey(i));
            drawtile(painter, tiles, palettecode(doc.palettetop, i, j), 0, palettex(j, view),
                     palettey(i), view);
        }
    // Drawn after the palette, so it lies over it where the two overlap.
    drawnamed(painter, menu, "fondtop", view.panelx(), 0);
}

void drawpointer(QPainter& painter, const LevelsDocument& doc, const ImageList& tiles,
                 const ImageList& menu, CursorKind cursorkind, bool tilepreview,
                 const CanvasView& view) {
    const int x = doc.cursorx;
    const int y = doc.cursory;
    // The tile kind is drawn only left of the panel; other kinds go to the switch below wherever
    // the pointer is.
    if (x < view.panelx() && cursorkind == CursorKind::Tile) {
        if (!tilepreview) {
            drawnamed(painter, menu, "mouse", x, y);
            return;
        }
        if (const QImage* preview = tiles.pattern(doc.selectedcode(), 0))
            painter.drawImage(x, y, *preview);
        // The cross frames one cell, whatever the zoom.
        const ImageList::Entry* cross = menu.find("mousex");
        if (cross && !cross->patterns.empty()) {
            const QImage& image = cross->patterns.front();
            painter.drawImage(QRect(x - 1, y - 1, image.width() * view.cellpixels / kCellPixels,
                                    image.height() * view.cellpixels / kCellPixels),
                              image);
        }
        return;
    }
    switch (cursorkind) {
    case CursorKind::Up:
        drawnamed(painter, menu, "mouseup", x, y);
        break;
    case CursorKind::Down:
        drawnamed(painter, menu, "mousedown", x - 27, y);
        break;
    case CursorKind::Left:
        drawnamed(painter, menu, "mouseleft", x, y);
        break;
    case CursorKind::Panel:
        drawnamed(painter, menu, "mouse", x, y);
        break;
    // Reached by the tile kind when the pointer is at or beyond the panel's edge: nothing is drawn
    // then.
    default:
        break;
    }
}

void drawframe(QPainter& painter, const LevelsDocument& doc, const ImageList& tiles,
               const ImageList& menu, CursorKind cursorkind, const QImage* startmarker) {
    // With the default view one tile set serves both cells and palette, so tiles is passed twice.
    const CanvasView view;
    drawscene(painter, doc, tiles, tiles, menu, startmarker, view);
    drawpointer(painter, doc, tiles, menu, cursorkind, true, view);
}
