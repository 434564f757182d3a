// Saving over a levels file that the levels tool appended to while the editor had it open.
#include <memory>

#include "shared/levelsfile.h"
#include "window_fixture.h"

namespace {

TEST_F(WindowTest, SavingKeepsTheLevelsAppendedMeanwhileAndShowsThem) {
    const std::string path = dir.path("Quillnest.lev");
    openwithedit(path);
    const int opened = doc().levelcount();

    // An import appends a level while the file is open.
    auto file = std::make_unique<LevelsFile>(readlevelsfile(path, kEditorMaxLevels));
    LevelRecord imported = file->levels[0];
    imported.levelname = "Imported meanwhile";
    file->levels.push_back(imported);
    writelevelsfile(path, *file);

    doc().begin();
    tcell cell = doc().record(1).cells[2][2];
    cell.code = cell.code == 16 ? 17 : 16;
    doc().setcell(1, 2, 2, cell);
    doc().commit();
    ASSERT_TRUE(window->save());

    auto saved = std::make_unique<LevelsFile>(readlevelsfile(path, kEditorMaxLevels));
    ASSERT_EQ(int(saved->levels.size()), opened + 1);
    EXPECT_EQ(saved->levels[0].cells[2][2].code, cell.code);
    EXPECT_EQ(saved->levels.back().levelname, "Imported meanwhile");
    EXPECT_EQ(doc().levelcount(), opened + 1);
    EXPECT_EQ(doc().record(opened + 1).levelname, "Imported meanwhile");
    EXPECT_TRUE(doc().saved());
    const std::vector<std::string> messages = prompts.messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("A level that another program added"), std::string::npos);
}

} // namespace
