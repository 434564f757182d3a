// The checks before saving, on a table of small levels.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "editor/model/document.h"
#include "editor/model/levelchecks.h"

namespace {

// A 5 x 4 level of empty cells named "Small", starting at column 2, row 2, its exit at row 4,
// column 5, two infotrons and needing them all.
std::unique_ptr<LevelRecord> smalllevel() {
    // Each call builds a new level, so a change made for one table row cannot reach the next.
    // setnewlevel has to come first because the lines after it replace some of its values.
    auto level = std::make_unique<LevelRecord>();
    setnewlevel(*level);
    level->levelname = "Small";
    level->width = 5;
    level->height = 4;
    // Only the 4 x 5 cells of the level are emptied. The grid beyond them keeps what setnewlevel
    // put there.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 5; ++c)
            level->cells[r][c].code = 15;
    level->cells[4][5].code = 63;
    level->cells[1][1].code = 12;
    level->cells[1][2].code = 12;
    // Zero stands for all infotrons, so this level passes the count whatever it holds.
    level->needed = 0;
    // Start positions are pixels at the middle of a 40-pixel cell: column 2 gives 2 * 40 + 20 =
    // 100.
    level->startx = 2 * 40 + 20;
    level->starty = 2 * 40 + 20;
    return level;
}

TEST(LevelChecks, TableOfSmallLevels) {
    struct Case {
        const char* what;
        std::function<void(LevelRecord&)> change;
        std::vector<std::string> problems;
    };
    // Each change works on a fresh small level, and the level number given to the check is 3,
    // which is why every message begins with "Level 3".
    const Case cases[] = {
        {"clean", [](LevelRecord&) {}, {}},
        {"two exits and every infotron needed",
         [](LevelRecord& l) {
             l.cells[1][5].code = 63;
             // Needing exactly as many infotrons as are laid is still allowed; the row with 3
             // below is the first number too high.
             l.needed = 2;
         },
         {}},
        {"no exit",
         [](LevelRecord& l) { l.cells[4][5].code = 15; },
         {"Level 3 \"Small\": no exit"}},
        {"an exit past the level's width is not in the level",
         [](LevelRecord& l) {
             l.cells[4][5].code = 15;
             // Column 6 exists in the grid, but the level is 5 wide, so a search over the whole
             // grid would wrongly find this exit.
             l.cells[4][6].code = 63;
         },
         {"Level 3 \"Small\": no exit"}},
        {"too few infotrons",
         [](LevelRecord& l) { l.needed = 3; },
         {"Level 3 \"Small\": needs 3 infotrons but holds at most 2"}},
        {"a mover that bursts into infotrons makes up the count",
         [](LevelRecord& l) {
             // Two infotrons are laid, so the cell with code 39 has to count for at least nine
             // more to reach 11.
             l.needed = 11;
             l.cells[3][4].code = 39;
         },
         {}},
        {"the other mover does not",
         [](LevelRecord& l) {
             // The same need with code 38 instead: the message still says at most 2, so this mover
             // adds nothing to the count.
             l.needed = 11;
             l.cells[3][4].code = 38;
         },
         {"Level 3 \"Small\": needs 11 infotrons but holds at most 2"}},
        {"blocked start",
         [](LevelRecord& l) { l.cells[2][2].code = 32; },
         {"Level 3 \"Small\": the start cell (column 2, row 2) holds the tile \"wall\", which "
          "the player cannot stand on"}},
        {"start on a circuit", [](LevelRecord& l) { l.cells[2][2].code = 16; }, {}},
        {"start outside",
         [](LevelRecord& l) { l.startx = 6 * 40 + 20; },
         {"Level 3 \"Small\": the start cell (column 6, row 2) is outside the level"}},
        {"a start at the integer limits (no overflow on the way to its cell)",
         [](LevelRecord& l) {
             // Taking the 20 pixels of the half cell from INT32_MIN would overflow 32 bits. The
             // expected cells match (start - 20) / 40 cut toward zero in a wider type: -2147483668
             // / 40 gives -53687091, and 2147483627 / 40 gives 53687090.
             l.startx = INT32_MIN;
             l.starty = INT32_MAX;
         },
         {"Level 3 \"Small\": the start cell (column -53687091, row 53687090) is outside the "
          "level"}},
        {"everything at once",
         [](LevelRecord& l) {
             // The exit at row 4 is replaced, but the start cell now holds code 63, which counts
             // as an exit though nobody can stand on it. So two messages remain, the infotrons
             // before the start.
             l.cells[4][5].code = 20;
             l.needed = 5;
             l.cells[2][2].code = 63;
         },
         {"Level 3 \"Small\": needs 5 infotrons but holds at most 2",
          "Level 3 \"Small\": the start cell (column 2, row 2) holds the tile \"exit\", which "
          "the player cannot stand on"}},
    };
    for (const Case& c : cases) {
        auto level = smalllevel();
        c.change(*level);
        EXPECT_EQ(levelproblems(*level, 3), c.problems) << c.what;
    }
}

TEST(LevelChecks, EveryLevelOfTheDocumentInOrder) {
    LevelsDocument doc;
    auto clean = smalllevel();
    auto noexit = smalllevel();
    noexit->levelname = "Dry";
    noexit->cells[4][5].code = 15;
    doc.begin();
    // The clean level sits between two faulty ones, so the expected numbers 1 and 3 show that a
    // level without problems is still counted.
    doc.insertrecord(1, *noexit);
    doc.insertrecord(2, *clean);
    doc.insertrecord(3, *noexit);
    doc.commit();
    EXPECT_EQ(documentproblems(doc),
              (std::vector<std::string>{"Level 1 \"Dry\": no exit", "Level 3 \"Dry\": no exit"}));
}

} // namespace
