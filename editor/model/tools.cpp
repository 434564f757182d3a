// Rectangles, fill and blocks on the current level.
#include "editor/model/tools.h"

#include <algorithm>
#include <vector>

#include "editor/model/document.h"
#include "game/core/cells.h"

namespace {

// Opens one undo step and writes cells of the current level proper, counting the changes.
class ToolStep {
  public:
    // The step is opened only when there is a current level, and the destructor tests the same
    // pointer, so begin and commit stay paired on every return path of the tools below.
    explicit ToolStep(LevelsDocument& doc) : doc_(doc), level_(doc.current()) {
        if (level_) doc_.begin();
    }
    ~ToolStep() {
        if (level_) doc_.commit();
    }
    // A copy would commit the same step a second time when it is destroyed.
    ToolStep(const ToolStep&) = delete;
    ToolStep& operator=(const ToolStep&) = delete;

    bool ready() const { return level_ != nullptr; }
    bool changed() const { return changed_; }
    // Makes no range check: callers test inside() first, or the index could leave the grid.
    const tcell& get(int row, int column) const {
        return level_->cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    // Both limits count: the level's own size, and the editor grid's side for a level that claims
    // to be larger.
    bool inside(int row, int column) const {
        return row >= 1 && row <= level_->height && column >= 1 && column <= level_->width &&
               row <= kEditorGridSide && column <= kEditorGridSide;
    }
    // The one place where the tools write. Cells outside are skipped silently, so callers may pass
    // positions beyond the edges.
    void put(int row, int column, const tcell& cell) {
        if (!inside(row, column)) return;
        const tcell& now = get(row, column);
        // A cell equal in all four words is left alone, so laying the same tile again neither
        // reaches setcell nor counts as a change.
        if (now.code == cell.code && now.spare == cell.spare && now.layer == cell.layer &&
            now.patternbase == cell.patternbase)
            return;
        doc_.setcell(doc_.currentlevel, row, column, cell);
        changed_ = true;
    }
    // The tile's code, layer and pattern; the cell keeps its spare word.
    void lay(int row, int column, const tcell& tile) {
        if (!inside(row, column)) return;
        // Starting from the present cell is what preserves the spare word, since put writes all
        // four words.
        tcell cell = get(row, column);
        cell.code = tile.code;
        cell.layer = tile.layer;
        cell.patternbase = tile.patternbase;
        put(row, column, cell);
    }

  private:
    LevelsDocument& doc_;
    // Read again after each setcell, so the pointer must stay valid and show the new cells while
    // the step is open; floodfill depends on that.
    const LevelRecord* level_;
    bool changed_ = false;
};

// The spare word is left out because lay never changes it. A cell that has just been laid
// therefore looks like the tile.
bool looksalike(const tcell& a, const tcell& b) {
    return a.code == b.code && a.layer == b.layer && a.patternbase == b.patternbase;
}

// The spare word is not set here; the tile is meant for lay, which ignores it.
tcell emptytile() {
    tcell cell;
    cell.code = cell::Empty;
    cell.layer = layer::Pass1;
    return cell;
}

int widthof(ImageWidths widths, int code) {
    // The sign is tested before the cast, as a negative code would turn into a huge index. A
    // result of 0 means no picture.
    if (code < 0 || static_cast<size_t>(code) >= widths.size()) return 0;
    return widths[static_cast<size_t>(code)];
}

} // namespace

CellRect spanning(CellPos a, CellPos b) {
    return {std::min(a.row, b.row), std::min(a.column, b.column), std::max(a.row, b.row),
            std::max(a.column, b.column)};
}

CellRect withinlevel(const LevelsDocument& doc, CellRect r) {
    const LevelRecord* level = doc.current();
    if (!level) return {};
    const int height = std::min(level->height, kEditorGridSide);
    const int width = std::min(level->width, kEditorGridSide);
    // A rectangle wholly outside comes out empty instead of being moved in: columns 12 to 15 in a
    // level 10 wide give left 12 and right 10.
    return {std::max(r.top, 1), std::max(r.left, 1), std::min(r.bottom, height),
            std::min(r.right, width)};
}

std::optional<tcell> onecelltile(int s, ImageWidths widths) {
    if (widthof(widths, s) <= 0) return std::nullopt;
    tcell tile;
    tile.code = s;
    tile.layer = layer::Pass1;
    switch (s) {
    // These codes are refused whatever the width of their picture.
    case 30:
    case 63:
    case 64:
    case 66:
    case 67:
    case 68:
        return std::nullopt;
    case 29:
    case 31: {
        // Both chips take as many cells as image 29 is tiles wide.
        const int length = widthof(widths, 29) / kCellPixels;
        // A length of 0, when image 29 is missing or narrower than a cell, keeps the chip in
        // Pass1; exactly 1 moves it to Pass3.
        if (length > 1) return std::nullopt;
        if (length == 1) tile.layer = layer::Pass3;
        break;
    }
    case 36:
    case 37:
        // The picture's width decides here: 280 pixels means several cells, and with another width
        // the code is laid as a single Pass1 cell.
        if (widthof(widths, s) == 280) return std::nullopt;
        break;
    case 40:
        if (widthof(widths, s) == 240) return std::nullopt;
        break;
    case 33:
    case 49:
    case 50:
    case 51:
    case 52:
        tile.layer = layer::Pass3;
        break;
    default:
        break;
    }
    return tile;
}

bool fillrectangle(LevelsDocument& doc, CellRect r, const tcell& tile) {
    ToolStep step(doc);
    if (!step.ready()) return false;
    // Clipping first bounds the loops by the level's size however large the rectangle is. An empty
    // result runs neither loop.
    r = withinlevel(doc, r);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column)
            step.lay(row, column, tile);
    return step.changed();
}

