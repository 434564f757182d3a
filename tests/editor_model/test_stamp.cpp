// Painting objects: the stamp rules of multi-cell objects, image-width conditions and clipping.
#include <gtest/gtest.h>

#include "editor/model/canvasinput.h"
#include "editor_fixture.h"

namespace {

// The table stamps one object at row 10, column 10 and compares the cells around it with a list of
// expected codes, pattern numbers and layers. What an object covers depends on its code, on
// whether it is pressed or dragged, and for some codes on the pixel width of a picture. The
// fixture holds the document and the widths, which a row changes before stamp runs between begin
// and commit. Two further tests cover clipping at the grid's edges and the conditions under which
// nothing is painted. Rows of this type give offsets from the stamped cell.
struct Expect {
    int row; // offset from the stamped cell
    int column;
    int code;
    int pattern;
    int layer;
};

struct StampCase {
    const char* name;
    int code;
    bool drag;
    // Only the codes listed here get a new width; the others keep the fixture's.
    std::vector<std::pair<int, int>> widths; // code, pixel width
    std::vector<Expect> cells;
};

class StampTable : public EditorFixture, public ::testing::TestWithParam<StampCase> {};

TEST_P(StampTable, LaysTheObject) {
    const StampCase& c = GetParam();
    for (auto [code, width] : c.widths) widths[static_cast<size_t>(code)] = width;
    doc.begin();
    stamp(doc, 10, 10, c.code, c.drag, widths);
    doc.commit();
    for (const Expect& e : c.cells) {
        const tcell& got = cell(10 + e.row, 10 + e.column);
        EXPECT_EQ(got.code, e.code) << c.name << " at +" << e.row << ",+" << e.column;
        EXPECT_EQ(got.patternbase, e.pattern) << c.name << " at +" << e.row << ",+" << e.column;
        EXPECT_EQ(got.layer, e.layer) << c.name << " at +" << e.row << ",+" << e.column;
    }
}

// A picture 280 pixels wide spans 280 / 40 = 7 cells. The pattern number is 7 * row + column, so
// the second row runs from 7 to 13. In the top row only columns 1 and 2 belong to the object, and
// the rest become code 15.
std::vector<Expect> row37() {
    std::vector<Expect> v = {{0, 0, 15, 0, 101}, {0, 1, 37, 1, 101}, {0, 2, 37, 2, 101}};
    for (int t = 3; t <= 6; ++t) v.push_back({0, t, 15, 0, 101});
    for (int t = 0; t <= 6; ++t) v.push_back({1, t, 37, 7 + t, 101});
    return v;
}

// The 240-pixel picture covers 6 columns and 3 rows, numbered row by row: row 2, column 5 has
// pattern 6 * 2 + 5 = 17.
std::vector<Expect> block40() {
    std::vector<Expect> v;
    for (int t = 0; t <= 5; ++t)
        for (int r = 0; r < 3; ++r) v.push_back({r, t, 40, 6 * r + t, 101});
    return v;
}

// Expected cells with code 16 mark where an object must end. Chip 29 at 120 pixels fills three
// cells and leaves the fourth. Chip 31 takes its length from picture 29, so 80 pixels there give
// two cells although its own picture is 40 wide. Dragging the exit changes only the layer of its
// first cell, from 101 to 102.
INSTANTIATE_TEST_SUITE_P(
    Objects, StampTable,
    ::testing::Values(
        StampCase{"exit pressed", 63, false, {}, {{0, 0, 63, 0, 101}, {1, 0, 15, 0, 100}, {2, 0, 11, 0, 100}}},
        StampCase{"exit dragged", 63, true, {}, {{0, 0, 63, 0, 102}, {1, 0, 15, 0, 100}, {2, 0, 11, 0, 100}}},
        StampCase{"animated 3x3", 68, false, {},
                  {{0, 0, 68, 0, 101}, {0, 1, 11, 0, 100}, {0, 2, 11, 0, 100}, {1, 0, 11, 0, 100},
                   {1, 1, 11, 0, 100}, {2, 2, 11, 0, 100}}},
        StampCase{"pusher", 66, false, {}, {{0, 0, 66, 0, 101}, {1, 0, 11, 0, 100}, {2, 0, 11, 0, 100}}},
        StampCase{"phased pair", 64, false, {}, {{0, 0, 64, 0, 100}, {1, 0, 65, 0, 100}}},
        StampCase{"port on top", 51, false, {}, {{0, 0, 51, 0, 102}}},
        StampCase{"layer-102 plain", 33, false, {}, {{0, 0, 33, 0, 102}}},
        StampCase{"wide 37", 37, false, {{37, 280}}, row37()},
        StampCase{"narrow 37 alone", 37, false, {{37, 120}}, {{0, 0, 37, 0, 100}, {0, 1, 16, 0, 100}, {1, 0, 16, 0, 100}}},
        StampCase{"chip 29 over three", 29, false, {{29, 120}},
                  {{0, 0, 29, 0, 102}, {0, 1, 29, 1, 102}, {0, 2, 29, 2, 102}, {0, 3, 16, 0, 100}}},
        StampCase{"chip 31 follows image 29", 31, false, {{29, 80}, {31, 40}},
                  {{0, 0, 31, 0, 102}, {1, 0, 31, 1, 102}, {2, 0, 16, 0, 100}}},
        StampCase{"narrow 30 still pairs", 30, false, {{30, 80}}, {{0, 0, 30, 0, 100}, {0, 1, 30, 1, 100}}},
        StampCase{"big 40", 40, false, {{40, 240}}, block40()}));

TEST_F(EditorTest, StampAtTheGridEdgeKeepsTheInsidePart) {
    widths[40] = 240;
    doc.begin();
    // The object would cover rows 99 to 101 and columns 97 to 102, so its last row and its last
    // two columns fall past index 100.
    stamp(doc, 99, 97, 40, false, widths);
    doc.commit();
    EXPECT_EQ(cell(99, 97).code, 40);
    EXPECT_EQ(cell(100, 100).code, 40);
    // This cell is one row down and three columns right of the stamped one, so its pattern is 6 *
    // 1 + 3 = 9. Clipping must not renumber the part that remains.
    EXPECT_EQ(cell(100, 100).patternbase, 9);

    // Above and left of the level (a small level in the view): only the inside part, and never
    // the border ring of row and column 0.
    doc.begin();
    // The 3 x 3 object covers rows and columns -1 to 1, so only its lower right cell, with code
    // 11, lies inside.
    stamp(doc, -1, -1, 68, false, widths);
    doc.commit();
    EXPECT_EQ(cell(1, 1).code, 11);
    EXPECT_EQ(doc.current()->cells[0][0].code, 16);
    EXPECT_EQ(doc.current()->cells[0][1].code, 16);
}

TEST_F(EditorTest, NothingIsLaidWithoutAPictureOrAStartedCanvas) {
    // Codes 0 to 59 remain. Without a picture the cell below must stay unchanged too, although a
    // full exit would put code 15 there.
    widths.resize(60); // the set has no picture for code 63
    stamp(doc, 5, 5, 63, false, widths);
    EXPECT_EQ(cell(5, 5).code, 16);
    EXPECT_EQ(cell(6, 5).code, 16);

    doc.canvasrunning = false;
    // The cursor already stands at the press position, so the stopped canvas is the reason that
    // nothing is painted.
    doc.cursorx = 100;
    doc.cursory = 100;
    mousepress(doc, MouseButton::Left, 100, 100, widths);
    mouserelease(doc);
    EXPECT_EQ(cell(4, 4).code, 16);

    // A right press on the running canvas paints nothing either.
    doc.canvasrunning = true;
    mousepress(doc, MouseButton::Right, 100, 100, widths);
    mousemove(doc, 140, 100, widths);
    mouserelease(doc);
    EXPECT_EQ(cell(4, 4).code, 16);
    EXPECT_EQ(cell(4, 5).code, 16);
    // The same spot as the right-button move above, now with the left button: it paints, so the
    // checks before it did not hold merely because the position was wrong. Pixel x 140 is one
    // 40-pixel cell right of 100, hence column 5.
    mousepress(doc, MouseButton::Left, 140, 100, widths);
    EXPECT_EQ(cell(4, 5).code, 12);
}

} // namespace
