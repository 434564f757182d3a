// Drawing the tools' previews over the level, under the pointer.
#include "editor/ui/toolpreview.h"

#include <QPainter>

#include "editor/model/document.h"
#include "editor/ui/framedraw.h"
#include "editor/ui/imagelist.h"

namespace {

// Paints the tools' hints over the level without changing the document: the tiles of a dragged
// rectangle, the selected cells and a floating block. Each drawing function saves the painter,
// clips it to the area left of the panel and restores it, so clip, opacity and pen do not leak
// into later drawing. The rectangle and the selection are first cut to the level, while a block is
// drawn whole.
QRect cellsrect(const LevelsDocument& doc, const CanvasView& view, CellRect r) {
    const auto x = static_cast<int>(cellx(doc, view, r.left));
    const auto y = static_cast<int>(celly(doc, view, r.top));
    return {x, y, r.columns() * view.cellpixels, r.rows() * view.cellpixels};
}

void frame(QPainter& painter, const QRect& rect, const QColor& colour) {
    // Inside the cells, so that the level's own edge does not hide it.
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    // A 40 x 40 rectangle shrinks to 38 x 38 at offset 1. The pen reaches one pixel to each side
    // of that line, so the stroke covers 0 to 40 and stays within the cells.
    painter.drawRect(rect.adjusted(1, 1, -1, -1));
}

} // namespace

void drawrectanglepreview(QPainter& painter, const LevelsDocument& doc, const ImageList& celltiles,
                          const CanvasView& view, CellRect r, int code, bool outline) {
    const CellRect inside = withinlevel(doc, r);
    if (inside.empty()) return;
    painter.save();
    painter.setClipRect(0, 0, view.panelx(), view.height);
    painter.setOpacity(0.6);
    for (int row = inside.top; row <= inside.bottom; ++row)
        for (int column = inside.left; column <= inside.right; ++column) {
            // Compared with r and not with the cut rectangle: if r runs from column -2 to 3,
            // column 0 is no edge, and the outline stays open at the level's border.
            const bool edge =
                row == r.top || row == r.bottom || column == r.left || column == r.right;
            if (outline && !edge) continue;
            drawtile(painter, celltiles, code, 0, cellx(doc, view, column), celly(doc, view, row),
                     view);
        }
    painter.setOpacity(1.0);
    frame(painter, cellsrect(doc, view, inside), Qt::white);
    painter.restore();
}

void drawselection(QPainter& painter, const LevelsDocument& doc, const CanvasView& view,
                   CellRect r) {
    const CellRect inside = withinlevel(doc, r);
    if (inside.empty()) return;
    painter.save();
    painter.setClipRect(0, 0, view.panelx(), view.height);
    const QRect rect = cellsrect(doc, view, inside);
    painter.fillRect(rect, QColor(255, 255, 255, 48));
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    // A one pixel pen draws the right and bottom lines just past the rectangle's size; taking one
    // off keeps them in the selected cells.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

void drawblockpreview(QPainter& painter, const LevelsDocument& doc, const ImageList& celltiles,
                      const CanvasView& view, const CellBlock& block, CellPos at) {
    if (block.empty()) return;
    painter.save();
    painter.setClipRect(0, 0, view.panelx(), view.height);
    painter.setOpacity(0.7);
    // Two passes over the block: cells of layer 102 wait for the second, so their tiles lie over
    // those of their neighbours.
    for (const bool top : {false, true})
        for (int row = 0; row < block.height; ++row)
            for (int column = 0; column < block.width; ++column) {
                const tcell& cell = block.at(row, column);
                if ((cell.layer == 102) != top) continue;
                drawtile(painter, celltiles, cell.code, cell.patternbase,
                         cellx(doc, view, at.column + column), celly(doc, view, at.row + row),
                         view);
            }
    painter.setOpacity(1.0);
    // The bounds are inclusive, hence the - 1: a block of height 3 at row 2 ends at row 4.
    frame(painter,
          cellsrect(doc, view,
                    {at.row, at.column, at.row + block.height - 1, at.column + block.width - 1}),
          QColor(255, 220, 0));
    painter.restore();
}
