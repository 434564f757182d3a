// The editor's small dialogs, its help window and the shipped help file and about picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/model/gameslevelsfile.h"
#include "editor/ui/aboutdialog.h"
#include "editor/ui/helpwindow.h"
#include "editor/ui/levelsfiledialog.h"
#include "editor/ui/newlevelsdialog.h"
#include "fakeprompts.h"
#include "shared/dxg.h"
#include "shared/testfiles.h"

namespace {

using Shown = std::vector<std::pair<std::string, int>>;

// Keeps the error messages in the order they were shown, each with the help context its Help
// button would open, and leaves out file dialogs and other prompts.
Shown errors(const FakePrompts& prompts) {
    Shown out;
    for (const FakePrompts::Shown& s : prompts.shown)
        if (s.kind == "error") out.emplace_back(s.text, s.helpcontext);
    return out;
}

// The folder "game" plays the program's directory and "elsewhere" is a place outside it. The two
// files hold a single byte, which is enough because the dialog is tested only on where a file is
// and whether it exists.
class LevelsFileDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directory(root.path("game"));
        std::filesystem::create_directory(root.path("elsewhere"));
        writebytes(root.path("game/mine.lev"), {1});
        writebytes(root.path("elsewhere/other.lev"), {1});
    }
    // The directory ends in a slash, and the browse test expects it unchanged in the request.
    QString exedir() const { return QString::fromStdString(root.path("game") + "/"); }
    // The dialog's parts are found by object name, so renaming the field in the dialog breaks
    // these tests.
    QLineEdit* field(LevelsFileDialog& dialog) const {
        return dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    }

    TempDir root;
    FakePrompts prompts;
};

