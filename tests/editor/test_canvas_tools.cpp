// The tools on the canvas of a grown, zoomed window: the palette stays at the right edge, a
// dragged rectangle lands on the cells under the pointer as one step, and a block goes through
// the system clipboard and floats until a click lays it or Esc drops it.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include "editor/ui/blockclipboard.h"
#include "window_fixture.h"

namespace {

class CanvasTools : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        openwithedit(dir.path("Quillnest.lev"), 1);
        ASSERT_TRUE(canvas()->running());
        auto level = std::make_unique<LevelRecord>(doc().record(1));
        setnewlevel(*level);
        doc().begin();
        doc().replacerecord(1, *level);
        doc().commit();
        window->show();
        window->resize(window->width() + 300, window->height() + 200);
        QCoreApplication::processEvents();
    }
    Canvas* canvas() { return window->canvas(); }
    // A point inside cell (row, column) as the canvas draws it now.
    QPoint at(int row, int column) {
        const CanvasView& view = canvas()->view();
        scrollview(doc(), 0, view);
        return {int((column - 1) * view.cellpixels - doc().scrollx) + 3,
                int((row - 1) * view.cellpixels - doc().scrolly) + 3};
    }
    int code(int row, int column) { return doc().record(1).cells[row][column].code; }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(canvas(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(canvas(), to);
        QTest::mouseRelease(canvas(), Qt::LeftButton, modifiers, to);
    }
};

TEST_F(CanvasTools, TheGrownWindowKeepsThePaletteAtItsRightEdge) {
    const CanvasView& view = canvas()->view();
    ASSERT_EQ(view.width, canvas()->width());
    ASSERT_GT(view.width, kWindowWidth);
    EXPECT_EQ(view.panelx(), view.width - kPanelWidth);
    EXPECT_EQ(palettex(1, view), view.panelx() + 1);
    // The palette's click rule, moved with the panel: the second square selects code 13.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, QPoint(view.panelx() + 60, 120));
    EXPECT_EQ(doc().selectedcode(), 13);
}

TEST_F(CanvasTools, RectanglesAtAZoomLayTheCellsUnderThePointerAsOneStep) {
    canvas()->setcellpixels(20);
    canvas()->settool(Tool::Rectangle);
    const int tile = doc().selectedcode(); // 12, a one-cell tile
    const int before = code(3, 3);
    ASSERT_NE(before, tile);

    drag(at(4, 5), at(2, 2), Qt::ShiftModifier);
    for (int c = 2; c <= 5; ++c)
        EXPECT_EQ(code(2, c), tile) << c;
    EXPECT_EQ(code(3, 2), tile);
    EXPECT_EQ(code(3, 3), before) << "an outline leaves the inside";
    EXPECT_EQ(code(1, 1), before);
    EXPECT_EQ(code(5, 5), before);

    drag(at(2, 2), at(4, 5));
    EXPECT_EQ(code(3, 3), tile);
    doc().undo();
    EXPECT_EQ(code(3, 3), before);
    EXPECT_EQ(code(2, 2), tile);
    doc().undo();
    EXPECT_EQ(code(2, 2), before);
}

TEST_F(CanvasTools, ABlockTravelsThroughTheClipboardAndFloatsUntilLaidOrDropped) {
    tcell odd{34, 9, 102, 2};
    doc().begin();
    doc().setcell(1, 2, 3, odd);
    doc().commit();
    canvas()->settool(Tool::Select);
    drag(at(2, 2), at(3, 3));
    ASSERT_TRUE(canvas()->selection().has_value());
    window->action("&Copy")->trigger();

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(kCellBlockMimeType));
    const std::optional<CellBlock> fromtext =
        blockfromtextmap(data->text().toLatin1().toStdString());
    ASSERT_TRUE(fromtext.has_value());
    EXPECT_EQ(fromtext->width, 2);
    EXPECT_EQ(fromtext->at(0, 1).code, odd.code);
    EXPECT_EQ(fromtext->at(0, 1).layer, odd.layer);

    window->action("&Paste")->trigger();
    ASSERT_TRUE(canvas()->floating());
    QTest::mouseMove(canvas(), at(10, 10));
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(10, 10));
    const tcell& laid = doc().record(1).cells[10][11];
    EXPECT_EQ(laid.code, odd.code);
    EXPECT_EQ(laid.spare, odd.spare) << "the editor's own form keeps every word";
    EXPECT_EQ(laid.patternbase, odd.patternbase);

    // Esc drops the block first and closes the window only when nothing floats.
    const size_t asked = prompts.shown.size();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(canvas()->floating());
    EXPECT_EQ(prompts.shown.size(), asked);
    EXPECT_TRUE(window->isVisible());
}

} // namespace
