// The file's texts: one encoding (Latin-1, as the game draws names) and the 255-character limit,
// refused with a message in every field that feeds the file, and kept byte for byte.
#include <QLineEdit>

#include "editor/ui/filetext.h"
#include "editor/ui/propertiesdialog.h"
#include "window_fixture.h"

namespace {

// Scripts what a user types into the author and level name fields, and checks both what is refused
// and what reaches the file. Each test queues answers in prompts.dialogs, runs a window or dialog
// action that uses them up in order, then compares prompts.messages() with the document or the
// saved bytes. The answer built here fills the "author" field and accepts.
std::function<int(QDialog*)> typeauthor(const QString& author) {
    return [author](QDialog* d) {
        d->findChild<QLineEdit*>("author")->setText(author);
        return int(QDialog::Accepted);
    };
}

const QString kLong(300, QChar('a'));
const std::string kLongMessage =
    "The author is 300 characters long; a levels file holds at most 255.";
// U+2605 lies above 0xff, so Latin-1 has no byte for it. The ë typed before it (U+00EB) fits and
// must not be the character named.
const std::string kStarMessage =
    "The author holds \"\u2605\", a character that a levels file cannot hold (it holds Western "
    "European letters only, as the game draws them).";

TEST_F(WindowTest, CreateNewRefusesAnAuthorTheFileCannotHoldAndAsksAgain) {
    // The first two answers are refused, one for length and one for the star, and each refusal
    // opens the dialog again. The third ends the loop.
    prompts.dialogs = {typeauthor(kLong), typeauthor(QString::fromUtf8("Zo\u00eb \u2605")),
                       typeauthor(QString::fromUtf8("Zo\u00eb"))};
    window->newfile(); // the levels dialog is then cancelled
    EXPECT_EQ(prompts.messages(), (std::vector<std::string>{kLongMessage, kStarMessage}));
    EXPECT_TRUE(doc().editing);
    EXPECT_EQ(doc().levels.author, "Zo\xeb");
}

TEST_F(WindowTest, TheAuthorCanBeChangedLaterAndIsSavedAsOneStep) {
    openwithedit(dir.path("Quillnest.lev"));
    const std::string before = doc().levels.author;
    prompts.dialogs = {typeauthor(kLong), typeauthor(QString::fromUtf8("\u00c9lodie"))};
    window->properties();
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{kLongMessage});
    EXPECT_EQ(doc().levels.author, "\xc9lodie");
    EXPECT_FALSE(doc().saved());
    prompts.files.push_back(QString::fromStdString(dir.path("mine.lev")));
    ASSERT_TRUE(window->saveas());
    EXPECT_EQ(readlevelsfile(dir.path("mine.lev"), kEditorMaxLevels).header.author, "\xc9lodie");
    // A single undo brings the old author back even after the save, so the refused first attempt
    // left no step of its own.
    window->undo();
    EXPECT_EQ(doc().levels.author, before);
}

TEST_F(WindowTest, ALevelNameOutsideTheFilesEncodingIsRefused) {
    openwithedit(dir.path("Quillnest.lev"));
    const std::string name = doc().record(1).levelname;
    LevelsDialog* dialog = window->levelsdialog();
    // Cleared because only an accepted edit may set it, so it must still be false after each
    // refusal.
    doc().dialogok = false;
    dialog->prepare();
    // One name fails on its character, the other on its length: 256 is one past the limit.
    for (const QString& typed : {QString::fromUtf8("Caf\u00e9 \u2605"), QString(256, QChar('n'))}) {
        prompts.shown.clear();
        dialog->findChild<QLineEdit*>("namel")->setText(typed);
        dialog->edit();
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].rfind("The level name ", 0), 0u) << prompts.messages()[0];
        EXPECT_FALSE(doc().dialogok);
        EXPECT_EQ(doc().record(1).levelname, name);
    }
}

TEST_F(WindowTest, EveryByteOfNamesAndAuthorSurvivesTheDialogsAndASave) {
    std::string printable; // every printable Latin-1 character
    // The counter is an int because a byte would wrap after 0xff and never end the loop. The
    // control codes 0x7f to 0x9f are left out, which gives 95 + 96 = 191 characters, within the
    // limit of 255.
    for (int b = 0x20; b <= 0xff; ++b)
        if (b < 0x7f || b >= 0xa0) printable += static_cast<char>(b);
    LevelsFile file;
    file.header.author = printable;
    auto level = std::make_unique<LevelRecord>();
    setnewlevel(*level);
    // Reversed, so the two texts differ. The author starts with a space and the name ends with
    // one, so trimming at either end would change the saved bytes.
    level->levelname = std::string(printable.rbegin(), printable.rend());
    file.levels.push_back(*level);
    writelevelsfile(dir.path("latin.lev"), file);
    const std::vector<uint8_t> original = readbytes(dir.path("latin.lev"));

    openwithedit(dir.path("latin.lev")); // Edit applies the shown fields
    prompts.dialogs.push_back([](QDialog*) { return int(QDialog::Accepted); });
    window->properties(); // Ok on the shown author
    EXPECT_TRUE(prompts.messages().empty());
    prompts.files.push_back(QString::fromStdString(dir.path("again.lev")));
    ASSERT_TRUE(window->saveas());
    EXPECT_EQ(readbytes(dir.path("again.lev")), original);
}

} // namespace
