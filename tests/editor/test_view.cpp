// The view on the canvas: each newly shown level from its top-left, the clamps on every frame,
// and Edit starting the canvas on the chosen level.
#include <QTableWidget>
#include <QTest>

#include "editor/ui/imagelist.h"
#include "window_fixture.h"

namespace {

class ViewTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        LevelsFile file;
        auto level = std::make_unique<LevelRecord>();
        for (int side : {40, 70}) {
            setnewlevel(*level);
            level->width = side;
            level->height = side;
            level->cells[1][1].code = 20 + side / 10; // tells the two apart at the view's corner
            file.levels.push_back(*level);
        }
        writelevelsfile(dir.path("two.lev"), file);
    }
    // One frame; the canvas's corners.
    QImage frame() { return window->canvas()->grab().toImage(); }
    void editlevel(int k) {
        prompts.dialogs.push_back([k](QDialog* d) {
            auto* levels = static_cast<LevelsDialog*>(d);
            levels->selectrow(k - 1);
            levels->edit();
            return d->result();
        });
        window->editlevels();
    }
};

TEST_F(ViewTest, EachNewlyShownLevelStartsAtItsTopLeft) {
    openwithedit(dir.path("two.lev"), 1);
    for (int k : {2, 1, 2}) {
        doc().scrollx = 900;
        doc().scrolly = 1000;
        frame();
        editlevel(k);
        ASSERT_EQ(doc().currentlevel, k);
        const QImage shown = frame();
        EXPECT_EQ(doc().scrollx, 0) << k;
        EXPECT_EQ(doc().scrolly, 0) << k;
        EXPECT_EQ(shown.pixel(1, 1), flatcolour(doc().record(k).cells[1][1].code)) << k;
    }
}

TEST_F(ViewTest, AfterAnUndoThatShrinksTheLevelTheClampsHoldInTheNextFrame) {
    openwithedit(dir.path("two.lev"), 1);
    doc().begin();
    auto level = std::make_unique<LevelRecord>(doc().record(1));
    level->width = 70;
    level->height = 70;
    doc().replacerecord(1, *level);
    doc().commit();
    doc().scrollx = 70 * 40 - 640;
    doc().scrolly = 70 * 40 - 480;
    frame();
    window->undo(); // back to 40 x 40 with the view at the far corner of 70 x 70
    const QImage shown = frame();
    EXPECT_EQ(doc().scrollx, 40 * 40 - 640);
    EXPECT_EQ(doc().scrolly, 40 * 40 - 480);
    EXPECT_EQ(shown.pixel(639, 479), flatcolour(16)); // the level's last cell, no black margin
}

TEST_F(ViewTest, EditStartsTheCanvasAfterNewWasLeftWithCancel) {
    prompts.dialogs.push_back([](QDialog*) { return int(QDialog::Accepted); });
    window->newfile(); // Create new accepted, the levels dialog cancelled
    ASSERT_TRUE(doc().editing);
    ASSERT_FALSE(window->canvas()->running());
    prompts.dialogs.push_back([](QDialog* d) {
        static_cast<LevelsDialog*>(d)->edit();
        return d->result();
    });
    window->addlevel();
    EXPECT_TRUE(window->canvas()->running());
    EXPECT_FALSE(window->tiles().empty());
    EXPECT_EQ(frame().pixel(1, 1), flatcolour(16));
}

TEST_F(ViewTest, TheKeyboardSelectsALevelAsAClickDoes) {
    openwithedit(dir.path("two.lev"), 1);
    LevelsDialog* dialog = window->levelsdialog();
    dialog->prepare();
    auto* list = dialog->findChild<QTableWidget*>();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(dialog->dialoglevel(), 2);
    EXPECT_EQ(dialog->fields().width, "70");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(dialog->dialoglevel(), 1);
    EXPECT_EQ(dialog->fields().width, "40");
}

} // namespace
