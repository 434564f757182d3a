// One drawn frame, checked pixel by pixel with the flat-colour set: the level's two passes,
// skip offsets, the palette, the panel and the pointer.
#include <QPainter>

#include "editor/ui/framedraw.h"
#include "editor/ui/imagelist.h"
#include "window_fixture.h"

namespace {

class FrameTest : public WindowTest {
protected:
    QImage draw() {
        QImage frame(kWindowWidth, kCanvasHeight, QImage::Format_RGB32);
        QPainter painter(&frame);
        drawframe(painter, doc(), window->tiles(), menu, scrollview(doc(), 0));
        return frame;
    }
    void setcell(int row, int column, int code, int layer, int pattern = 0) {
        tcell cell = newcell();
        cell.code = code;
        cell.layer = layer;
        cell.patternbase = pattern;
        doc().begin();
        doc().setcell(doc().currentlevel, row, column, cell);
        doc().commit();
    }
    ImageList menu = ImageList::load("Editor.dxg");
};

TEST_F(FrameTest, DrawsCellsInTwoPassesWithSkipOffsetsThenPaletteAndPointer) {
    openwithedit(dir.path("Quillnest.lev"), 10);
    LevelRecord level = *doc().current();
    level.width = 40;
    level.height = 40;
    doc().begin();
    doc().replacerecord(doc().currentlevel, level);
    doc().commit();
    doc().scrollx = 0;
    doc().scrolly = 0;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) setcell(r, c, 16, 100);
    setcell(2, 2, 20, 100);       // drawn 5 px left and 7 px up: over its neighbours
    setcell(1, 3, 33, 102);       // second pass
    setcell(1, 2, 29, 100, 1);    // the second pattern of a two-pattern item
    doc().cursorx = 300;
    doc().cursory = 200;

    const QImage frame = draw();
    EXPECT_EQ(frame.pixel(10, 10), flatcolour(16));   // cell (1, 1)
    EXPECT_EQ(frame.pixel(36, 34), flatcolour(20));   // (2, 2) shifted up and left
    EXPECT_EQ(frame.pixel(74, 72), flatcolour(20));
    EXPECT_EQ(frame.pixel(34, 45), flatcolour(16));   // left of it: cell (2, 1)
    EXPECT_EQ(frame.pixel(78, 76), qRgb(0, 0, 0));    // its own square's uncovered strip
    EXPECT_EQ(frame.pixel(90, 10), flatcolour(33));   // top layer
    EXPECT_EQ(frame.pixel(50, 10), qRgb(10, 0, 29));  // pattern 1 of item 29

    // Palette: top row codes 12, 13, 14 inside frames 41 px apart; the panel over it.
    EXPECT_EQ(frame.pixel(641 + 20, 97 + 20), flatcolour(12));
    EXPECT_EQ(frame.pixel(682 + 20, 97 + 20), flatcolour(13));
    EXPECT_EQ(frame.pixel(723 + 20, 138 + 20), flatcolour(17));
    EXPECT_NE(frame.pixel(700, 30), flatcolour(12)); // "fondtop" covers the top of the panel

    // The pointer: the selected tile with its corner at the pointer.
    EXPECT_EQ(frame.pixel(300 + 20, 200 + 20), flatcolour(12));
}

TEST_F(FrameTest, ASmallLevelLiesAgainstTheBottomRight) {
    openwithedit(dir.path("Quillnest.lev"), 1); // "First Steps": 10 x 6
    ASSERT_EQ(doc().current()->width, 10);
    ASSERT_EQ(doc().current()->height, 6);
    setcell(6, 10, 21, 100);
    setcell(1, 1, 22, 100);
    doc().cursorx = 100;
    doc().cursory = 5; // the view scrolls up, and the pointer is "mouseup"
    const QImage frame = draw();
    EXPECT_EQ(doc().scrollx, -240);
    EXPECT_EQ(doc().scrolly, -240);
    EXPECT_EQ(frame.pixel(639, 479), flatcolour(21));
    EXPECT_EQ(frame.pixel(601, 441), flatcolour(21));
    EXPECT_EQ(frame.pixel(241, 241), flatcolour(22));
    EXPECT_EQ(frame.pixel(20, 20), flatcolour(0));   // the set's background at the corner
    EXPECT_EQ(frame.pixel(239, 300), qRgb(0, 0, 0)); // left of the level: black
}

} // namespace
