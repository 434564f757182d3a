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
