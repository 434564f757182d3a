// The undo history: each step holds only what it changed (the cells a drag touched, whole
// records for adds, removals and property edits, the two indexes of a move).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shared/levelrecord.h"

class LevelsDocument;

struct CellChange {
    int row = 0;
    int column = 0;
    tcell before;
    tcell after;
};

struct HistoryOp {
    enum class Kind { Insert, Remove, Swap, Replace, Cells, Author };
    Kind kind = Kind::Cells;
    int a = 0; // the level (Swap: the first of the two)
    int b = 0; // Swap: the second level
    uint64_t id = 0;
    std::shared_ptr<const LevelRecord> before; // Remove, Replace
    std::shared_ptr<const LevelRecord> after;  // Insert, Replace
    std::vector<CellChange> cells;             // Cells
    std::string textbefore;                    // Author
    std::string textafter;                     // Author
};

struct HistoryStep {
    std::vector<HistoryOp> ops;
    int currentbefore = 0;
    int previousbefore = 0;
    int currentafter = 0;
    int previousafter = 0;
};

class History {
public:
    History();

    void begin(const LevelsDocument& doc);
    void commit(const LevelsDocument& doc);
    // Takes back every change of the open step and closes it (outermost level only).
    void rollback(LevelsDocument& doc);
    bool recording() const { return depth_ > 0; }
    // The changes recorded so far in the open step.
    size_t openchanges() const { return open_.ops.size(); }
    void record(HistoryOp op);
    void recordcell(int level, int row, int column, const tcell& before, const tcell& after);

    bool canundo() const { return position_ > 0 && depth_ == 0; }
    bool canredo() const { return position_ < steps_.size() && depth_ == 0; }
    void undo(LevelsDocument& doc);
    void redo(LevelsDocument& doc);

    bool atsaved() const { return saved_ == static_cast<long>(position_) && depth_ == 0; }
    void marksaved() { saved_ = static_cast<long>(position_); }
    void clear();

private:
    static void apply(LevelsDocument& doc, const HistoryStep& step, bool forward);
    void releasecells();

    std::vector<HistoryStep> steps_;
    size_t position_ = 0; // steps before it are done, from it on undone
    long saved_ = 0;      // -1: the saved state can no longer be reached
    int depth_ = 0;
    HistoryStep open_;
    // Index into the open step's last Cells op for each grid cell, -1 when untouched.
    std::vector<int32_t> cellslot_;
};
