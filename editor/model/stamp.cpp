// The stamp rules of every object, cell by cell.
#include "editor/model/stamp.h"

#include "editor/model/document.h"

namespace {

// Places an object of code s at row r and column c of the current level, together with the extra
// cells it covers. It works in stages, where later writes override earlier ones: layer and
// neighbours, then the object's own cell, then the objects built from several pattern cells.
// Painter sends each write through setcell, so an open history step can take the stamp back. A
// code without an entry in widths counts as width 0, and stamp then does nothing.
int widthof(ImageWidths widths, int code) {
    if (code < 0 || static_cast<size_t>(code) >= widths.size()) return 0;
    return widths[static_cast<size_t>(code)];
}

// Writes through the document (which clips to the grid and records the change).
class Painter {
public:
    Painter(LevelsDocument& doc, int level) : doc_(doc), level_(level) {}

    tcell get(int row, int column) const {
        // Outside the grid a fresh cell stands in, so the setters need no bounds test of their
        // own; setcell then drops the write.
        if (row < 1 || row > kEditorGridSide || column < 1 || column > kEditorGridSide)
            return newcell();
        return doc_.record(level_).cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    void setcode(int row, int column, int code) {
        tcell cell = get(row, column);
        cell.code = code;
        doc_.setcell(level_, row, column, cell);
    }
    void setlayer(int row, int column, int layer) {
        tcell cell = get(row, column);
        cell.layer = layer;
        doc_.setcell(level_, row, column, cell);
    }
    void setpattern(int row, int column, int pattern) {
        tcell cell = get(row, column);
        cell.patternbase = pattern;
        doc_.setcell(level_, row, column, cell);
    }
    void set(int row, int column, int code, int pattern, int layer) {
        // Starting from the existing cell keeps its spare value, which none of the setters
        // changes.
        tcell cell = get(row, column);
        cell.code = code;
        cell.patternbase = pattern;
        cell.layer = layer;
        doc_.setcell(level_, row, column, cell);
    }

private:
    LevelsDocument& doc_;
    int level_;
};

} // namespace

void stamp(LevelsDocument& doc, int r, int c, int s, bool drag, ImageWidths widths) {
    const LevelRecord* level = doc.current();
    if (!level || widthof(widths, s) <= 0) return;
    Painter p(doc, doc.currentlevel);

    // The layer for objects without a rule of their own; the cases below overwrite it where
    // needed.
    p.setlayer(r, c, 100);
    switch (s) {
    case 66:
    case 67:
        p.setlayer(r, c, 101);
        p.setcode(r + 1, c, 11);
        p.setcode(r + 2, c, 11);
        break;
    case 68:
        p.setlayer(r, c, 101);
        // The block includes (r, c) itself, so the setcode after the switch is needed to put 68
        // into its corner.
        for (int dr = 0; dr < 3; ++dr)
            for (int dc = 0; dc < 3; ++dc) p.setcode(r + dr, c + dc, 11);
        break;
    case 64: p.setcode(r + 1, c, 65); break;
    case 49:
    case 50:
    case 51:
    case 52: p.setlayer(r, c, 102); break;
    case 63:
        p.setlayer(r, c, drag ? 102 : 101);
        p.setcode(r + 1, c, 11);
        p.setcode(r + 2, c, 11);
        break;
    default: break;
    }
    p.setcode(r, c, s);
    // The cell below was just set to 11 and now becomes 15, so only r + 2 keeps 11. This line must
    // stay after the first switch.
    if (s == 63) p.setcode(r + 1, c, 15);
    p.setpattern(r, c, 0);

    switch (s) {
    case 29:
        // One cell for each 40 of image width, with patterns counted from the left: a width of 120
        // gives three cells with patterns 0, 1 and 2.
        for (int t = 0; t < widthof(widths, 29) / 40; ++t) p.set(r, c + t, 29, t, 102);
        break;
    case 30:
        p.setcode(r, c + 1, 30);
        p.setpattern(r, c + 1, 1);
        // At width 280 the two cells written so far become part of a block of 7 by 2, with
        // patterns 0 to 6 above and 7 to 13 below. At other widths the pair stays.
        if (widthof(widths, 30) == 280)
            for (int t = 0; t <= 6; ++t) {
                p.set(r, c + t, 30, t, 101);
                p.set(r + 1, c + t, 30, 7 + t, 101);
            }
        break;
    case 31:
        // The length follows image 29, the horizontal chip, not image 31.
        for (int t = 0; t < widthof(widths, 29) / 40; ++t) p.set(r + t, c, 31, t, 102);
        break;
    case 36:
        if (widthof(widths, 36) == 280)
            for (int t = 0; t <= 6; ++t) p.set(r, c + t, 36, t, 101);
        break;
    case 37:
        if (widthof(widths, 37) == 280) {
            for (int t = 0; t <= 6; ++t) {
                // The upper row is first filled with 15, including (r, c); only columns c + 1 and
                // c + 2 are then given back to 37, so those two writes must follow the loop.
                p.set(r, c + t, 15, 0, 101);
                p.set(r + 1, c + t, 37, 7 + t, 101);
            }
            p.set(r, c + 1, 37, 1, 101);
            p.set(r, c + 2, 37, 2, 101);
        }
        break;
    case 40:
        // 240 / 40 gives 6 columns. Patterns run row by row over three rows, ending with 12 + 5 =
        // 17 at the lower right.
        if (widthof(widths, 40) == 240)
            for (int t = 0; t <= 5; ++t) {
                p.set(r, c + t, 40, t, 101);
                p.set(r + 1, c + t, 40, 6 + t, 101);
                p.set(r + 2, c + t, 40, 12 + t, 101);
            }
        break;
    case 33: p.setlayer(r, c, 102); break;
    default: break;
    }
}
