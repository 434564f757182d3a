// The fields and cells of a new level.
#include "shared/newlevel.h"

// Makes a new level: setnewlevel sets the fields, then fills all 101 x 101 cells with newcell's
// cell, beyond the 40 x 40 in use.
tcell newcell() {
    tcell cell;
    cell.code = 16;
    cell.spare = 0;
    cell.layer = 100;
    cell.patternbase = 0;
    return cell;
}

void setnewlevel(LevelRecord& level) {
    level.graphicsfile = "computer.dxg";
    level.levelname = "Untitled";
    level.width = 40;
    level.height = 40;
    // Column 2: 2 * 40 + 20.
    level.startx = 100;
    level.starty = 100;
    level.reserved = 0;
    level.needed = 0;
    const tcell cell = newcell();
    for (auto& row : level.cells) row.fill(cell);
}
