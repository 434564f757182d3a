// What the tools show before they act: the rectangle being dragged, the selection and the block
// that floats under the pointer.
#pragma once

#include "editor/model/canvasinput.h"
#include "editor/model/cellblock.h"
#include "editor/model/tools.h"

class ImageList;
class LevelsDocument;
class QPainter;

// The tile over every cell of r (its outline only when outline) that the level holds.
void drawrectanglepreview(QPainter& painter, const LevelsDocument& doc, const ImageList& celltiles,
                          const CanvasView& view, CellRect r, int code, bool outline);
void drawselection(QPainter& painter, const LevelsDocument& doc, const CanvasView& view,
                   CellRect r);
// The block's cells in their two passes with its top-left cell at `at`.
void drawblockpreview(QPainter& painter, const LevelsDocument& doc, const ImageList& celltiles,
                      const CanvasView& view, const CellBlock& block, CellPos at);
