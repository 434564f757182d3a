// Edge scrolling, the palette and painting with the mouse.
#include "editor/model/canvasinput.h"

#include <algorithm>
#include <cmath>

#include "editor/model/document.h"
#include "editor/model/viewclamp.h"

CursorKind scrollview(LevelsDocument& doc, double elapsedms) {
    CursorKind kind = CursorKind::Tile;
    const double d = elapsedms * 0.5;
    if (doc.cursory > 460) {
        doc.scrolly += d;
        kind = CursorKind::Down;
    }
    if (doc.cursory < 20) {
        doc.scrolly -= d;
        kind = CursorKind::Up;
    }
    if (doc.cursorx > 764) {
        doc.scrollx += d;
        kind = CursorKind::Right;
    }
    if (doc.cursorx < 20) {
        doc.scrollx -= d;
        kind = CursorKind::Left;
    }
    if (doc.cursorx > 640) kind = CursorKind::Panel;

    doc.cursorx = std::min(doc.cursorx, kWindowWidth);
    doc.cursory = std::min(doc.cursory, kCanvasHeight);
    clampview(doc);
    return kind;
}

bool pointerscrolls(const LevelsDocument& doc) {
    return doc.cursory > 460 || doc.cursory < 20 || doc.cursorx > 764 || doc.cursorx < 20;
}

CellPos cellunderpointer(const LevelsDocument& doc) {
    // The 20 pixels are half a tile: the cell under the centre of the preview drawn at the
    // pointer. Division truncates towards zero, as the original's div.
    const auto rowpixels = static_cast<long long>(std::trunc(doc.scrolly + (doc.cursory + 20)));
    const auto colpixels = static_cast<long long>(std::trunc(doc.scrollx + (doc.cursorx + 20)));
    return {static_cast<int>(rowpixels / 40 + 1), static_cast<int>(colpixels / 40 + 1)};
}

namespace {

void stampatpointer(LevelsDocument& doc, bool drag, ImageWidths widths) {
    if (!doc.canvasrunning) return;
    const CellPos cell = cellunderpointer(doc);
    stamp(doc, cell.row, cell.column, doc.selectedcode(), drag, widths);
}

} // namespace

void mousepress(LevelsDocument& doc, MouseButton button, int x, int y, ImageWidths widths) {
    if (!doc.editing) return;
    // A press while a drag is open means its release was lost: that drag ends as its own step.
    mouserelease(doc);
    if (button == MouseButton::Left) {
        doc.painting = true;
        doc.begin(); // one undo step from press to release
    }
    if (x > 640) {
        if (y > 100 && y < 425) {
            doc.palettecol = (x - 640) / 40;
            doc.paletterow = (y - 100) / 40 + doc.palettetop;
        }
        if (y > 83 && y < 100) doc.palettetop -= 1;
        if (y > 425 && y < 445) doc.palettetop += 1;
        doc.palettetop = std::clamp(doc.palettetop, 0, kPaletteTopMax);
    }
    if (doc.painting && x < 640) stampatpointer(doc, false, widths);
}

void mousemove(LevelsDocument& doc, int x, int y, ImageWidths widths) {
    if (!doc.editing) return;
    doc.cursorx = x;
    doc.cursory = y;
    if (doc.painting && x < 640) stampatpointer(doc, true, widths);
}

void mouserelease(LevelsDocument& doc) {
    if (doc.painting) doc.commit();
    doc.painting = false;
}
