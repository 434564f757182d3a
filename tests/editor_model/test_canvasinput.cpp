// The canvas's rules: edge scrolling and its clamps, pointer kinds, the palette's hit rules
// and the cell under the pointer.
#include <gtest/gtest.h>

#include "editor/model/canvasinput.h"
#include "editor_fixture.h"

namespace {

// Calls the canvas rules directly on a document, with no window: the tests set cursor, scroll or
// palette fields and read back what the calls leave in the document. The pixel numbers rest on 40
// px cells and a 640 x 480 view. The cursor must be set before scrollview, which takes the pointer
// from the document and limits the scroll that cellunderpointer then adds in.
TEST_F(EditorTest, ScrollingStopsAtTheLevelsFarEdges) {
    doc.cursorx = 770; // right strip and bottom strip at once
    doc.cursory = 470;
    // 100 steps of 50 ms at 0.5 px per millisecond would move 2500 px, past both limits, so the
    // clamps decide the result.
    for (int i = 0; i < 100; ++i) scrollview(doc, 50);
    EXPECT_EQ(doc.scrollx, 960);  // 40 * 40 - 640
    EXPECT_EQ(doc.scrolly, 1120); // 40 * 40 - 480
    doc.cursorx = 10;
    doc.cursory = 10;
    scrollview(doc, 100); // 0.5 px per millisecond
    EXPECT_EQ(doc.scrollx, 910);
    EXPECT_EQ(doc.scrolly, 1070);
    for (int i = 0; i < 100; ++i) scrollview(doc, 50);
    EXPECT_EQ(doc.scrollx, 0);
    EXPECT_EQ(doc.scrolly, 0);
}

TEST_F(EditorTest, ASmallLevelLiesAgainstTheViewsFarEdges) {
    LevelRecord small = *doc.current();
    small.width = 10;
    small.height = 6;
    doc.replacerecord(1, small);
    doc.cursorx = 300;
    doc.cursory = 300;
    scrollview(doc, 16);
    // 10 * 40 - 640 and 6 * 40 - 480 both give -240: the far-edge limit wins over the limit at 0.
    EXPECT_EQ(doc.scrollx, -240);
    EXPECT_EQ(doc.scrolly, -240);
    // The cell under the preview's centre follows the negative scroll: x 320 is in column 3.
    EXPECT_EQ(cellunderpointer(doc).column, 3);
}

TEST_F(EditorTest, PointerKindsFollowTheLastTest) {
    struct Case {
        int x, y;
        CursorKind kind;
    };
    const Case cases[] = {
        {300, 300, CursorKind::Tile}, {300, 10, CursorKind::Up},     {300, 470, CursorKind::Down},
        {10, 300, CursorKind::Left},  {700, 300, CursorKind::Panel}, {770, 300, CursorKind::Panel},
        {10, 10, CursorKind::Left},   {770, 470, CursorKind::Panel}, {300, 461, CursorKind::Down},
    };
    for (const Case& c : cases) {
        doc.cursorx = c.x;
        doc.cursory = c.y;
        // With 0 ms elapsed the strips add no movement. Where areas overlap the later test wins:
        // (10, 10) is Left, not Up, and (770, 470) is Panel, not Down.
        EXPECT_EQ(scrollview(doc, 0), c.kind) << c.x << "," << c.y;
    }
}

TEST_F(EditorTest, PaletteHitRules) {
    struct Case {
        int x, y;
        int topbefore;
        int code;    // selected code after the press
        int topafter;
    };
    // A code is 12 + 3 * row + column, rows counted from the palette's start: top 3 and its first
    // visible row give 12 + 9 = 21. x 770 counts as a fourth column, 12 + 3 = 15, the next row's
    // first code. Presses at y 90 and 430 scroll by one row instead, within 0 and 11.
    const Case cases[] = {
        {650, 120, 0, 12, 0},  {700, 120, 0, 13, 0},  {770, 120, 0, 15, 0},
        {650, 160, 0, 15, 0},  {650, 422, 0, 36, 0},  {650, 120, 3, 21, 3},
        {650, 90, 0, 21, 0},   {650, 90, 5, 21, 4},   {650, 430, 11, 21, 11},
        {650, 430, 2, 21, 3},  {650, 100, 2, 21, 2},  {650, 425, 2, 21, 2},
    };
    for (const Case& c : cases) {
        doc.palettetop = c.topbefore;
        doc.palettecol = 0;
        doc.paletterow = 3; // code 21 unless the press selects
        mousepress(doc, MouseButton::Right, c.x, c.y, widths);
        mouserelease(doc);
        EXPECT_EQ(doc.selectedcode(), c.code) << c.x << "," << c.y << " top " << c.topbefore;
        EXPECT_EQ(doc.palettetop, c.topafter) << c.x << "," << c.y << " top " << c.topbefore;
    }
}

TEST_F(EditorTest, CellUnderPointerUsesTheTileCentre) {
    struct Case {
        double scrollx, scrolly;
        int x, y;
        int row, column;
    };
    // The index is (scroll + pointer + 20) / 40 rounded down, plus 1: 19 gives 39 / 40, cell 1,
    // and 20 gives 40 / 40, cell 2. Rounding 12.7 up to 13 would wrongly put x 7 in column 2.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 1},       {0, 0, 19, 19, 1, 1},    {0, 0, 20, 20, 2, 2},
        {0, 0, 619, 459, 12, 16}, {960, 1120, 0, 0, 29, 25}, {12.7, 0, 7, 0, 1, 1}, {12.7, 0, 8, 0, 1, 2},
    };
    for (const Case& c : cases) {
        doc.scrollx = c.scrollx;
        doc.scrolly = c.scrolly;
        doc.cursorx = c.x;
        doc.cursory = c.y;
        const CellPos cell = cellunderpointer(doc);
        EXPECT_EQ(cell.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(cell.column, c.column) << c.x << "," << c.y;
    }
}

TEST_F(EditorTest, ADragLaysOneStampPerMoveAndIsOneStep) {
    doc.cursorx = 0;
    doc.cursory = 0;
    mousepress(doc, MouseButton::Left, 0, 0, widths); // cell (1, 1)
    mousemove(doc, 40, 0, widths);                    // (1, 2)
    mousemove(doc, 200, 0, widths);                   // (1, 6): a fast move skips cells
    mouserelease(doc);
    EXPECT_EQ(cell(1, 1).code, 12);
    EXPECT_EQ(cell(1, 2).code, 12);
    EXPECT_EQ(cell(1, 3).code, 16);
    EXPECT_EQ(cell(1, 6).code, 12);
    // One undo has to clear both the first and the last stamp.
    doc.undo();
    EXPECT_EQ(cell(1, 1).code, 16);
    EXPECT_EQ(cell(1, 6).code, 16);
    EXPECT_EQ(doc.levelcount(), 1); // the add before it is a step of its own
}

} // namespace
