// What the window tells the designer: the file and its unsaved mark in the caption, "Saved"
// after a save, the pointer's cell and the tiles in the status bar, the palette's tips, the hint
// on the empty surface, and a file named on the command line.
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolTip>

#include "editor/model/datafiles.h"
#include "window_fixture.h"

namespace {

const QString kDash = QString::fromUtf8(" \u2014 ");

// A file of one new 40 x 40 level, which fills the view.
std::string plainfile(const TempDir& dir) {
    LevelsFile file;
    auto level = std::make_unique<LevelRecord>();
    setnewlevel(*level);
    file.levels.push_back(*level);
    writelevelsfile(dir.path("plain.lev"), file);
    return dir.path("plain.lev");
}

TEST_F(WindowTest, TheCaptionNamesTheFileAndMarksUnsavedWork) {
    EXPECT_EQ(window->windowTitle(), "Quillnest Levels-Editor v1.2");
    openwithedit(plainfile(dir));
    EXPECT_EQ(window->windowTitle(), "plain.lev" + kDash + "Quillnest Levels-Editor v1.2");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 100), QPointF(100, 100),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    doc().paletterow = 2; // a tile the cell does not hold yet
    QApplication::sendEvent(window->canvas(), &press);
    QApplication::sendEvent(window->canvas(), &release);
    ASSERT_FALSE(doc().saved());
    EXPECT_EQ(window->windowTitle(), "plain.lev*" + kDash + "Quillnest Levels-Editor v1.2");

    prompts.files.push_back(QString::fromStdString(dir.path("levels.lev")));
    ASSERT_TRUE(window->saveas());
    QString offered;
    for (const FakePrompts::Shown& shown : prompts.shown)
        if (shown.kind == "save") offered = shown.request.filename;
    EXPECT_EQ(offered, "plain.lev"); // Save as offers the current name
    EXPECT_EQ(window->windowTitle(), "levels.lev" + kDash + "Quillnest Levels-Editor v1.2");
    EXPECT_EQ(window->statusBar()->currentMessage(), "Saved levels.lev");
    window->closefile();
    EXPECT_EQ(window->windowTitle(), "Quillnest Levels-Editor v1.2");
}

TEST_F(WindowTest, TheStatusBarNamesTheCellUnderThePointerAndTheSelectedTile) {
    openwithedit(plainfile(dir));
    doc().begin();
    doc().setcell(1, 3, 4, tcell{32, 0, 100, 0});
    doc().commit();
    doc().paletterow = 0; // code 12
    auto* position = window->statusBar()->findChild<QLabel*>();
    ASSERT_NE(position, nullptr);
    struct Case {
        int x, y;
        std::string text;
    };
    const Case cases[] = {
        {3 * 40 + 5, 2 * 40 + 5, "Row 3, column 4: wall   |   Selected: infotron"},
        {700, 200, "Selected: infotron"},
    };
    doc().scrollx = doc().scrolly = 0;
    for (const Case& c : cases) {
        QMouseEvent move(QEvent::MouseMove, QPointF(c.x, c.y), QPointF(c.x, c.y), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window->canvas(), &move);
        EXPECT_EQ(position->text().toStdString(), c.text) << c.x << "," << c.y;
    }
}

TEST_F(WindowTest, ThePaletteNamesItsTilesOnHover) {
    openwithedit(dir.path("Quillnest.lev"));
    struct Case {
        int x, y;
        QString tip;
    };
    // As a click selects: (650, 160) is the square below the first, code 15.
    const Case cases[] = {{650, 120, "infotron"},
                          {690, 120, "extra life"},
                          {650, 160, "empty cell"},
                          {730, 200, "ball"}};
    for (const Case& c : cases) {
        QHelpEvent hover(QEvent::ToolTip, QPoint(c.x, c.y),
                         window->canvas()->mapToGlobal(QPoint(c.x, c.y)));
        QApplication::sendEvent(window->canvas(), &hover);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip) << c.x << "," << c.y;
    }
}

TEST_F(WindowTest, TheEmptySurfaceShowsAHintOnBlack) {
    const QImage empty = window->canvas()->grab().toImage();
    int lit = 0;
    for (int y = 0; y < empty.height(); ++y)
        for (int x = 0; x < empty.width(); ++x)
            if (empty.pixel(x, y) != qRgb(0, 0, 0)) ++lit;
    EXPECT_GT(lit, 200);                                 // the text
    EXPECT_LT(lit, empty.width() * empty.height() / 10); // on black
}

TEST_F(WindowTest, AFileNamedOnTheCommandLineOpensOrIsNamedInAMessage) {
    window->openfromcommandline(QString::fromStdString(dir.path("missing.lev")));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].find("missing.lev"), std::string::npos);
    EXPECT_FALSE(doc().editing);
    prompts.dialogs.push_back([](QDialog* d) {
        static_cast<LevelsDialog*>(d)->edit();
        return d->result();
    });
    window->openfromcommandline(QString::fromStdString(dir.path("Quillnest.lev")));
    EXPECT_TRUE(doc().editing);
    EXPECT_EQ(doc().levelsfilename, dir.path("Quillnest.lev"));
    EXPECT_TRUE(window->canvas()->running());
}

TEST(EditorSettings, LiveBesideTheFilesTheEditorWrites) {
    TempDir dir;
    std::filesystem::create_directories(dir.path("prefix/bin"));
    std::filesystem::create_directories(dir.path("prefix/share/quillnest"));
    std::filesystem::create_directories(dir.path("portable"));
    writebytes(dir.path("portable/quillnest.dxg"), {'x'});
    // Portable: beside the programs, so a copied folder takes them along.
    EXPECT_EQ(editorsettingsfile(decidedatadirs(dir.path("portable/"), "", dir.path("home"))),
              dir.path("portable/Editor.ini"));
    // Installed: in the user's folder.
    EXPECT_EQ(editorsettingsfile(decidedatadirs(dir.path("prefix/bin/"), dir.path("xdg"), "")),
              dir.path("xdg/quillnest/Editor.ini"));
}

} // namespace