TEST_F(LevelsFileDialogTest, OkStoresTheBareNameOrShowsEachMessageWithItsHelpAndStaysOpen) {
    struct Case {
        const char* what;
        std::string text;
        QString stored; // value() afterwards; "Old.lev" when refused
        Shown messages;
    };
    // A file in the program's directory is stored by its bare name, even when typed with its full
    // path. The file outside gives two messages from one ok(), in this order. The number is the
    // help context: 9 is the topic on choosing the game's levels file, and 0 goes with the message
    // that has no topic of its own.
    const Case cases[] = {
        {"bare name", "mine.lev", "mine.lev", {}},
        {"full path inside", root.path("game/mine.lev"), "mine.lev", {}},
        {"outside",
         root.path("elsewhere/other.lev"),
         "Old.lev",
         {{"The current levels file must be in the Quillnest directory!", 9},
          {"The file you choosed dosen't exist!", 0}}},
        {"\";\" in the name", "a;b.lev", "Old.lev", {{kUnstorableNameMessage, 9}}},
        {"empty", "", "Old.lev", {{"The file you choosed dosen't exist!", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own prompts and dialog, so no message or stored name is carried over
        // to the next.
        FakePrompts answers;
        LevelsFileDialog dialog(answers, exedir());
        // There is no Old.lev in the folder: setvalue() takes the name without checking it, and
        // the checks come with ok().
        dialog.setvalue(QStringLiteral("Old.lev"));
        EXPECT_EQ(field(dialog)->text(), QStringLiteral("Old.lev"));
        // open() returns at once, where exec() would wait for the user, so the test can fill the
        // field and press Ok itself.
        dialog.open();
        field(dialog)->setText(QString::fromStdString(c.text));
        dialog.ok();
        EXPECT_EQ(errors(answers), c.messages);
        EXPECT_EQ(dialog.value(), c.stored);
        const bool accepted = c.messages.empty();
        // A refused name leaves the dialog on screen for another try.
        EXPECT_EQ(dialog.isVisible(), !accepted);
        if (accepted) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
        // Closes the dialog in the cases where it was refused and stayed open.
        dialog.reject();
    }
}

TEST_F(LevelsFileDialogTest, BrowseOffersTheLevelsFilesOfTheProgramDirectoryAndFillsTheFullPath) {
    LevelsFileDialog dialog(prompts, exedir());
    dialog.setvalue(QStringLiteral("Old.lev"));
    // No file name is queued yet, and the fake prompts take that as a cancel.
    dialog.browse(); // cancelled: the field keeps its text
    EXPECT_EQ(field(dialog)->text(), QStringLiteral("Old.lev"));
    ASSERT_EQ(prompts.shown.size(), 1u);
    // This refers into the list of prompts, so it is used only before the next browse() adds to
    // that list.
    const FileDialogRequest& request = prompts.shown[0].request;
    EXPECT_EQ(prompts.shown[0].kind, "open");
    EXPECT_EQ(request.directory, exedir());
    EXPECT_EQ(request.filters, QStringList{QStringLiteral("Quillnest Levels-Files (*.lev)")});
    EXPECT_EQ(request.defaultsuffix, QStringLiteral("lev"));
    EXPECT_TRUE(request.mustexist);

    const QString chosen = QString::fromStdString(root.path("game/mine.lev"));
    prompts.files.push_back(chosen);
    dialog.browse();
    // Browsing just fills in the full path; the cut to the bare name happens in ok().
    EXPECT_EQ(field(dialog)->text(), chosen);
    dialog.ok();
    EXPECT_TRUE(errors(prompts).empty());
    EXPECT_EQ(dialog.value(), QStringLiteral("mine.lev"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(NewLevelsDialogTest, GivesTheTypedFieldsKeepsThemAndFocusesTheNameWhenShown) {
    NewLevelsDialog dialog;
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("ename"));
    auto* author = dialog.findChild<QLineEdit*>(QStringLiteral("author"));
    // Both pointers are used from here on, so the test ends at once if a field was renamed.
    ASSERT_TRUE(name && author);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create new"));
    EXPECT_TRUE(dialog.name().isEmpty());
    EXPECT_TRUE(dialog.author().isEmpty());

    dialog.open();
    // focusWidget() tells which child of the dialog has the focus even if the window itself is not
    // the active one, as can happen in a test run.
    EXPECT_EQ(dialog.focusWidget(), name);
    // The text is typed key by key, as a user would.
    QTest::keyClicks(name, QStringLiteral("Caves"));
    author->setFocus();
    QTest::keyClicks(author, QStringLiteral("Ana Pop"));
    dialog.findChild<QPushButton*>(QStringLiteral("bok"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), QStringLiteral("Caves"));
    EXPECT_EQ(dialog.author(), QStringLiteral("Ana Pop"));

    // Shown again: the fields are as they were left, and the name has the focus.
    dialog.open();
    EXPECT_EQ(dialog.focusWidget(), name);
    EXPECT_EQ(dialog.name(), QStringLiteral("Caves"));
    // Cancel changes the result but does not clear what was typed.
    dialog.findChild<QPushButton*>(QStringLiteral("bcancel"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.author(), QStringLiteral("Ana Pop"));
}

// The block of the document that holds the anchor, or an invalid block.
QTextBlock anchorblock(const QTextDocument& document, const QString& anchor) {
    // Anchor names belong to the character format of a piece of text, so each fragment of each
    // block has to be looked at. The first block that has the name is returned.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(anchor)) return block;
    // A default block is invalid, and the callers test for that.
    return {};
}

// The block shown at the top of the browser's view.
QTextBlock topblock(const QTextBrowser& browser) {
    // The point lies just inside the corner of the view, so it falls on the first block visible
    // there.
    return browser.cursorForPosition(QPoint(4, 4)).block();
}

TEST(HelpWindowTest, ShowsTheTopicOfAHelpContextAndGoesBackAndToTheContents) {
    HelpWindow help(QStringLiteral("Editor.hlp"));
    // Help context 9 becomes the anchor "topic9", the naming the help file has to follow.
    help.showtopic(9);
    EXPECT_TRUE(help.isVisible());
    QTextBrowser* browser = help.browser();
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("topic9"));
    const QTextBlock topic = anchorblock(*browser->document(), QStringLiteral("topic9"));
    ASSERT_TRUE(topic.isValid());
    // The heading comes from the shipped help file, so rewording it there means changing it here
    // too.
    EXPECT_EQ(topic.text(), QStringLiteral("Choosing the game's levels file"));
    // The topic's heading is at the top of the view.
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    // The position is where a block starts in the document, so equal positions mean the same
    // block.
    EXPECT_EQ(topblock(*browser).position(), topic.position());

    help.findChild<QPushButton*>(QStringLiteral("contents"))->click();
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("contents"));
    EXPECT_EQ(topblock(*browser).position(),
              anchorblock(*browser->document(), QStringLiteral("contents")).position());
    // Going to the contents has added a step to the history, so Back can be used, and using it
    // makes Forward available.
    auto* back = help.findChild<QPushButton*>(QStringLiteral("back"));
    ASSERT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(browser->source().fragment(), QStringLiteral("topic9"));
    EXPECT_TRUE(help.findChild<QPushButton*>(QStringLiteral("forward"))->isEnabled());
}

TEST(HelpWindowTest, SaysSoWhenTheHelpFileIsMissing) {
    HelpWindow help(QStringLiteral("no-such-help.hlp"));
    help.showtopic(1);
    // The window shows a page that names the file it looked for, in place of an empty view.
    const QString text = help.browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("no-such-help.hlp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("could not be found"))) << text.toStdString();
}

TEST(ShippedHelpTest, HasItsTopicsAndEveryLinkReachesAnAnchor) {
    QFile file(QStringLiteral("Editor.hlp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "Editor.hlp is missing from the output folder";
    const QString html = QString::fromUtf8(file.readAll());
    QSet<QString> anchors;
    // Matches only anchors where name is the first attribute of the tag, so the help file has to
    // write them in that form to be found here.
    QRegularExpression named(QStringLiteral("<a\\s+name=\"([^\"]+)\""));
    for (auto it = named.globalMatch(html); it.hasNext();) {
        const QString name = it.next().captured(1);
        // A name used twice would be ambiguous: a link could reach only one of the two places.
        EXPECT_FALSE(anchors.contains(name)) << "anchor twice: " << name.toStdString();
        anchors.insert(name);
    }
    for (const char* needed : {"contents", "topic1", "topic9"})
        EXPECT_TRUE(anchors.contains(QString::fromLatin1(needed))) << needed;

    QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
        const QString target = it.next().captured(1);
        // Links must stay within the help file, which is a single page. The first one that leads
        // out ends the test.
        ASSERT_TRUE(target.startsWith(QLatin1Char('#')))
            << "link out of the help: " << target.toStdString();
        // The target without its # is the anchor's name.
        EXPECT_TRUE(anchors.contains(target.mid(1))) << "no anchor for " << target.toStdString();
    }
    // Keeps the loop from passing without having checked anything, as it would if the pattern no
    // longer matched the file.
    EXPECT_GE(links, 7);

    // The browser finds the same anchors once it has laid the document out.
    QTextDocument document;
    document.setHtml(html);
    for (const QString& anchor : anchors)
        EXPECT_TRUE(anchorblock(document, anchor).isValid()) << anchor.toStdString();
}

TEST(AboutDialogTest, ShowsTheShippedPictureWholeBesideTheVersion) {
    const dxg::List list = dxg::List::load("Editor.dxg");
    const dxg::Item* item = list.findbyname("about");
    ASSERT_NE(item, nullptr);
    // The size kept with the item has to agree with that of the PNG inside it, which is checked
    // next.
    EXPECT_EQ(item->patternwidth, 137);
    EXPECT_EQ(item->patternheight, 97);
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(item->payload.data(), int(item->payload.size()), "PNG"));
    ASSERT_EQ(picture.size(), QSize(137, 97));
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    // Every pixel must be fully opaque. The first one that is not ends the test, otherwise a wrong
    // picture could give up to 137 x 97 = 13289 failures.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(qAlpha(picture.pixel(x, y)), 255) << x << "," << y;

    AboutDialog about(QPixmap::fromImage(picture));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Quillnest Levels-Editor v1.2"));
    auto* shown = about.findChild<QLabel*>(QStringLiteral("picture"));
    ASSERT_NE(shown, nullptr);
    // The picture appears in its own size, neither scaled nor cut.
    EXPECT_EQ(shown->pixmap().size(), QSize(137, 97));
    QStringList texts;
    // The texts are gathered from all labels, so the test does not depend on their order or object
    // names.
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Quillnest Levels-Editor")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Version 1.2")));
    bool separator = false;
    // QLabel is itself a kind of QFrame, so the labels turn up here too; only the line has the
    // shape HLine.
    for (const QFrame* frame : about.findChildren<QFrame*>())
        separator = separator || frame->frameShape() == QFrame::HLine;
    EXPECT_TRUE(separator);

    about.open();
    const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
    // A single button, so buttons[0] below is certain to be Ok.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Ok"));
    buttons[0]->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    // The dialog was shown by open() above, so being hidden now is the work of the button.
    EXPECT_FALSE(about.isVisible());
}

} // namespace
