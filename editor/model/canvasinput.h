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

constexpr int kPanelWidth = kWindowWidth - kCanvasWidth;
constexpr int kMinCellPixels = 10; // a quarter of a tile
constexpr int kMaxCellPixels = 80; // twice a tile

// The drawing surface's size and the drawn size of a cell. The defaults are the 784 x 480
// surface at 40 pixels a cell, where every rule is exactly the original's; a larger window keeps
// the panel at its right edge, and a zoom draws cells smaller or larger.
struct CanvasView {
    int width = kWindowWidth; // the whole surface, the panel included
    int height = kCanvasHeight;
    int cellpixels = 40;

    int panelx() const { return width - kPanelWidth; } // the view of the level ends here
};

enum class CursorKind { Tile = 0, Up = 1, Down = 2, Left = 3, Right = 4, Panel = 5 };

// Scrolls the view by the elapsed time at the stored pointer (0.5 px per millisecond), then
// clamps the scroll to the current level; returns the pointer kind to draw.
CursorKind scrollview(LevelsDocument& doc, double elapsedms, const CanvasView& view = {});
// True when the pointer rests where the view scrolls (so frames are needed to move it).
bool pointerscrolls(const LevelsDocument& doc, const CanvasView& view = {});

struct CellPos {
    int row = 0;
    int column = 0;
};
// The cell under the centre of the tile preview drawn with its corner at the pointer (the brush).
CellPos cellunderpointer(const LevelsDocument& doc, const CanvasView& view = {});
// The cell that the pointer itself is over (the other tools), or that surface point (x, y) is.
CellPos cellatpointer(const LevelsDocument& doc, const CanvasView& view);
CellPos cellatpoint(const LevelsDocument& doc, const CanvasView& view, int x, int y);

// The top-left corner of the palette square i (row, 0..7), j (column, 1..3).
inline int palettex(int j, const CanvasView& view = {}) {
    return 41 * j + 600 + view.panelx() - kCanvasWidth;
}
inline int palettey(int i) {
    return 41 * i + 97;
}
// The code drawn in palette square (i, j).
inline int palettecode(int palettetop, int i, int j) {
    return (palettetop + i) * 3 + j + 11;
}

enum class MouseButton { Left, Right, Middle };

void mousepress(LevelsDocument& doc, MouseButton button, int x, int y, ImageWidths widths,
                const CanvasView& view = {});
void mousemove(LevelsDocument& doc, int x, int y, ImageWidths widths, const CanvasView& view = {});
void mouserelease(LevelsDocument& doc);
