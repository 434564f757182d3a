// The status bar's text and the palette's hit rule for tips.
#include "editor/model/statusline.h"

#include "editor/model/canvasinput.h"
#include "editor/model/document.h"
#include "editor/model/tilenames.h"

int palettecodeat(const LevelsDocument& doc, int x, int y, const CanvasView& view) {
    // The press rule of the palette, so a tip names what a click there selects.
    const int panel = view.panelx();
    if (x <= panel || x >= view.width || y <= 100 || y >= 425) return -1;
    return ((y - 100) / 40 + doc.palettetop) * 3 + (x - panel) / 40 + 12;
}

std::string pointerstatus(const LevelsDocument& doc, const CanvasView& view) {
    const LevelRecord* level = doc.current();
    if (!doc.editing || !doc.canvasrunning || !level) return {};
    const std::string selected = "Selected: " + tilename(doc.selectedcode());
    if (doc.cursorx >= view.panelx()) return selected;
    const CellPos cell = cellunderpointer(doc, view);
    std::string where =
        "Row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column);
    if (cell.row >= 1 && cell.row <= level->height && cell.column >= 1 &&
        cell.column <= level->width)
        where +=
            ": " +
            tilename(
                level->cells[static_cast<size_t>(cell.row)][static_cast<size_t>(cell.column)].code);
    else
        where += ": outside the level";
    return where + "   |   " + selected;
}
