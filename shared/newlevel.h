// A new level as the editor and the import tool make one, and how many levels a file may hold
// for them.
#pragma once

#include "shared/levelrecord.h"

constexpr int kEditorMaxLevels = 200;

// The cell that a new level holds and that enlarging a level brings in.
tcell newcell();
// A new level's fields and all of its cells: "Untitled", "computer.dxg", 40 x 40, start at
// column 2, row 2.
void setnewlevel(LevelRecord& level);
