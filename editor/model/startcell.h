// The player's start cell of a level: where it is, and setting it with Ctrl+click.
#pragma once

#include "editor/model/canvasinput.h"

struct LevelRecord;

#include <cstdint>

// The cell (from 1) whose centre is the start pixel, as the levels dialog shows it.
int pixeltocell(int32_t pixel);
// Row and column (from 1) of the level's start cell.
CellPos startcell(const LevelRecord& level);
// True when the start cell lies inside the level (one read from a file may lie anywhere).
bool startinside(const LevelRecord& level);

// Sets the current level's start to the cell under the pointer at canvas point (x, y), as one
// undo step. False, with nothing changed, for a point off the level or over the panel.
bool setstartat(LevelsDocument& doc, int x, int y, const CanvasView& view = {});
