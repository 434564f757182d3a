// What the status bar and the palette's tips say: where the pointer is and which tiles it names.
#pragma once

#include <string>

#include "editor/model/canvasinput.h"

class LevelsDocument;

// The code a press at (x, y) of the surface would select in the palette; -1 off the palette.
int palettecodeat(const LevelsDocument& doc, int x, int y, const CanvasView& view = {});

// "Row 3, column 7: circuit | Selected: infotron" for the pointer over the level; only the
// selected tile over the panel; empty while no level is on the canvas.
std::string pointerstatus(const LevelsDocument& doc, const CanvasView& view = {});
