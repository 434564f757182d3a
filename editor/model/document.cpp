// The editor's in-memory levels file and the record operations its commands are made of.
#include "editor/model/document.h"

#include <algorithm>
#include <stdexcept>

// Records are made when a level first needs one and then reused for good.
LevelsDocument::LevelsDocument() = default;

// Slots are numbered from 1, like the levels, and one that has never been used holds a null
// pointer. Go through this function where the slot may be new, as rawinsert and replacecontent do;
// record and mutablerecord need a slot that is already filled.
LevelRecord& LevelsDocument::slot(int k) {
    std::unique_ptr<LevelRecord>& record = records_[static_cast<size_t>(k)];
    if (!record) record = std::make_unique<LevelRecord>();
    return *record;
}

const LevelRecord* LevelsDocument::current() const {
    if (currentlevel < 1 || currentlevel > levels.levelcount) return nullptr;
    return &record(currentlevel);
}

// Ids are handed out from 1 and unused slots hold 0, so the result 0 cannot be confused with a
// level and searching for id 0 finds none.
int LevelsDocument::findrecord(uint64_t id) const {
    for (int k = 1; k <= levels.levelcount; ++k)
        if (ids_[static_cast<size_t>(k)] == id) return k;
    return 0;
}

// The range check comes before the first write, so a throw leaves the document as it was. With 3
// levels and k = 2, slot 4 takes the content and slots 2 to 4 rotate: the new record lands in 2,
// the old 2 and 3 move to 3 and 4. The rotation moves pointers, not records, and ids_ must turn in
// the same way to stay matched.
void LevelsDocument::rawinsert(int k, const LevelRecord& level, uint64_t id) {
    const int count = levels.levelcount;
    if (count >= kEditorMaxLevels || k < 1 || k > count + 1)
        throw std::logic_error("level record index out of range");
    // The spare slot past the last level takes the new content, then rotates into place.
    const auto first = records_.begin() + k;
    const auto last = records_.begin() + count + 1;
    slot(count + 1) = level;
    std::rotate(first, last, last + 1);
    std::rotate(ids_.begin() + k, ids_.begin() + count + 1, ids_.begin() + count + 2);
    ids_[static_cast<size_t>(k)] = id;
    levels.levelcount = count + 1;
}

void LevelsDocument::rawremove(int k) {
    const int count = levels.levelcount;
    if (k < 1 || k > count) throw std::logic_error("level record index out of range");
    // The removed record is not freed: it rotates to slot count and serves as the spare for a
    // later insert. Removing 2 of 4 brings 3 and 4 down to 2 and 3.
    std::rotate(records_.begin() + k, records_.begin() + k + 1, records_.begin() + count + 1);
    std::rotate(ids_.begin() + k, ids_.begin() + k + 1, ids_.begin() + count + 1);
    ids_[static_cast<size_t>(count)] = 0;
    levels.levelcount = count - 1;
}

void LevelsDocument::rawswap(int a, int b) {
    std::swap(records_[static_cast<size_t>(a)], records_[static_cast<size_t>(b)]);
    std::swap(ids_[static_cast<size_t>(a)], ids_[static_cast<size_t>(b)]);
}

void LevelsDocument::insertrecord(int k, const LevelRecord& level) {
    // The op keeps this id, so a redo brings the level back under the same identity and findrecord
    // finds it again.
    const uint64_t id = nextid_++;
    rawinsert(k, level, id);
    HistoryOp op;
    op.kind = HistoryOp::Kind::Insert;
    op.a = k;
    op.id = id;
    op.after = std::make_shared<const LevelRecord>(level);
    history_.record(std::move(op));
}

void LevelsDocument::removerecord(int k) {
    HistoryOp op;
    op.kind = HistoryOp::Kind::Remove;
    op.a = k;
    op.id = recordid(k);
    // Content and id are taken before rawremove, because afterwards slot k holds the next level.
    // Undo needs both to restore the same record.
    op.before = std::make_shared<const LevelRecord>(record(k));
    rawremove(k);
    history_.record(std::move(op));
}

// A swap is its own inverse, so the op needs only the two indexes. Both must name held levels.
// currentlevel stays as it is, so a caller that wants the selection to follow the record has to
// move it.
void LevelsDocument::swaprecords(int a, int b) {
    if (a == b) return;
    rawswap(a, b);
    HistoryOp op;
    op.kind = HistoryOp::Kind::Swap;
    op.a = a;
    op.b = b;
    history_.record(std::move(op));
}

namespace {
bool samerecord(const LevelRecord& a, const LevelRecord& b) {
    if (a.graphicsfile != b.graphicsfile || a.levelname != b.levelname || a.startx != b.startx ||
        a.starty != b.starty || a.reserved != b.reserved || a.width != b.width ||
        a.height != b.height || a.needed != b.needed)
        return false;
    // The whole stored grid is compared, including cells beyond width and height: a replace
    // overwrites those too, so a difference there must also be recorded.
    for (size_t r = 0; r < a.cells.size(); ++r)
        for (size_t c = 0; c < a.cells[r].size(); ++c) {
            const tcell& x = a.cells[r][c];
            const tcell& y = b.cells[r][c];
            if (x.code != y.code || x.spare != y.spare || x.layer != y.layer ||
                x.patternbase != y.patternbase)
                return false;
        }
    return true;
}
} // namespace

