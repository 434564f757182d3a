// Drawing one frame of the editor's surface: the level in two passes, the palette, the panel
// and the pointer.
#pragma once

#include "editor/model/canvasinput.h"

class ImageList;
class LevelsDocument;
class QImage;
class QPainter;

// Draws the whole 784 x 480 surface for a running canvas. tiles: the level's graphics set;
// menu: the editor's own pictures; startmarker: the character drawn at half opacity on the start
// cell, nullptr for none.
void drawframe(QPainter& painter, const LevelsDocument& doc, const ImageList& tiles,
               const ImageList& menu, CursorKind cursorkind, const QImage* startmarker = nullptr);

// The frame without its pointer on a surface of any size and zoom; celltiles: the set drawn at
// the view's cell size (the palette keeps the tiles' own size).
void drawscene(QPainter& painter, const LevelsDocument& doc, const ImageList& tiles,
               const ImageList& celltiles, const ImageList& menu, const QImage* startmarker,
               const CanvasView& view);
// The pointer: over the level the selected tile with the cross (tilepreview) or the plain
// pointer, elsewhere the pointer of its kind.
void drawpointer(QPainter& painter, const LevelsDocument& doc, const ImageList& tiles,
                 const ImageList& menu, CursorKind cursorkind, bool tilepreview,
                 const CanvasView& view);
// Pattern p of item code with its corner at (x, y) less its skip offsets, if it is on the view.
void drawtile(QPainter& painter, const ImageList& tiles, int code, int p, long long x, long long y,
              const CanvasView& view);
// Where a cell's corner lies on the surface.
long long cellx(const LevelsDocument& doc, const CanvasView& view, int column);
long long celly(const LevelsDocument& doc, const CanvasView& view, int row);
