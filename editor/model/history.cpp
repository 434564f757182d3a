// Recording, undoing and redoing the steps of the editor's history.
#include "editor/model/history.h"

#include "editor/model/document.h"

namespace {
// Turns edits into steps that can be replayed in both directions. begin opens a step and notes the
// two level indexes, record and recordcell append ops to it, and the outermost commit stores it at
// position_. undo and redo move position_ by one and let apply write into the document. Ops must
// run in recorded order, or exactly reversed, because the level numbers in them hold only for the
// state in which they were recorded.
size_t cellindex(int row, int column) { return static_cast<size_t>(row * kGridSize + column); }
} // namespace

History::History() : cellslot_(kGridSize * kGridSize, -1) {}

// The open step's last Cells op stops taking merges: its cells' slots are freed.
void History::releasecells() {
    if (!open_.ops.empty() && open_.ops.back().kind == HistoryOp::Kind::Cells)
        for (const CellChange& change : open_.ops.back().cells)
            cellslot_[cellindex(change.row, change.column)] = -1;
}

void History::begin(const LevelsDocument& doc) {
    if (depth_++ > 0) return;
    open_ = HistoryStep{};
    open_.currentbefore = doc.currentlevel;
    open_.previousbefore = doc.previouslevel;
}

void History::commit(const LevelsDocument& doc) {
    if (depth_ == 0 || --depth_ > 0) return;
    releasecells();
    // A step that only moved currentlevel has no ops, so it is dropped here and the undone steps
    // can still be redone.
    if (open_.ops.empty()) return;
    open_.currentafter = doc.currentlevel;
    open_.previousafter = doc.previouslevel;
    // A new step replaces the undone ones. With 5 steps and position_ 3, the last two go; a save
    // made at 5 can then not be reached again, while one made at 3 or earlier still counts.
    steps_.resize(position_);
    if (saved_ > static_cast<long>(position_)) saved_ = -1;
    steps_.push_back(std::move(open_));
    position_ = steps_.size();
    open_ = HistoryStep{};
}

void History::record(HistoryOp op) {
    if (depth_ == 0) return;
    // The slots index into the cells of the last op, so they must be freed before another op takes
    // that place.
    releasecells();
    open_.ops.push_back(std::move(op));
}

void History::recordcell(int level, int row, int column, const tcell& before, const tcell& after) {
    if (depth_ == 0) return;
    if (open_.ops.empty() || open_.ops.back().kind != HistoryOp::Kind::Cells ||
        open_.ops.back().a != level) {
        HistoryOp op;
        op.kind = HistoryOp::Kind::Cells;
        op.a = level;
        record(std::move(op));
    }
    HistoryOp& op = open_.ops.back();
    int32_t& slot = cellslot_[cellindex(row, column)];
    // A cell touched again within the same op keeps its first before and takes only the newest
    // after: going from 12 to 15 to 18 stores 12 and 18. A long drag therefore holds one entry per
    // cell.
    if (slot >= 0) {
        op.cells[static_cast<size_t>(slot)].after = after;
        return;
    }
    slot = static_cast<int32_t>(op.cells.size());
    op.cells.push_back({row, column, before, after});
}

void History::apply(LevelsDocument& doc, const HistoryStep& step, bool forward) {
    auto setcells = [&doc](const HistoryOp& op, bool after) {
        for (const CellChange& c : op.cells)
            doc.mutablerecord(op.a).cells[static_cast<size_t>(c.row)]
                                         [static_cast<size_t>(c.column)] = after ? c.after : c.before;
    };
    if (forward) {
        for (const HistoryOp& op : step.ops) {
            switch (op.kind) {
            case HistoryOp::Kind::Insert: doc.rawinsert(op.a, *op.after, op.id); break;
            case HistoryOp::Kind::Remove: doc.rawremove(op.a); break;
            case HistoryOp::Kind::Swap: doc.rawswap(op.a, op.b); break;
            case HistoryOp::Kind::Replace: doc.mutablerecord(op.a) = *op.after; break;
            case HistoryOp::Kind::Cells: setcells(op, true); break;
            case HistoryOp::Kind::Author: doc.levels.author = op.textafter; break;
            }
        }
        doc.currentlevel = step.currentafter;
        doc.previouslevel = step.previousafter;
        return;
    }
    for (auto op = step.ops.rbegin(); op != step.ops.rend(); ++op) {
        switch (op->kind) {
        case HistoryOp::Kind::Insert: doc.rawremove(op->a); break;
        case HistoryOp::Kind::Remove: doc.rawinsert(op->a, *op->before, op->id); break;
        case HistoryOp::Kind::Swap: doc.rawswap(op->a, op->b); break;
        case HistoryOp::Kind::Replace: doc.mutablerecord(op->a) = *op->before; break;
        case HistoryOp::Kind::Cells: setcells(*op, false); break;
        case HistoryOp::Kind::Author: doc.levels.author = op->textbefore; break;
        }
    }
    doc.currentlevel = step.currentbefore;
    doc.previouslevel = step.previousbefore;
}

void History::undo(LevelsDocument& doc) {
    if (!canundo()) return;
    // With position_ 3 this takes back steps_[2] and leaves position_ at 2, where redo finds the
    // same step.
    apply(doc, steps_[--position_], false);
}

void History::redo(LevelsDocument& doc) {
    if (!canredo()) return;
    apply(doc, steps_[position_++], true);
}

void History::rollback(LevelsDocument& doc) {
    // A nested call does nothing, because the changes belong to the outer step. The open step was
    // never put into steps_, so taking it back leaves the undo and redo lists untouched.
    if (depth_ != 1) return;
    releasecells();
    apply(doc, open_, false);
    open_ = HistoryStep{};
    depth_ = 0;
}

void History::clear() {
    steps_.clear();
    position_ = 0;
    saved_ = 0;
    depth_ = 0;
    open_ = HistoryStep{};
    std::fill(cellslot_.begin(), cellslot_.end(), -1);
}