bool outlinerectangle(LevelsDocument& doc, CellRect r, const tcell& tile) {
    ToolStep step(doc);
    if (!step.ready() || r.empty()) return false;
    // The outline is the dragged rectangle's; only its part inside the level is laid.
    for (int column = r.left; column <= r.right; ++column) {
        // In a rectangle of one row both calls hit the same cell; the second finds nothing to
        // change.
        step.lay(r.top, column, tile);
        step.lay(r.bottom, column, tile);
    }
    // The corners were laid with the top and bottom edges, so the sides start one row below and
    // stop one row above.
    for (int row = r.top + 1; row < r.bottom; ++row) {
        step.lay(row, r.left, tile);
        step.lay(row, r.right, tile);
    }
    return step.changed();
}

bool floodfill(LevelsDocument& doc, CellPos at, const tcell& tile) {
    ToolStep step(doc);
    if (!step.ready() || !step.inside(at.row, at.column)) return false;
    // A copy, not a reference: the first cell laid is this very one, and the comparison needs its
    // old look.
    const tcell target = step.get(at.row, at.column);
    // Without this test the loop would not end, because laid cells would still match the target
    // and be queued again.
    if (looksalike(target, tile)) return false;
    // A list of its own instead of recursion, so a large area cannot exhaust the call stack.
    std::vector<CellPos> pending{at};
    while (!pending.empty()) {
        const CellPos p = pending.back();
        pending.pop_back();
        // Neighbours are queued unchecked and a cell may be queued several times. The range test
        // comes first, since get needs a valid position, and cells already laid fail the second
        // test.
        if (!step.inside(p.row, p.column) || !looksalike(step.get(p.row, p.column), target))
            continue;
        step.lay(p.row, p.column, tile);
        pending.push_back({p.row - 1, p.column});
        pending.push_back({p.row + 1, p.column});
        pending.push_back({p.row, p.column - 1});
        pending.push_back({p.row, p.column + 1});
    }
    return step.changed();
}

CellBlock copyblock(const LevelsDocument& doc, CellRect r) {
    r = withinlevel(doc, r);
    CellBlock block;
    if (r.empty()) return block;
    block.width = r.columns();
    block.height = r.rows();
    block.cells.reserve(static_cast<size_t>(block.width * block.height));
    // Row by row from the top left, width cells to a row.
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column)
            block.cells.push_back(
                doc.current()->cells[static_cast<size_t>(row)][static_cast<size_t>(column)]);
    return block;
}

bool emptyblock(LevelsDocument& doc, CellRect r) {
    return fillrectangle(doc, r, emptytile());
}

CellBlock cutblock(LevelsDocument& doc, CellRect r) {
    // The copy has to come before the cells are emptied.
    CellBlock block = copyblock(doc, r);
    emptyblock(doc, r);
    return block;
}

bool pasteblock(LevelsDocument& doc, const CellBlock& block, CellPos at) {
    ToolStep step(doc);
    if (!step.ready() || block.empty()) return false;
    for (int row = 0; row < block.height; ++row)
        for (int column = 0; column < block.width; ++column)
            step.put(at.row + row, at.column + column, block.at(row, column));
    return step.changed();
}
