// The checks before saving in the window: no dialog for playable levels, "Save Anyway" or
// "Cancel" otherwise.
#include <filesystem>
#include <fstream>

#include "window_fixture.h"

namespace {

// Reads the whole file, so that "not written" can be checked by its bytes.
std::string readall(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Quillnest.lev as it comes passes the checks. The tests either change it harmlessly or take
// something needed out of one level, then count the questions asked.
class SaveChecks : public WindowTest {
  protected:
    // Picks out the questions about saving anyway, so other prompts do not disturb the counts.
    std::vector<FakePrompts::Shown> warnings() const {
        std::vector<FakePrompts::Shown> out;
        for (const auto& s : prompts.shown)
            if (s.kind == "saveanyway") out.push_back(s);
        return out;
    }
    // Takes the exit out of level 2.
    void dryleveltwo() {
        // Works on a copy and puts it back as one step, so the document never holds a half-changed
        // level. Rows and columns run from 1 up to and including the height and width, and each
        // exit found is replaced, since one left over would keep the level playable.
        auto level = std::make_unique<LevelRecord>(doc().record(2));
        for (int r = 1; r <= level->height; ++r)
            for (int c = 1; c <= level->width; ++c)
                if (level->cells[r][c].code == 63) level->cells[r][c].code = 15;
        doc().begin();
        doc().replacerecord(2, *level);
        doc().commit();
    }
};

TEST_F(SaveChecks, PlayableLevelsSaveWithoutAsking) {
    openwithedit(dir.path("Quillnest.lev"));
    doc().begin();
    tcell cell = doc().record(1).cells[2][2];
    // Takes the code the cell does not have, so there is a real change to save.
    cell.code = cell.code == 16 ? 17 : 16;
    doc().setcell(1, 2, 2, cell);
    doc().commit();
    ASSERT_TRUE(window->save());
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(doc().saved());
}

TEST_F(SaveChecks, CancelKeepsTheFileAndSaveAnywayWritesIt) {
    openwithedit(dir.path("Quillnest.lev"));
    const std::string before = readall(dir.path("Quillnest.lev"));
    dryleveltwo();
    // The answers are used in order: the first save is cancelled and the Save as below goes ahead.
    prompts.saveanyways = {false, true};

    EXPECT_FALSE(window->save());
    ASSERT_EQ(warnings().size(), 1u);
    const std::string text = warnings()[0].text;
    // The text gives the number and name of the level along with what is wrong in it.
    EXPECT_NE(text.find("Level 2 \"" + doc().record(2).levelname + "\": no exit"),
              std::string::npos)
        << text;
    // The space after the 1 keeps "Level 10" and the like from matching.
    EXPECT_EQ(text.find("Level 1 "), std::string::npos) << "only the level with a problem";
    EXPECT_EQ(readall(dir.path("Quillnest.lev")), before);
    // A cancelled save leaves the change unsaved, so it can be tried again.
    EXPECT_FALSE(doc().saved());

    prompts.files.push_back(QString::fromStdString(dir.path("copy.lev")));
    EXPECT_TRUE(window->saveas());
    // The prompts are not cleared in between, so two means one question for each attempt.
    EXPECT_EQ(warnings().size(), 2u) << "Save as checks too";
    EXPECT_TRUE(std::filesystem::exists(dir.path("copy.lev")));
    EXPECT_TRUE(doc().saved());
}

} // namespace
