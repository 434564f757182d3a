// Keeping the view on the level: every frame's clamps, and a newly shown level from its top-left.
#pragma once

#include "editor/model/canvasinput.h"

class LevelsDocument;

// A level the view has not shown before starts at scroll (0, 0); then the frame's clamps: not
// below 0, then not past the level's far edges (so a level smaller than the view lies against
// its right and bottom edges).
void clampview(LevelsDocument& doc, const CanvasView& view = {});
