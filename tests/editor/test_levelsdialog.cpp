// The levels dialog: moves and deletes at both ends, the checks of Edit and Save it, Cancel
// after Add Level, and reloading the graphics set only when its name changes.
#include <QPushButton>

#include "window_fixture.h"

namespace {

// Each test starts with the levels L1 to L5 in a file of its own, opened with level 1 current, and
// with the dialog prepared but not shown. The tests then play the user by calling the dialog's
// methods directly, and read the outcome from the document, the dialog and the recorded prompts.
class LevelsDialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        LevelsFile file;
        auto level = std::make_unique<LevelRecord>();
        setnewlevel(*level);
        // One record serves for all five levels: the list takes a copy each time, so giving it the
        // next name leaves the earlier levels as they were.
        for (int k = 1; k <= 5; ++k) {
            level->levelname = "L" + std::to_string(k);
            file.levels.push_back(*level);
        }
        writelevelsfile(dir.path("five.lev"), file);
        openwithedit(dir.path("five.lev"), 1);
        doc().dialogok = false; // as every command does before showing the dialog
        // Messages from opening the file are dropped, so a test can compare the whole list with
        // what its own actions caused.
        prompts.shown.clear();
        dialog = window->levelsdialog();
        dialog->prepare();
    }
    // Joins the names in file order, with a space after each one, the last included. That is why
    // the expected strings end in a space. Levels are numbered from 1.
    std::string names() const {
        std::string out;
        for (int k = 1; k <= window->document().levelcount(); ++k)
            out += window->document().record(k).levelname + " ";
        return out;
    }
    LevelsDialog* dialog = nullptr;
};

TEST_F(LevelsDialogTest, MovesAndDeletesAtBothEnds) {
    struct Step {
        const char* action; // "up", "down", "delete"
        int row;            // the row clicked first (0-based)
        std::string names;  // after the action
        int current;
        int shown;           // the dialog's level
        std::string message; // "" when none
    };
    // The steps build on each other, so a new one must start from the names the step before it
    // left. Rows count from 0 and levels from 1: "up" on row 2 takes L3 from place 3 to place 2,
    // and both numbers become 2. The refused "down" on row 4 shows that selecting a row moves only
    // the dialog's level (5), while the document's current level stays 1.
    const Step steps[] = {
        {"up", 0, "L1 L2 L3 L4 L5 ", 1, 1, "This is the only level in the levels file.\nCannot move it up"},
        {"down", 4, "L1 L2 L3 L4 L5 ", 1, 5, "This is the only level in the levels file.\nCannot move it down"},
        {"up", 2, "L1 L3 L2 L4 L5 ", 2, 2, ""},
        {"down", 0, "L3 L1 L2 L4 L5 ", 2, 2, ""},
        {"delete", 4, "L3 L1 L2 L4 ", 4, 4, ""},
        {"delete", 0, "L1 L2 L4 ", 1, 1, ""},
        {"delete", 0, "L2 L4 ", 1, 1, ""},
        {"delete", 1, "L2 ", 1, 1, ""},
        {"delete", 0, "L2 ", 1, 1,
         "This is the only level in the levels file.\nCannot delete it, becose it dosent make sense a "
         "levels file widthouth levels"},
    };
    for (const Step& s : steps) {
        prompts.shown.clear();
        // The row must be selected before the action, since the move or delete works on the
        // dialog's level.
        dialog->selectrow(s.row);
        if (std::string(s.action) == "up") dialog->moveup();
        if (std::string(s.action) == "down") dialog->movedown();
        if (std::string(s.action) == "delete") dialog->deletelevel();
        EXPECT_EQ(names(), s.names) << s.action << " " << s.row;
        EXPECT_EQ(doc().currentlevel, s.current) << s.action << " " << s.row;
        EXPECT_EQ(dialog->dialoglevel(), s.shown) << s.action << " " << s.row;
        // The whole list is compared, so a step that expects no message fails if one appears.
        EXPECT_EQ(prompts.messages(),
                  s.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{s.message});
    }
    // Every change was a step: undoing them all gives the file as it was read.
    while (doc().canundo()) doc().undo();
    EXPECT_EQ(names(), "L1 L2 L3 L4 L5 ");
    // Undoing back to the state that was read also makes the document count as saved again, though
    // nothing was written.
    EXPECT_TRUE(doc().saved());
}

// A value out of range is replaced in its field by the nearest limit, here 5 by 6 and 71 by 70,
// but that call still fails. The user sees the corrected values and has to press Edit again, and
// only that second call writes them to the level.
TEST_F(LevelsDialogTest, EditChecksCorrectAndApplyNothingUntilAllPass) {
    LevelFields f = dialog->fields();
    f.width = "5";
    f.height = "71";
    dialog->setfields(f);
    dialog->edit();
    // Both messages come from a single call, so the checks go on after the first bad field.
    EXPECT_EQ(prompts.messages(),
              (std::vector<std::string>{"The minimum width is 6!", "The maximum height is 70."}));
    EXPECT_EQ(dialog->fields().width, "6");
    EXPECT_EQ(dialog->fields().height, "70");
    // The level keeps its old width although the field already shows 6.
    EXPECT_EQ(doc().record(1).width, 40);
    EXPECT_FALSE(doc().dialogok);
    dialog->edit();
    EXPECT_TRUE(doc().dialogok);
    EXPECT_EQ(doc().record(1).width, 6);
    EXPECT_EQ(doc().record(1).height, 70);
}

