// The start cell: Ctrl+click sets it as one undo step and refuses cells off the level.
#include <QTest>

#include "editor/model/startcell.h"
#include "window_fixture.h"

namespace {

class StartCell : public WindowTest {
  protected:
    // Level 1 of the shipped file on the canvas, cut down to 3 x 3 cells with its start at (1, 1).
    void SetUp() override {
        WindowTest::SetUp();
        openwithedit(dir.path("Quillnest.lev"), 1);
        ASSERT_TRUE(window->canvas()->running());
        fullwidth = doc().record(1).width;
        ASSERT_GT(fullwidth, 3);
        LevelRecord small = doc().record(1);
        small.width = 3;
        small.height = 3;
        small.startx = 60;
        small.starty = 60;
        doc().begin();
        doc().replacerecord(1, small);
        doc().commit();
    }
    void ctrlclick(int x, int y) {
        QTest::mouseClick(window->canvas(), Qt::LeftButton, Qt::ControlModifier, QPoint(x, y));
    }
    // Ctrl+click where the preview's centre lies over cell (row, column); a level smaller than
    // the view lies against its far edges.
    void ctrlclickcell(int row, int column) {
        scrollview(doc(), 0);
        ctrlclick(int((column - 1) * 40 - doc().scrollx - 5),
                  int((row - 1) * 40 - doc().scrolly - 5));
    }
    CellPos start() { return startcell(doc().record(1)); }
    int fullwidth = 0;
};

TEST_F(StartCell, CtrlClickSetsTheStartAsOneStepAndUndoTakesItBack) {
    const LevelRecord before = doc().record(1);
    ctrlclickcell(2, 3);
    EXPECT_EQ(start().row, 2);
    EXPECT_EQ(start().column, 3);
    EXPECT_EQ(doc().record(1).startx, 140);
    EXPECT_EQ(doc().record(1).starty, 100);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(doc().record(1).cells[r][c].code, before.cells[r][c].code)
                << "nothing painted";
    window->undo();
    EXPECT_EQ(start().row, 1);
    EXPECT_EQ(start().column, 1);
    window->undo();
    EXPECT_EQ(doc().record(1).width, fullwidth) << "the cut-down was the step before";
    window->redo();
    window->redo();
    EXPECT_EQ(start().row, 2);
    EXPECT_EQ(start().column, 3);
}

TEST_F(StartCell, CellsOffTheLevelAndThePanelAreRefused) {
    const struct { int row, column; } cells[] = {{-1, 2}, {2, 4}, {4, 2}};
    for (const auto& c : cells) {
        ctrlclickcell(c.row, c.column);
        EXPECT_EQ(start().row, 1) << c.row << "," << c.column;
        EXPECT_EQ(start().column, 1) << c.row << "," << c.column;
    }
    ctrlclick(700, 300); // the palette
    EXPECT_EQ(start().row, 1);
    EXPECT_EQ(start().column, 1);
    EXPECT_TRUE(doc().canundo());
    window->undo();
    EXPECT_EQ(doc().record(1).width, fullwidth) << "the refused clicks left no step of their own";
}

} // namespace
