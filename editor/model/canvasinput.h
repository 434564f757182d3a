// The canvas's geometry and mouse rules: edge scrolling, the pointer kind, the cell under the
// pointer, the palette's hit rules and the press / move / release handlers.
#pragma once

#include "editor/model/stamp.h"

class LevelsDocument;

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 480;
constexpr int kWindowWidth = 784;
constexpr int kPaletteRows = 8;
constexpr int kPaletteColumns = 3;
constexpr int kPaletteTopMax = 11;

enum class CursorKind { Tile = 0, Up = 1, Down = 2, Left = 3, Right = 4, Panel = 5 };

// Scrolls the view by the elapsed time at the stored pointer (0.5 px per millisecond), then
// clamps the scroll to the current level; returns the pointer kind to draw.
CursorKind scrollview(LevelsDocument& doc, double elapsedms);
// True when the pointer rests where the view scrolls (so frames are needed to move it).
bool pointerscrolls(const LevelsDocument& doc);

struct CellPos {
    int row = 0;
    int column = 0;
};
CellPos cellunderpointer(const LevelsDocument& doc);

// The top-left corner of the palette square i (row, 0..7), j (column, 1..3).
inline int palettex(int j) { return 41 * j + 600; }
inline int palettey(int i) { return 41 * i + 97; }
// The code drawn in palette square (i, j).
inline int palettecode(int palettetop, int i, int j) { return (palettetop + i) * 3 + j + 11; }

enum class MouseButton { Left, Right, Middle };

void mousepress(LevelsDocument& doc, MouseButton button, int x, int y, ImageWidths widths);
void mousemove(LevelsDocument& doc, int x, int y, ImageWidths widths);
void mouserelease(LevelsDocument& doc);
