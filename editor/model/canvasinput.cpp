// Edge scrolling, the palette and painting with the mouse.
#include "editor/model/canvasinput.h"

#include <algorithm>
#include <cmath>

#include "editor/model/document.h"
#include "editor/model/viewclamp.h"

CursorKind scrollview(LevelsDocument& doc, double elapsedms, const CanvasView& view) {
    CursorKind kind = CursorKind::Tile;
    const double d = elapsedms * 0.5;
    if (doc.cursory > view.height - 20) {
        doc.scrolly += d;
        kind = CursorKind::Down;
    }
    if (doc.cursory < 20) {
        doc.scrolly -= d;
        kind = CursorKind::Up;
    }
    if (doc.cursorx > view.width - 20) {
        doc.scrollx += d;
        kind = CursorKind::Right;
    }
    if (doc.cursorx < 20) {
        doc.scrollx -= d;
        kind = CursorKind::Left;
    }
    if (doc.cursorx > view.panelx()) kind = CursorKind::Panel;

    doc.cursorx = std::min(doc.cursorx, view.width);
    doc.cursory = std::min(doc.cursory, view.height);
    clampview(doc, view);
    return kind;
}

bool pointerscrolls(const LevelsDocument& doc, const CanvasView& view) {
    return doc.cursory > view.height - 20 || doc.cursory < 20 || doc.cursorx > view.width - 20 ||
           doc.cursorx < 20;
}

CellPos cellunderpointer(const LevelsDocument& doc, const CanvasView& view) {
    // Half a tile: the cell under the centre of the preview drawn at the pointer. Division
    // truncates towards zero, as the original's div.
    const int half = view.cellpixels / 2;
    const auto rowpixels = static_cast<long long>(std::trunc(doc.scrolly + (doc.cursory + half)));
    const auto colpixels = static_cast<long long>(std::trunc(doc.scrollx + (doc.cursorx + half)));
    return {static_cast<int>(rowpixels / view.cellpixels + 1),
            static_cast<int>(colpixels / view.cellpixels + 1)};
}

CellPos cellatpoint(const LevelsDocument& doc, const CanvasView& view, int x, int y) {
    // Rounded down, so that a point left of or above the level is outside it.
    const auto rowpixels = static_cast<long long>(std::floor(doc.scrolly + y));
    const auto colpixels = static_cast<long long>(std::floor(doc.scrollx + x));
    auto floordiv = [](long long a, long long b) { return a / b - (a % b != 0 && a < 0); };
    return {static_cast<int>(floordiv(rowpixels, view.cellpixels) + 1),
            static_cast<int>(floordiv(colpixels, view.cellpixels) + 1)};
}

CellPos cellatpointer(const LevelsDocument& doc, const CanvasView& view) {
    return cellatpoint(doc, view, doc.cursorx, doc.cursory);
}

namespace {

void stampatpointer(LevelsDocument& doc, bool drag, ImageWidths widths, const CanvasView& view) {
    if (!doc.canvasrunning) return;
    const CellPos cell = cellunderpointer(doc, view);
    stamp(doc, cell.row, cell.column, doc.selectedcode(), drag, widths);
}

} // namespace

void mousepress(LevelsDocument& doc, MouseButton button, int x, int y, ImageWidths widths,
                const CanvasView& view) {
    if (!doc.editing) return;
    // A press while a drag is open means its release was lost: that drag ends as its own step.
    mouserelease(doc);
    if (button == MouseButton::Left) {
        doc.painting = true;
        doc.begin(); // one undo step from press to release
    }
    const int panel = view.panelx();
    if (x > panel) {
        if (y > 100 && y < 425) {
            doc.palettecol = (x - panel) / 40;
            doc.paletterow = (y - 100) / 40 + doc.palettetop;
        }
        if (y > 83 && y < 100) doc.palettetop -= 1;
        if (y > 425 && y < 445) doc.palettetop += 1;
        doc.palettetop = std::clamp(doc.palettetop, 0, kPaletteTopMax);
    }
    if (doc.painting && x < panel) stampatpointer(doc, false, widths, view);
}

void mousemove(LevelsDocument& doc, int x, int y, ImageWidths widths, const CanvasView& view) {
    if (!doc.editing) return;
    doc.cursorx = x;
    doc.cursory = y;
    if (doc.painting && x < view.panelx()) stampatpointer(doc, true, widths, view);
}

void mouserelease(LevelsDocument& doc) {
    if (doc.painting) doc.commit();
    doc.painting = false;
}
