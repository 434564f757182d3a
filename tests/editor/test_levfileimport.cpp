// "From Other .lev File": the chosen levels of another levels file arrive byte for byte as one
// step, within the 200-level limit, and the other file is only read.
#include <QListWidget>

#include "editor/ui/levfileimportdialog.h"
#include "window_fixture.h"

namespace {

// Two files are in play: other.lev, with three levels that differ from each other, and
// Quillnest.lev, the document open in the window. A copy of the other file's content stays in
// `other`, so the imported levels can be compared with their source.
class LevFileImportTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        auto level = std::make_unique<LevelRecord>();
        for (int k = 1; k <= 3; ++k) {
            // The record is reset for each level, otherwise the cell set for k = 1 would still be
            // there in levels 2 and 3.
            setnewlevel(*level);
            // A byte outside ASCII shows that names are not converted on the way. The number is
            // added separately because a digit inside the literal would be read as part of the \x
            // escape.
            level->levelname = "Other \xe9" + std::to_string(k);
            level->graphicsfile = "forest.dxg";
            // Widths 12, 14 and 16, and reserved values 7, 14 and 21: a level taken from the wrong
            // row, or a field left out of the copy, shows up in the bytes.
            level->width = 10 + 2 * k;
            level->height = 8;
            level->startx = 3 * 40 + 20;
            level->reserved = 7 * k;
            level->needed = k;
            level->cells[2][k] = tcell{20 + k, 5, 101, k};
            other.levels.push_back(*level);
        }
        other.header.author = "Someone else";
        writelevelsfile(dir.path("other.lev"), other);
        openwithedit(dir.path("Quillnest.lev"));
        prompts.shown.clear();
    }
    // Runs the command choosing the levels at these rows.
    void importrows(std::vector<int> rows) {
        // Both answers must be queued before the command starts: the file name for the open
        // dialog, then the choice of rows for the list.
        prompts.files.push_back(QString::fromStdString(dir.path("other.lev")));
        prompts.dialogs.push_back([rows](QDialog* d) {
            auto* dialog = static_cast<LevFileImportDialog*>(d);
            for (int row : rows)
                dialog->list()->item(row)->setSelected(true);
            return int(QDialog::Accepted);
        });
        window->otherlevfile();
    }
    // Wraps the level in a file with a default header and encodes it, so one comparison covers all
    // that is stored for a level.
    static std::vector<uint8_t> bytesof(const LevelRecord& level) {
        LevelsFile file;
        file.levels.push_back(level);
        return encodelevelsfile(file);
    }
    LevelsFile other;
};

TEST_F(LevFileImportTest, TheChosenLevelsArriveByteForByteAsOneStep) {
    const std::vector<uint8_t> otherbytes = readbytes(dir.path("other.lev"));
    const std::vector<uint8_t> before = encodelevelsfile(doc().content());
    const int count = doc().levelcount();
    // The rows are selected last first, yet the levels arrive in the order of the other file: row
    // 0 at count + 1 and row 2 at count + 2.
    importrows({2, 0});
    EXPECT_TRUE(prompts.messages().empty());
    ASSERT_EQ(doc().levelcount(), count + 2);
    EXPECT_EQ(bytesof(doc().record(count + 1)), bytesof(other.levels[0]));
    EXPECT_EQ(bytesof(doc().record(count + 2)), bytesof(other.levels[2]));
    EXPECT_EQ(doc().currentlevel, count + 1);
    EXPECT_EQ(readbytes(dir.path("other.lev")), otherbytes);
    // A single undo takes out both levels.
    window->undo();
    EXPECT_EQ(encodelevelsfile(doc().content()), before);
    EXPECT_TRUE(doc().saved());
}

TEST_F(LevFileImportTest, NoMoreThanTwoHundredLevelsAndNothingOnCancel) {
    // Fills the document to one below the limit, as one step.
    doc().begin();
    while (doc().levelcount() < kEditorMaxLevels - 1)
        doc().insertrecord(doc().levelcount() + 1, other.levels[0]);
    doc().commit();
    const std::vector<uint8_t> before = encodelevelsfile(doc().content());
    // 199 and 2 would make 201, so the whole import is refused, even the level that would still
    // fit.
    importrows({0, 1});
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{kTooManyLevels});
    EXPECT_EQ(encodelevelsfile(doc().content()), before);

    prompts.files.push_back(QString::fromStdString(dir.path("other.lev")));
    window->otherlevfile(); // the list is cancelled
    EXPECT_EQ(encodelevelsfile(doc().content()), before);
    // One level brings the count to exactly 200, which is still allowed.
    importrows({1});
    EXPECT_EQ(doc().levelcount(), kEditorMaxLevels);
}

} // namespace
