// The levels dialog's checks, corrections and the cells that a larger size brings in.
#include <gtest/gtest.h>

#include "editor/model/document.h"
#include "editor/model/levelfields.h"

namespace {

// The tests follow the dialog's text fields through their stages: checklevelfields corrects sizes
// and start in place and returns its messages, convertfields reports text that is no integer, and
// applylevelfields writes the fields to a level. showproperties goes the other way, from level to
// fields. Applying a larger size also resets the cells that come into the level, while a smaller
// size leaves the cells outside it alone. A row of this type holds the fields before the check,
// the fields expected after it and the messages in order.
struct CheckCase {
    LevelFields in;
    LevelFields corrected;
    std::vector<std::string> messages;
};

// Builds fields that differ only in width, height, start column and start row, in that order. The
// other members have fixed values.
LevelFields fields(std::string w, std::string h, std::string x, std::string y) {
    return {"n", "computer.dxg", std::move(w), std::move(h), "0", std::move(x), std::move(y)};
}

TEST(LevelFields, ChecksCorrectInOrder) {
    // Sizes run from 6 to 70 and must be even; an odd one drops by one, as 41 to 40. The range is
    // corrected first, so 5 and 71 become 6 and 70 and get no second message for being odd. The
    // start is then held between 1 and the corrected size.
    const CheckCase cases[] = {
        {fields("5", "71", "2", "2"), fields("6", "70", "2", "2"),
         {"The minimum width is 6!", "The maximum height is 70."}},
        {fields("41", "40", "2", "2"), fields("40", "40", "2", "2"),
         {"The width cannot have an impair value!"}},
        {fields("40", "40", "50", "2"), fields("40", "40", "40", "2"),
         {"Edit start position column cannot be bigger than 40!"}},
        {fields("40", "7", "0", "9"), fields("40", "6", "1", "6"),
         {"The height cannot have an impair value!", "Edit start position column cannot be smaller that 1!",
          "Edit start position row cannot be bigger than 6!"}},
        // A corrected width feeds the start check after it.
        {fields("99", "40", "80", "-3"), fields("70", "40", "70", "1"),
         {"The maximum width is 70.", "Edit start position column cannot be bigger than 70!",
          "Edit start position row cannot be smaller that 1!"}},
        {fields("70", "6", "70", "6"), fields("70", "6", "70", "6"), {}},
    };
    for (const CheckCase& c : cases) {
        // The check changes its argument, so it gets a copy and the row stays as written.
        LevelFields f = c.in;
        EXPECT_EQ(checklevelfields(f), c.messages);
        EXPECT_EQ(f.width, c.corrected.width);
        EXPECT_EQ(f.height, c.corrected.height);
        EXPECT_EQ(f.startcolumn, c.corrected.startcolumn);
        EXPECT_EQ(f.startrow, c.corrected.startrow);
    }
}

TEST(LevelFields, ConversionNamesTheFirstBadText) {
    // Both "4o" and "x" are bad, but only the one that comes first in field order is named.
    EXPECT_EQ(convertfields(fields("40", "4o", "2", "x")), "'4o' is not a valid integer value");
    EXPECT_EQ(convertfields(fields("", "40", "2", "2")), "'' is not a valid integer value");
    EXPECT_EQ(convertfields(fields("99999999999", "40", "2", "2")),
              "'99999999999' is not a valid integer value");
    // A sign is accepted and a negative number converts. Whether it is in range is a matter for
    // checklevelfields.
    EXPECT_EQ(convertfields(fields("+40", "-2", "2", "2")), std::nullopt);
}

TEST(LevelFields, GrowingResetsTheCellsItBringsIn) {
    auto level = std::make_unique<LevelRecord>();
    setnewlevel(*level);
    // The whole grid gets code 20, so each cell that is reset to 16 stands out, inside the level
    // or beyond it.
    for (auto& row : level->cells)
        for (tcell& cell : row) cell.code = 20;
    LevelFields f = showproperties(*level);
    EXPECT_EQ(f.startcolumn, "2");
    // The level grows from 40 x 40 to 50 wide and 46 high. The checks take the last old cell, the
    // new strips at the right and the bottom with their far corner, and the first cells past the
    // new size, which must keep 20.
    f.width = "50";
    f.height = "46";
    applylevelfields(*level, f);
    EXPECT_EQ(level->cells[40][40].code, 20);
    EXPECT_EQ(level->cells[1][41].code, 16);
    EXPECT_EQ(level->cells[40][50].code, 16);
    EXPECT_EQ(level->cells[41][1].code, 16);
    EXPECT_EQ(level->cells[46][50].code, 16);
    EXPECT_EQ(level->cells[1][51].code, 20);
    EXPECT_EQ(level->cells[47][1].code, 20);

    // Shrinking keeps the cells; growing again resets the returning ones.
    level->cells[30][30].code = 21;
    f.width = "20";
    f.height = "20";
    applylevelfields(*level, f);
    EXPECT_EQ(level->cells[30][30].code, 21);
    // Going from 20 back to 40 brings in rows and columns 21 to 40, so the 21 kept at (30, 30) is
    // lost only now.
    f.width = "40";
    f.height = "40";
    applylevelfields(*level, f);
    EXPECT_EQ(level->cells[30][30].code, 16);
    EXPECT_EQ(level->width, 40);
    // The start made the round trip through text: 100 pixels showed as column 2, and 2 * 40 + 20
    // is 100 again.
    EXPECT_EQ(level->startx, 100);
}

} // namespace