void LevelsDocument::replacerecord(int k, const LevelRecord& level) {
    if (samerecord(record(k), level)) return;
    HistoryOp op;
    op.kind = HistoryOp::Kind::Replace;
    op.a = k;
    // Both copies must exist before the overwrite below. The slot keeps its id, so the level
    // remains the same one for findrecord.
    op.before = std::make_shared<const LevelRecord>(record(k));
    op.after = std::make_shared<const LevelRecord>(level);
    mutablerecord(k) = level;
    history_.record(std::move(op));
}

void LevelsDocument::setcell(int k, int row, int column, const tcell& cell) {
    if (row < 1 || row > kEditorGridSide || column < 1 || column > kEditorGridSide) return;
    tcell& target = mutablerecord(k).cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    if (target.code == cell.code && target.spare == cell.spare && target.layer == cell.layer &&
        target.patternbase == cell.patternbase)
        return;
    // target refers to the live cell, so its old value has to be copied before the write.
    const tcell before = target;
    target = cell;
    history_.recordcell(k, row, column, before, cell);
}

void LevelsDocument::setauthor(const std::string& author) {
    if (author == levels.author) return;
    HistoryOp op;
    op.kind = HistoryOp::Kind::Author;
    op.textbefore = levels.author;
    op.textafter = author;
    levels.author = author;
    history_.record(std::move(op));
}

// The history receives the document with each call and keeps no pointer to it. Undo, redo and
// rollback write through the raw functions, so replaying a step records nothing new.
void LevelsDocument::begin() { history_.begin(*this); }
void LevelsDocument::commit() { history_.commit(*this); }
void LevelsDocument::rollback() { history_.rollback(*this); }
void LevelsDocument::undo() { history_.undo(*this); }
void LevelsDocument::redo() { history_.redo(*this); }

void LevelsDocument::replacecontent(LevelsFile&& file) {
    if (file.levels.size() > static_cast<size_t>(kEditorMaxLevels))
        throw std::logic_error("too many levels for the editor");
    levels = std::move(file.header);
    // The count follows the levels actually supplied, whatever number the header carried.
    levels.levelcount = static_cast<int32_t>(file.levels.size());
    for (size_t k = 0; k < file.levels.size(); ++k) {
        slot(static_cast<int>(k) + 1) = std::move(file.levels[k]);
        // Fresh ids ensure that an id remembered from the former content is no longer found.
        ids_[k + 1] = nextid_++;
    }
    for (size_t k = file.levels.size() + 1; k < ids_.size(); ++k) ids_[k] = 0;
    history_.clear();
}

LevelsFile LevelsDocument::content() const {
    LevelsFile file;
    file.header = levels;
    file.levels.reserve(static_cast<size_t>(levels.levelcount));
    for (int k = 1; k <= levels.levelcount; ++k) file.levels.push_back(record(k));
    return file;
}

void addlevelrecord(LevelsDocument& doc) {
    // Thrown before begin, so a full file leaves no step open.
    if (doc.levelcount() >= kEditorMaxLevels) throw std::length_error(kTooManyLevels);
    doc.begin();
    // begin has already noted both indexes, so undo restores them. With 3 levels and level 2
    // current, previouslevel becomes 2 and currentlevel 4.
    doc.previouslevel = doc.currentlevel;
    auto level = std::make_unique<LevelRecord>();
    setnewlevel(*level);
    doc.insertrecord(doc.levelcount() + 1, *level);
    doc.currentlevel = doc.levelcount();
    doc.commit();
}

void droplevelrecord(LevelsDocument& doc) {
    doc.begin();
    if (doc.currentlevel >= 1 && doc.currentlevel <= doc.levelcount())
        doc.removerecord(doc.currentlevel);
    // The lower bound drops to 0 for an empty file, since std::clamp needs a lower bound no
    // greater than the upper. If level 2 of 5 is removed and previouslevel is 5, the result is 4.
    doc.currentlevel = std::clamp(doc.previouslevel, doc.levelcount() > 0 ? 1 : 0,
                                  doc.levelcount());
    doc.commit();
}

// Resets the view and selection only; levels, ids and history stay. With the palette at row 0 and
// column 0, selectedcode gives 12.
void reseteditor(LevelsDocument& doc) {
    doc.levelsfiletitle.clear();
    doc.palettetop = 0;
    doc.palettecol = 0;
    doc.paletterow = 0;
    doc.painting = false;
    doc.levelsfilename.clear();
    doc.previouslevel = 0;
    doc.currentlevel = 0;
    doc.scrollx = 0;
    doc.scrolly = 0;
    doc.editing = true;
}
