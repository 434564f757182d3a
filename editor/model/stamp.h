// Painting: laying the selected code, and the extra cells of multi-cell objects, into a level.
#pragma once

#include <span>

class LevelsDocument;

// Pixel widths of the loaded graphics set's images, indexed by code; a code past the end has
// no picture.
using ImageWidths = std::span<const int>;

// Lays code s at (row, column) of the current level. drag: the variant of a mouse move with the
// button held (it differs for the exit, 63). Cells outside 1..100 are never written; a code the
// set has no picture for is not laid. Changes go into the history's open step.
void stamp(LevelsDocument& doc, int row, int column, int s, bool drag, ImageWidths widths);
