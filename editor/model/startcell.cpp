// The player's start cell of a level.
#include "editor/model/startcell.h"

#include <memory>

#include "editor/model/document.h"

CellPos startcell(const LevelRecord& level) {
    return {(level.starty - 20) / 40, (level.startx - 20) / 40};
}

bool setstartat(LevelsDocument& doc, int x, int y) {
    const LevelRecord* level = doc.current();
    if (!doc.editing || !doc.canvasrunning || !level || x < 0 || y < 0 || x >= kCanvasWidth ||
        y >= kCanvasHeight)
        return false;
    doc.cursorx = x;
    doc.cursory = y;
    const CellPos cell = cellunderpointer(doc);
    if (cell.row < 1 || cell.row > level->height || cell.column < 1 || cell.column > level->width)
        return false;
    auto changed = std::make_unique<LevelRecord>(*level);
    changed->startx = cell.column * 40 + 20;
    changed->starty = cell.row * 40 + 20;
    doc.begin();
    doc.replacerecord(doc.currentlevel, *changed);
    doc.commit();
    return true;
}
