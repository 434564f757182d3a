// The editor's import from a SupaPlex levels file: the dialog's list, Import and Cancel, and
// importing all levels as one undo step.
#include <QListWidget>

#include "editor/ui/importdialog.h"
#include "shared/supaplexsample.h"
#include "window_fixture.h"

namespace {

// Imports from a sample file of 111 levels into the shipped levels file, opened at level 4. SetUp
// alters the sample's seventh level so that its cells and title exercise the translation, then
// writes it to disk. The tests queue that file, run importlevel() or importall(), and measure the
// result against the level count taken before.
class ImportTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        sample.settile(7, 1, 1, 4);  // row 1, column 1: the level's cell (1, 1)
        // The halves 26 and 27 must both become code 29, told apart only by patternbase 0 and 1.
        sample.settile(7, 5, 10, 26); // a two-cell chip
        sample.settile(7, 5, 11, 27);
        sample.settile(7, 6, 3, 9);   // a port, drawn on top
        sample.settitle(7, "   ");    // nothing left after trimming
        writebytes(dir.path("Levels.dat"), sample.bytes);
        openwithedit(dir.path("Quillnest.lev"), 4);
        shipped = doc().levelcount();
        // Opening the file has already recorded prompts. Without this, shown.at(0) would not be
        // the import's own file request.
        prompts.shown.clear();
    }
    // Looks up the current level on each call, so after an import it reads the new level.
    const tcell& cell(int row, int column) const {
        return window->document().current()->cells[size_t(row)][size_t(column)];
    }
    SupaplexSample sample;
    int shipped = 0; // levels of the shipped file, before any import
};

TEST_F(ImportTest, ImportTranslatesTheChosenLevelIntoANewCurrentLevel) {
    prompts.files.push_back(QString::fromStdString(dir.path("Levels.dat")));
    int lines = 0;
    std::string first, last;
    // This runs inside importlevel(), while the locals it captures by reference still exist. The
    // values are checked after the call.
    prompts.dialogs.push_back([&](QDialog* d) {
        auto* dialog = static_cast<ImportDialog*>(d);
        lines = dialog->list()->count();
        first = dialog->list()->item(0)->text().toStdString();
        last = dialog->list()->item(110)->text().toStdString();
        // Rows count from 0, so row 6 is level 7, the one SetUp altered.
        dialog->list()->setCurrentRow(6);
        dialog->setfields("Seventh", "forest.dxg");
        dialog->importclick();
        return d->result();
    });
    window->importlevel();
    EXPECT_EQ(prompts.shown.at(0).request.filename.toStdString(), "Levels.dat");
    EXPECT_EQ(lines, 111);
    EXPECT_EQ(first, "1 ----- LEVEL 001 -------");
    EXPECT_EQ(last, "111 ----- LEVEL 111 -------");
    EXPECT_EQ(doc().levelcount(), shipped + 1);
    EXPECT_EQ(doc().currentlevel, shipped + 1);
    const LevelRecord& level = *doc().current();
    EXPECT_EQ(level.levelname, "Seventh");
    EXPECT_EQ(level.graphicsfile, "forest.dxg");
    // SupaPlex levels are 60 x 24 with a border one cell wide. Dropping it leaves 58 x 22, and the
    // sample's row 1, column 1, counted from 0, becomes cell (1, 1).
    EXPECT_EQ(level.width, 58);
    EXPECT_EQ(level.height, 22);
    EXPECT_EQ(cell(1, 1).code, 12);
    EXPECT_EQ(cell(5, 10).code, 29);
    EXPECT_EQ(cell(5, 10).patternbase, 0);
    EXPECT_EQ(cell(5, 11).code, 29);
    EXPECT_EQ(cell(5, 11).patternbase, 1);
    EXPECT_EQ(cell(6, 3).code, 49);
    EXPECT_EQ(cell(6, 3).layer, 102);
    // The whole import is one step.
    window->undo();
    EXPECT_EQ(doc().levelcount(), shipped);
    // Undo restores the current level along with the count, and the document counts as saved
    // again.
    EXPECT_EQ(doc().currentlevel, 4);
    EXPECT_TRUE(doc().saved());
}

TEST_F(ImportTest, CancelAndAShortFileChangeNothing) {
    prompts.files.push_back(QString::fromStdString(dir.path("Levels.dat")));
    window->importlevel(); // the dialog is cancelled
    EXPECT_EQ(doc().levelcount(), shipped);
    EXPECT_EQ(doc().currentlevel, 4);
    EXPECT_FALSE(doc().canundo());

    // One byte less leaves the last level incomplete, and the whole file is refused with a message
    // that names it.
    std::vector<uint8_t> shortfile(sample.bytes.begin(), sample.bytes.end() - 1);
    writebytes(dir.path("short.dat"), shortfile);
    prompts.files.push_back(QString::fromStdString(dir.path("short.dat")));
    window->importlevel();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].find("short.dat"), std::string::npos);
    EXPECT_EQ(doc().levelcount(), shipped);
}

TEST_F(ImportTest, ImportAllAppendsEveryLevelAsOneStep) {
    prompts.files.push_back(QString::fromStdString(dir.path("Levels.dat")));
    window->importall();
    EXPECT_EQ(doc().levelcount(), shipped + 111);
    // The first imported level becomes current, not the last.
    EXPECT_EQ(doc().currentlevel, shipped + 1);
    EXPECT_EQ(doc().record(shipped + 1).levelname, "LEVEL 001");
    // The title of blanks is empty once trimmed, so the level gets this name instead.
    EXPECT_EQ(doc().record(shipped + 7).levelname, "Untitled");
    EXPECT_EQ(doc().record(shipped + 111).levelname, "LEVEL 111");
    EXPECT_EQ(doc().record(shipped + 111).graphicsfile, "computer.dxg");
    EXPECT_EQ(doc().record(shipped + 7).cells[5][11].patternbase, 1);
    window->undo();
    EXPECT_EQ(doc().levelcount(), shipped);

    // Past 200 levels it refuses before reading anything.
    doc().begin();
    while (doc().levelcount() < 100) addlevelrecord(doc());
    // The 100 levels here and the 111 in the sample would make 211.
    doc().commit();
    prompts.shown.clear();
    window->importall();
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{kTooManyLevels});
    EXPECT_EQ(doc().levelcount(), 100);
}

} // namespace
