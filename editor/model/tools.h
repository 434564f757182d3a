// The editor's tools beside the brush: rectangles, outlines, fill, and a block's copy, cut,
// delete and paste. Each works on the current level as one undo step and writes only cells of
// the level proper (rows 1..height, columns 1..width), never the ring around it.
#pragma once

#include <optional>

#include "editor/model/canvasinput.h"
#include "editor/model/cellblock.h"
#include "editor/model/stamp.h"

// Rows top..bottom and columns left..right, both ends included.
struct CellRect {
    int top = 1;
    int left = 1;
    int bottom = 0;
    int right = 0;

    bool empty() const { return bottom < top || right < left; }
    int rows() const { return bottom - top + 1; }
    int columns() const { return right - left + 1; }
};

// The rectangle with corners a and b, in either order.
CellRect spanning(CellPos a, CellPos b);
// The part of r inside the current level; empty without a current level.
CellRect withinlevel(const LevelsDocument& doc, CellRect r);

// The cell the brush lays for code s when it lays s in one cell alone; nothing for the objects
// that take several cells and for codes the graphics set has no picture for. The spare word is
// left to the cell that receives the tile.
std::optional<tcell> onecelltile(int s, ImageWidths widths);

// Each returns true when a cell changed (and so an undo step was made).
bool fillrectangle(LevelsDocument& doc, CellRect r, const tcell& tile);
bool outlinerectangle(LevelsDocument& doc, CellRect r, const tcell& tile);
// The 4-connected cells that look like the one at `at` (code, layer and pattern) get the tile.
bool floodfill(LevelsDocument& doc, CellPos at, const tcell& tile);

CellBlock copyblock(const LevelsDocument& doc, CellRect r);
// The cells become empty.
bool emptyblock(LevelsDocument& doc, CellRect r);
CellBlock cutblock(LevelsDocument& doc, CellRect r);
// Lays the block with its top-left cell at `at`, every word of every cell; what falls outside
// the level is left out.
bool pasteblock(LevelsDocument& doc, const CellBlock& block, CellPos at);
