// The player's start cell of a level.
#include "editor/model/startcell.h"

#include <memory>

#include "editor/model/document.h"

// In 64 bits: a start read from a file may lie anywhere in the 32-bit range.
int pixeltocell(int32_t pixel) {
    // Integer division gives cell 1 for pixels 60 to 99: (60 - 20) / 40 and (99 - 20) / 40 are
    // both 1, while 100 gives 2.
    return static_cast<int>((int64_t{pixel} - 20) / 40);
}

CellPos startcell(const LevelRecord& level) {
    return {pixeltocell(level.starty), pixeltocell(level.startx)};
}

bool startinside(const LevelRecord& level) {
    const CellPos start = startcell(level);
    return start.row >= 1 && start.row <= level.height && start.column >= 1 &&
           start.column <= level.width;
}

bool setstartat(LevelsDocument& doc, int x, int y, const CanvasView& view) {
    const LevelRecord* level = doc.current();
    if (!doc.editing || !doc.canvasrunning || !level || x < 0 || y < 0 || x >= view.panelx() ||
        y >= view.height)
        return false;
    // The point is stored first because cellunderpointer is given no point of its own and works
    // from the document and the view.
    doc.cursorx = x;
    doc.cursory = y;
    const CellPos cell = cellunderpointer(doc, view);
    if (cell.row < 1 || cell.row > level->height || cell.column < 1 || cell.column > level->width)
        return false;
    auto changed = std::make_unique<LevelRecord>(*level);
    // The inverse of pixeltocell: column 3 becomes pixel 140, and (140 - 20) / 40 is 3 again.
    changed->startx = cell.column * 40 + 20;
    changed->starty = cell.row * 40 + 20;
    // The edited copy replaces the whole record between begin and commit, so both coordinates are
    // undone together.
    doc.begin();
    doc.replacerecord(doc.currentlevel, *changed);
    doc.commit();
    return true;
}