TEST_F(LevelsDialogTest, SaveItConvertsAndChecksFirst) {
    LevelFields f = dialog->fields();
    f.name = "Renamed";
    f.needed = "ten";
    dialog->setfields(f);
    dialog->saveit();
    // A text that is no number stops the save, and the new name, good in itself, is not stored
    // either.
    EXPECT_EQ(prompts.messages(), std::vector<std::string>{"'ten' is not a valid integer value"});
    EXPECT_EQ(doc().record(1).levelname, "L1");

    prompts.shown.clear();
    // f still holds "Renamed" from above, so the later checks of the name cover this save too.
    f.needed = "10";
    f.startcolumn = "50";
    f.graphics = "FOREST.DXG"; // found without regard to letter case
    dialog->setfields(f);
    dialog->saveit();
    EXPECT_EQ(prompts.messages(),
              std::vector<std::string>{"Edit start position column cannot be bigger than 40!"});
    EXPECT_EQ(doc().record(1).levelname, "L1");
    // No setfields() in between: the first call put 40 in the column field in place of 50, and
    // this one passes with it.
    dialog->saveit();
    EXPECT_EQ(doc().record(1).levelname, "Renamed");
    // A column is stored as a position, the column times 40 plus 20, so column 40 gives 1620.
    EXPECT_EQ(doc().record(1).startx, 40 * 40 + 20);
    EXPECT_EQ(doc().record(1).needed, 10);
    EXPECT_FALSE(doc().dialogok); // Save it keeps the dialog open

    prompts.shown.clear();
    // f still holds the refused 50, as only the dialog's field was corrected. Without this line
    // the column message would appear as well.
    f.startcolumn = "40";
    f.graphics = "../computer.dxg";
    dialog->setfields(f);
    dialog->saveit();
    EXPECT_EQ(prompts.messages(),
              std::vector<std::string>{"The dxg graphics file you choosed dose'nt exist!"});
}

TEST_F(LevelsDialogTest, CancelAfterAddLevelRemovesTheAddedLevelWhereverItWent) {
    // A current level other than the first or last shows that Cancel goes back to it.
    doc().currentlevel = 3;
    // The queued function stands in for the user: it gets the dialog when the command shows it,
    // and what it returns is the dialog's result. It must be queued before the command runs.
    prompts.dialogs.push_back([](QDialog* d) {
        auto* levels = static_cast<LevelsDialog*>(d);
        levels->moveup(); // the added level 6 becomes 5
        levels->moveup(); // and 4
        return int(QDialog::Rejected);
    });
    // After the two moves the order is L1 L2 L3, the added level, L4, L5. Removing level 6, where
    // the level was first put, would delete L5 instead.
    window->addlevel();
    EXPECT_EQ(names(), "L1 L2 L3 L4 L5 ");
    EXPECT_EQ(doc().currentlevel, 3);

    // A level the user applied fields to stays.
    prompts.dialogs.push_back([](QDialog* d) {
        auto* levels = static_cast<LevelsDialog*>(d);
        LevelFields f = levels->fields();
        f.name = "Kept";
        levels->setfields(f);
        // Once Save it has stored the fields, the Rejected below no longer takes the level away.
        levels->saveit();
        return int(QDialog::Rejected);
    });
    window->addlevel();
    EXPECT_EQ(names(), "L1 L2 L3 L4 L5 Kept ");
}

TEST_F(LevelsDialogTest, TheGraphicsSetIsReloadedOnlyWhenItsNameChanges) {
    int loads = 0;
    // The real loader is kept and called from the counting one, so the graphics are still loaded
    // and loadedgraphics can be checked at the end.
    auto load = dialog->loadgraphics;
    dialog->loadgraphics = [&](const std::string& name) {
        ++loads;
        load(name);
    };
    dialog->edit(); // computer.dxg is loaded
    EXPECT_EQ(loads, 0);
    // The first edit() has finished the dialog, so it is prepared again as for a new showing.
    dialog->prepare();
    LevelFields f = dialog->fields();
    f.graphics = "forest.dxg";
    dialog->setfields(f);
    dialog->edit();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(doc().loadedgraphics, "forest.dxg");
}

TEST_F(LevelsDialogTest, AFileWithNoLevelOffersOnlyCancel) {
    // Five deletes in all. The window's command goes down to no level at all, while the dialog's
    // own delete refuses the last one.
    window->deletelevel();
    for (int k = 0; k < 4; ++k) window->deletelevel();
    EXPECT_EQ(doc().levelcount(), 0);
    dialog->prepare();
    EXPECT_EQ(dialog->fields().name, "");
    // Goes through all the buttons found in the dialog, so one added later must also be disabled
    // here unless its text is "Cancel".
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        EXPECT_EQ(b->isEnabled(), b->text() == "Cancel") << b->text().toStdString();
    // Growing the level: the reset of new cells is in the model's tests.
}

} // namespace
