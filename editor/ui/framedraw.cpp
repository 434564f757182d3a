// The canvas frame, drawn from the level data each time.
#include "editor/ui/framedraw.h"

#include <cmath>

#include <QPainter>

#include "editor/model/document.h"
#include "editor/model/startcell.h"
#include "editor/ui/imagelist.h"

namespace {

// Draws pattern p of item code shifted by its skip offsets; off-screen pictures are skipped.
void drawtile(QPainter& painter, const ImageList& tiles, int code, int p, long long x,
              long long y) {
    const ImageList::Entry* entry = tiles.at(code);
    const QImage* image = tiles.pattern(code, p);
    if (!image) return;
    x -= entry->skipwidth;
    y -= entry->skipheight;
    if (x >= kWindowWidth || y >= kCanvasHeight || x + image->width() <= 0 ||
        y + image->height() <= 0)
        return;
    painter.drawImage(static_cast<int>(x), static_cast<int>(y), *image);
}

void drawnamed(QPainter& painter, const ImageList& menu, const char* name, int x, int y) {
    const ImageList::Entry* entry = menu.find(name);
    if (entry && !entry->patterns.empty()) painter.drawImage(x, y, entry->patterns.front());
}

void drawpass(QPainter& painter, const LevelRecord& level, const ImageList& tiles, double scrollx,
              double scrolly, bool toplayer) {
    // The side panel is drawn afterwards over whatever of the level reaches under it.
    for (int r = 1; r <= level.height; ++r) {
        const auto y = static_cast<long long>(std::trunc((r - 1) * 40.0 - scrolly));
        const auto& row = level.cells[static_cast<size_t>(r)];
        for (int c = 1; c <= level.width; ++c) {
            const tcell& cell = row[static_cast<size_t>(c)];
            if ((cell.layer == 102) != toplayer) continue;
            const auto x = static_cast<long long>(std::trunc((c - 1) * 40.0 - scrollx));
            drawtile(painter, tiles, cell.code, cell.patternbase, x, y);
        }
    }
}

} // namespace

void drawframe(QPainter& painter, const LevelsDocument& doc, const ImageList& tiles,
               const ImageList& menu, CursorKind cursorkind, const QImage* startmarker) {
    painter.fillRect(0, 0, kWindowWidth, kCanvasHeight, Qt::black);
    if (const QImage* background = tiles.pattern(0, 0)) painter.drawImage(0, 0, *background);

    if (const LevelRecord* level = doc.current()) {
        drawpass(painter, *level, tiles, doc.scrollx, doc.scrolly, false);
        drawpass(painter, *level, tiles, doc.scrollx, doc.scrolly, true);
        if (startmarker && startinside(*level)) {
            const CellPos start = startcell(*level);
            painter.setOpacity(0.5);
            painter.drawImage(static_cast<int>(std::trunc((start.column - 1) * 40.0 - doc.scrollx)),
                              static_cast<int>(std::trunc((start.row - 1) * 40.0 - doc.scrolly)),
                              *startmarker);
            painter.setOpacity(1.0);
        }
    }

    for (int i = 0; i < kPaletteRows; ++i)
        for (int j = 1; j <= kPaletteColumns; ++j) {
            drawnamed(painter, menu, "p", palettex(j), palettey(i));
            drawtile(painter, tiles, palettecode(doc.palettetop, i, j), 0, palettex(j),
                     palettey(i));
        }
    drawnamed(painter, menu, "fondtop", 640, 0);

    const int x = doc.cursorx;
    const int y = doc.cursory;
    if (x < 640 && cursorkind == CursorKind::Tile) {
        if (const QImage* preview = tiles.pattern(doc.selectedcode(), 0))
            painter.drawImage(x, y, *preview);
        drawnamed(painter, menu, "mousex", x - 1, y - 1);
        return;
    }
    switch (cursorkind) {
    case CursorKind::Up: drawnamed(painter, menu, "mouseup", x, y); break;
    case CursorKind::Down: drawnamed(painter, menu, "mousedown", x - 27, y); break;
    case CursorKind::Left: drawnamed(painter, menu, "mouseleft", x, y); break;
    case CursorKind::Panel: drawnamed(painter, menu, "mouse", x, y); break;
    default: break;
    }
}
