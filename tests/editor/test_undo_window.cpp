// The history as the window drives it: a cancelled Add Level leaves no step, a drag whose release
// never comes is still one step, and Close forgets the history.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include "window_fixture.h"

namespace {

// Sends hand-made mouse and state events to the canvas and calls the window's commands, then
// judges the history by encoding the document and comparing the bytes with original. SetUp takes
// original once the level is open on the canvas and before a test edits it. Equal bytes, saved(),
// canundo() and the Undo action together tell a step that was taken back from one that was never
// made.
class UndoWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // One new 40 x 40 level: it fills the view, so every drag paints inside it.
        LevelsFile file;
        auto level = std::make_unique<LevelRecord>();
        setnewlevel(*level);
        file.levels.push_back(*level);
        writelevelsfile(dir.path("plain.lev"), file);
        openwithedit(dir.path("plain.lev"), 1);
        ASSERT_TRUE(window->canvas()->running());
        original = encodelevelsfile(doc().content());
        prompts.shown.clear();
    }
    // A move passes NoButton as button and what is down in held, while a press passes its button
    // in both, as Qt reports them. sendEvent delivers before it returns, so the event can live on
    // the stack and the next check sees its effect.
    void send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPointF at(x, y);
        QMouseEvent event(type, at, window->canvas()->mapToGlobal(at), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(window->canvas(), &event);
    }
    std::vector<uint8_t> original;
};

TEST_F(UndoWindowTest, AddLevelThenCancelLeavesNoStepAndNoChange) {
    window->addlevel(); // the dialog is cancelled
    EXPECT_EQ(encodelevelsfile(doc().content()), original);
    EXPECT_FALSE(doc().canundo());
    EXPECT_TRUE(doc().saved());
    EXPECT_FALSE(window->action("&Undo")->isEnabled());
    // With confirmations on, a document wrongly counted as changed would raise the save question,
    // so the empty message list means something.
    doc().askconfirmations = true;
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts.messages().empty()); // nothing to save
}

TEST_F(UndoWindowTest, ADragWhoseReleaseNeverComesIsEndedAsOneStep) {
    struct Ender {
        const char* what;
        std::function<void()> act;
    };
    const Ender enders[] = {
        {"focus loss",
         [this] {
             QEvent event(QEvent::ActivationChange);
             QApplication::sendEvent(window->canvas(), &event);
         }},
        {"leaving with no button down",
         [this] {
             QEvent event(QEvent::Leave);
             QApplication::sendEvent(window->canvas(), &event);
         }},
        {"a move with no button down",
         [this] { send(QEvent::MouseMove, 300, 100, Qt::NoButton, Qt::NoButton); }},
        {"another press",
         [this] { send(QEvent::MouseButtonPress, 300, 100, Qt::RightButton, Qt::RightButton); }},
        {"Alt+Enter",
         [this] {
             for (QAction* a : window->actions())
                 if (a->shortcut() == QKeySequence(Qt::ALT | Qt::Key_Return)) a->trigger();
         }},
    };
    for (const Ender& ender : enders) {
        send(QEvent::MouseMove, 100, 100, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, 200, 140, Qt::NoButton, Qt::LeftButton);
        // The stroke must have painted, or the equality after the undo would prove nothing.
        ASSERT_NE(encodelevelsfile(doc().content()), original) << ender.what;
        ender.act();
        EXPECT_FALSE(doc().painting) << ender.what;
        // Plain moves no longer paint.
        send(QEvent::MouseMove, 400, 300, Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(window->action("&Undo")->isEnabled()) << ender.what;
        // One undo has to bring back the original bytes and empty the history; a stroke split into
        // two steps would leave canundo() true. The next round starts from this restored document.
        window->undo();
        EXPECT_EQ(encodelevelsfile(doc().content()), original) << ender.what;
        EXPECT_TRUE(doc().saved()) << ender.what;
        EXPECT_FALSE(doc().canundo()) << ender.what;
    }
}

TEST_F(UndoWindowTest, CloseForgetsTheHistory) {
    doc().begin();
    doc().setcell(1, 2, 2, tcell{20, 0, 100, 0});
    doc().commit();
    prompts.answers.push_back(Prompts::Answer::No);
    window->closefile();
    EXPECT_FALSE(doc().editing);
    EXPECT_FALSE(doc().canundo());
    EXPECT_FALSE(window->action("&Undo")->isEnabled());
    // Called directly, past the disabled action: an undo that still had its step would take the 20
    // away.
    window->undo();
    EXPECT_EQ(doc().record(1).cells[2][2].code, 20); // the closed file is not touched
}

} // namespace
