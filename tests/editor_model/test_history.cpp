// The undo history: steps undo exactly, the saved state follows the history, and a file that
// was changed and changed back saves byte for byte as it was read.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "editor/model/canvasinput.h"
#include "editor/model/levelfields.h"
#include "editor_fixture.h"

namespace {

// The tests edit a LevelsDocument, walk back and forth through its history and compare the current
// level, the saved mark and the encoded bytes with what they were before. Changes made directly on
// the document are grouped by begin and commit into one undo step, while addlevelrecord and a
// mouse drag make their own. The saved mark belongs to a place in the history, so undo and redo
// can leave it and come back to it. The later tests cover the rules for adding and dropping levels
// and the limit on their number. The function below reads a file's raw bytes, which are the
// reference for the byte comparison.
std::vector<uint8_t> filebytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(EditorHistory, UndoingEveryStepSavesTheOriginalBytes) {
    // The tests run in the output folder beside the shipped levels file.
    const std::vector<uint8_t> original = filebytes("Quillnest.lev");
    // A file that cannot be opened reads as an empty vector, so this stops the test before it
    // compares nothing with nothing.
    ASSERT_GT(original.size(), 1000u);
    LevelsDocument doc;
    doc.replacecontent(readlevelsfile("Quillnest.lev", kEditorMaxLevels));
    reseteditor(doc);
    // These members are assigned directly, outside begin and commit, so they make no undo step and
    // saved() still holds below.
    doc.currentlevel = 2;
    doc.previouslevel = 1;
    doc.canvasrunning = true;
    EXPECT_TRUE(doc.saved());

    // One picture width per tile code, so 73 entries serve the codes 0 to 72.
    std::vector<int> widths(73, 40);
    mousemove(doc, 100, 100, widths);
    mousepress(doc, MouseButton::Left, 100, 100, widths);
    // Fifteen moves, from (100, 125) to (380, 195). Everything between press and release is one
    // undo step, however many cells it paints.
    for (int x = 100; x < 400; x += 20) mousemove(doc, x, 100 + x / 4, widths);
    mouserelease(doc);
    addlevelrecord(doc);
    // The swap and the removal share one begin and commit, so together they are the third step,
    // after the drag and the added level.
    doc.begin();
    doc.swaprecords(1, 2);
    doc.removerecord(3);
    doc.commit();
    EXPECT_FALSE(doc.saved());

    doc.undo();
    doc.undo();
    // Two undos take back the record changes and the added level, but the painted drag remains, so
    // the document still differs from the file.
    EXPECT_FALSE(doc.saved());
    doc.undo();
    EXPECT_TRUE(doc.saved());
    // addlevelrecord had selected the new level, so this shows that undo brings back the selection
    // along with the records.
    EXPECT_EQ(doc.currentlevel, 2);
    EXPECT_EQ(encodelevelsfile(doc.content()), original);

    // Redo brings every change back, and the saved mark moves with a save.
    doc.redo();
    doc.redo();
    doc.redo();
    // With n levels read, the add makes n + 1 and selects the last. The removal then lowers the
    // count to n but leaves currentlevel at n + 1.
    EXPECT_EQ(doc.currentlevel, doc.levelcount() + 1); // the added level, after one removal
    EXPECT_FALSE(doc.saved());
    doc.marksaved();
    doc.undo();
    EXPECT_FALSE(doc.saved());
    doc.redo();
    EXPECT_TRUE(doc.saved());
}

// The second marksaved moves the mark from the start of the history to the state after the first
// add. The new add drops that state, and the final undo returns to the start, which no longer
// carries the mark.
TEST(EditorHistory, ANewStepAfterUndoMakesTheSavedStateUnreachable) {
    EditorFixture f;
    f.doc.marksaved();
    addlevelrecord(f.doc);
    f.doc.marksaved();
    f.doc.undo();
    addlevelrecord(f.doc); // drops the redo of the saved step
    EXPECT_FALSE(f.doc.canredo());
    f.doc.undo();
    EXPECT_FALSE(f.doc.saved());
}

TEST(EditorHistory, RecordIdentitiesFollowMovesAndUndo) {
    EditorFixture f;
    addlevelrecord(f.doc);
    addlevelrecord(f.doc);
    const uint64_t third = f.doc.recordid(3);
    f.doc.begin();
    // The record at position 3 moves to 2 and then to 1, while its identity stays the same.
    f.doc.swaprecords(2, 3);
    f.doc.swaprecords(1, 2);
    f.doc.commit();
    EXPECT_EQ(f.doc.findrecord(third), 1);
    f.doc.begin();
    f.doc.removerecord(1);
    f.doc.commit();
    // Positions count from 1, so findrecord can use 0 for a record that is gone. The undo below
    // brings the record back under its old identity, not a new one.
    EXPECT_EQ(f.doc.findrecord(third), 0);
    f.doc.undo();
    EXPECT_EQ(f.doc.findrecord(third), 1);
}

TEST(EditorRecords, AddAndDropFollowTheirRules) {
    EditorFixture f; // one level, current
    LevelsDocument& doc = f.doc;
    addlevelrecord(doc);
    EXPECT_EQ(doc.levelcount(), 2);
    EXPECT_EQ(doc.currentlevel, 2);
    EXPECT_EQ(doc.previouslevel, 1);
    const LevelRecord& level = *doc.current();
    EXPECT_EQ(level.levelname, "Untitled");
    EXPECT_EQ(level.graphicsfile, "computer.dxg");
    EXPECT_EQ(level.width, 40);
    EXPECT_EQ(level.startx, 100);
    // The level is 40 cells wide, yet a cell far past that already holds code 16: a new level
    // fills the grid beyond its own size.
    EXPECT_EQ(level.cells[100][100].code, 16);
    droplevelrecord(doc);
    EXPECT_EQ(doc.levelcount(), 1);
    EXPECT_EQ(doc.currentlevel, 1);
    // Dropping the last level leaves no selection: currentlevel is 0 and current() is null. A
    // further drop on the empty document changes nothing.
    droplevelrecord(doc);
    EXPECT_EQ(doc.levelcount(), 0);
    EXPECT_EQ(doc.currentlevel, 0);
    EXPECT_EQ(doc.current(), nullptr);
    droplevelrecord(doc);
    EXPECT_EQ(doc.levelcount(), 0);

    // The document is empty here, so the loop reaches the limit exactly. The add that throws must
    // leave the count as it was.
    for (int k = 0; k < kEditorMaxLevels; ++k) addlevelrecord(doc);
    EXPECT_THROW(addlevelrecord(doc), std::length_error);
    EXPECT_EQ(doc.levelcount(), kEditorMaxLevels);
}

TEST(EditorRecords, ReadingAFileOverTheLimitIsRefused) {
    LevelsFile big;
    LevelRecord level;
    setnewlevel(level);
    level.width = 6;
    level.height = 6;
    big.levels.assign(kEditorMaxLevels + 1, level);
    const std::vector<uint8_t> bytes = encodelevelsfile(big);
    // The same bytes are refused with the normal limit and accepted with a limit one higher, so
    // the exception comes from the count of levels and not from a fault in the data.
    EXPECT_THROW(parselevelsfile(bytes, "big.lev", kEditorMaxLevels), FormatError);
    EXPECT_EQ(parselevelsfile(std::span(bytes), "big.lev", kEditorMaxLevels + 1).levels.size(),
              201u);
}

} // namespace
