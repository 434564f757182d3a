// The tools beside the brush on small levels written as text maps: what each lays, that it
// stays inside the level, and that it is one undo step back to the exact bytes.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/model/document.h"
#include "editor/model/tools.h"
#include "game/core/textmap.h"
#include "shared/levelsfile.h"

namespace {

// Each tool runs on a small level written as text, and the result is read back as text and
// compared with a second map. The fixture's load builds the document, rows turns the current level
// into a map again, and outsideuntouched looks for changes beyond the level's borders. The table
// then undoes the expected number of steps and compares the encoded bytes with those taken before
// the tool ran. The tests after the table cover calls that change nothing, the words a pasted cell
// keeps and which codes count as tiles of one cell.
constexpr tcell kWall{32, 0, 100, 0};
constexpr tcell kBlock{21, 0, 100, 0};
constexpr tcell kCircuit{16, 0, 100, 0};
constexpr int32_t kOutside = 7; // what every cell outside the level holds before a tool runs

// A plain struct without a GoogleTest base, so that both the parameterized table and the single
// tests can inherit it.
struct ToolFixture {
    LevelsDocument doc;

    void load(const std::string& rows) {
        LevelsFile file;
        file.levels.emplace_back();
        // The whole grid is marked before the map is parsed, and the map then replaces only the
        // cells of the level. In the other order the marks would cover the level itself.
        for (auto& row : file.levels.back().cells)
            for (tcell& cell : row)
                cell = {kOutside, 3, 100, 0};
        parsetextmap("map:\n" + rows, file.levels.back());
        doc.replacecontent(std::move(file));
        reseteditor(doc);
        // The tools work on the current level, so level 1 is selected once the new content is in
        // place and the editor is reset.
        doc.currentlevel = 1;
    }

    // Rows 1..height of the current level in the default legend.
    std::string rows() const {
        // Only what the legend can express appears here. Spare words and pattern numbers are left
        // to the byte comparison.
        const TextLegend legend;
        const LevelRecord& level = *doc.current();
        std::string text;
        for (int r = 1; r <= level.height; ++r) {
            for (int c = 1; c <= level.width; ++c)
                text += legend.symbol(level.cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            text += '\n';
        }
        return text;
    }

    // Goes through the entire grid, row and column 0 included, so a write just before the first
    // cell is found as well as one past the last.
    bool outsideuntouched() const {
        const LevelRecord& level = *doc.current();
        for (int r = 0; r < kGridSize; ++r)
            for (int c = 0; c < kGridSize; ++c) {
                const bool inside = r >= 1 && r <= level.height && c >= 1 && c <= level.width;
                if (!inside &&
                    level.cells[static_cast<size_t>(r)][static_cast<size_t>(c)].code != kOutside)
                    return false;
            }
        return true;
    }
};

struct ToolCase {
    const char* name;
    const char* before; // '@' reads as an empty cell
    std::function<void(LevelsDocument&)> apply;
    const char* after;
    // Cutting and pasting are separate steps, so a row can expect more than one.
    int steps; // undo steps the operation makes
};

class ToolTable : public ToolFixture, public ::testing::TestWithParam<ToolCase> {};

TEST_P(ToolTable, LaysTheCellsAsOneStepEach) {
    const ToolCase& c = GetParam();
    load(c.before);
    // Taken after load and before the tool, as the state that the undos must reach again.
    const std::vector<uint8_t> original = encodelevelsfile(doc.content());

    c.apply(doc);
    EXPECT_EQ(rows(), c.after);
    EXPECT_TRUE(outsideuntouched());
    EXPECT_FALSE(doc.saved());

    // Too few steps stop the test at the ASSERT, and too many show in the canundo check after the
    // loop.
    for (int step = 0; step < c.steps; ++step) {
        ASSERT_TRUE(doc.canundo()) << "step " << step;
        doc.undo();
    }
    EXPECT_FALSE(doc.canundo());
    EXPECT_TRUE(doc.saved());
    // Catches differences that the text map cannot show, such as a changed word in a cell with the
    // same symbol.
    EXPECT_EQ(encodelevelsfile(doc.content()), original);
}

const char* const kOpen = "@.....\n"
                          "......\n"
                          "......\n"
                          "......\n";
// The empty area at the upper left is closed by walls. It touches the single empty cell at row 3,
// column 4 only across a corner, which tells a fill over four neighbours from one over eight.
const char* const kRooms = "@..#::\n"
                           "...#::\n"
                           "###.::\n"
                           "::::::\n";
// The block in rows 2 to 3 and columns 2 to 3 holds four different tiles, so a copy that swapped
// or mirrored rows and columns would show.
const char* const kThings = "@.....\n"
                            ".:B...\n"
                            ".*#...\n"
                            "......\n";

// Positions are given as row, column and count from 1. In the expected maps the '@' of the first
// cell has become an ordinary empty cell.
INSTANTIATE_TEST_SUITE_P(
    Tools, ToolTable,
    ::testing::Values(ToolCase{"rectangle dragged up and left", kOpen,
                               [](LevelsDocument& d) {
                                   // The corners come in reverse order, and spanning sorts them
                                   // into rows 2 to 3 and columns 2 to 5.
                                   fillrectangle(d, spanning({3, 5}, {2, 2}), kWall);
                               },
                               "......\n"
                               ".####.\n"
                               ".####.\n"
                               "......\n",
                               1},
                      ToolCase{"outline of the whole level", kOpen,
                               [](LevelsDocument& d) {
                                   outlinerectangle(d, spanning({1, 1}, {4, 6}), kWall);
                               },
                               "######\n"
                               "#....#\n"
                               "#....#\n"
                               "######\n",
                               1},
                      ToolCase{"outline reaching over the ring keeps to the level", kOpen,
                               [](LevelsDocument& d) {
                                   // The top and left sides lie on row 0 and column 0, outside the
                                   // level, so only row 3 and column 4 are drawn. The outline is
                                   // not moved inward to the level's edge.
                                   outlinerectangle(d, spanning({0, 0}, {3, 4}), kWall);
                               },
                               "...#..\n"
                               "...#..\n"
                               "####..\n"
                               "......\n",
                               1},
                      ToolCase{"rectangle larger than the level", kOpen,
                               [](LevelsDocument& d) {
                                   // The rectangle runs from -3 to 9 both ways and is cut down to
                                   // rows 1 to 4 and columns 1 to 6.
                                   fillrectangle(d, spanning({-3, -3}, {9, 9}), kWall);
                               },
                               "######\n"
                               "######\n"
                               "######\n"
                               "######\n",
                               1},
                      ToolCase{"fill of a region against the ring, not across a corner", kRooms,
                               [](LevelsDocument& d) {
                                   // Six cells change. The fill stops at the walls and at the ring
                                   // outside, whose code differs from an empty cell's.
                                   floodfill(d, {1, 1}, kBlock);
                               },
                               "BBB#::\n"
                               "BBB#::\n"
                               "###.::\n"
                               "::::::\n",
                               1},
                      ToolCase{"fill of a single cell", kRooms,
                               [](LevelsDocument& d) {
                                   floodfill(d, {3, 4}, kBlock);
                               },
                               "...#::\n"
                               "...#::\n"
                               "###B::\n"
                               "::::::\n",
                               1},
                      ToolCase{"fill of the whole level", kOpen,
                               [](LevelsDocument& d) {
                                   // The fill starts in the last corner and reaches every cell,
                                   // the start cell of the level included.
                                   floodfill(d, {4, 6}, kCircuit);
                               },
                               "::::::\n"
                               "::::::\n"
                               "::::::\n"
                               "::::::\n",
                               1},
                      ToolCase{"delete empties the block", kThings,
                               [](LevelsDocument& d) {
                                   emptyblock(d, spanning({2, 2}, {3, 3}));
                               },
                               "......\n"
                               "......\n"
                               "......\n"
                               "......\n",
                               1},
                      ToolCase{"cut and paste at an offset", kThings,
                               [](LevelsDocument& d) {
                                   // The cut empties the source as one step and the paste is
                                   // another. The block's upper left cell lands at row 2, column
                                   // 4.
                                   const CellBlock block = cutblock(d, spanning({2, 2}, {3, 3}));
                                   pasteblock(d, block, {2, 4});
                               },
                               "......\n"
                               "...:B.\n"
                               "...*#.\n"
                               "......\n",
                               2},
                      ToolCase{"paste clipped at the far and the near edge", kThings,
                               [](LevelsDocument& d) {
                                   // Copying makes no step, so the two pastes account for both. At
                                   // (4, 6) only the block's first cell fits. At (0, 0) its first
                                   // row and column fall on the ring, so only the '#' from its
                                   // lower right reaches (1, 1).
                                   const CellBlock block = copyblock(d, spanning({2, 2}, {3, 3}));
                                   pasteblock(d, block, {4, 6});
                                   pasteblock(d, block, {0, 0});
                               },
                               "#.....\n"
                               ".:B...\n"
                               ".*#...\n"
                               ".....:\n",
                               2}),
    [](const auto& info) {
        // GoogleTest takes no spaces or punctuation in parameter names, so they become
        // underscores. The names must still differ after that. The cast is needed because isalnum
        // is undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

class ToolTest : public ToolFixture, public ::testing::Test {};

TEST_F(ToolTest, AToolThatChangesNothingMakesNoStep) {
    load(kRooms);
    // The region at (1, 1) already holds code 15, so filling it with the same tile changes nothing
    // and reports false.
    EXPECT_FALSE(floodfill(doc, {1, 1}, tcell{15, 0, 100, 0}));
    // Column 4 is already wall in both rows, so the rectangle makes no change.
    EXPECT_FALSE(fillrectangle(doc, spanning({1, 4}, {2, 4}), kWall));
    EXPECT_FALSE(floodfill(doc, {5, 1}, kWall)); // below the level
    EXPECT_FALSE(doc.canundo());
    EXPECT_TRUE(doc.saved());
}

TEST_F(ToolTest, PastedCellsKeepEveryWord) {
    load(kThings);
    // The four words all differ, so a paste that dropped or exchanged one would fail a check
    // below.
    tcell odd{34, 77, 102, 5};
    doc.begin();
    // The arguments are level, row and column. A direct setcell needs its own begin and commit,
    // unlike the tools, which make their steps themselves.
    doc.setcell(1, 2, 2, odd);
    doc.commit();
    const CellBlock block = copyblock(doc, spanning({2, 2}, {2, 3}));
    pasteblock(doc, block, {4, 1});
    const tcell& got = doc.current()->cells[4][1];
    EXPECT_EQ(got.code, odd.code);
    EXPECT_EQ(got.spare, odd.spare);
    EXPECT_EQ(got.layer, odd.layer);
    EXPECT_EQ(got.patternbase, odd.patternbase);

    // A rectangle's tile takes code, layer and pattern and leaves the spare word as it was.
    fillrectangle(doc, spanning({4, 1}, {4, 1}), kWall);
    EXPECT_EQ(doc.current()->cells[4][1].code, kWall.code);
    EXPECT_EQ(doc.current()->cells[4][1].spare, odd.spare);
}

TEST(OneCellTile, OnlyObjectsOfOneCellAreTiles) {
    struct Case {
        int code;
        int width; // of the code's own image
        int layer; // 0: not a tile
    };
    // Some codes are refused even with a picture of one cell, such as 63, 64, 68 and 30. Others
    // depend on the width: 36, 40 and 29 are tiles at 40 pixels but not at 280, 240 and 80. A
    // width of 0 also gives no tile.
    const Case cases[] = {
        {12, 40, 100}, {32, 40, 100}, {49, 40, 102}, {33, 40, 102}, {63, 40, 0},
        {64, 40, 0},   {68, 40, 0},   {30, 40, 0},   {36, 280, 0},  {36, 40, 100},
        {40, 240, 0},  {40, 40, 100}, {29, 80, 0},   {29, 40, 102}, {20, 0, 0},
    };
    for (const Case& c : cases) {
        // All other pictures stay at 40 pixels, so the result can depend only on the code and its
        // own width.
        std::vector<int> widths(73, 40);
        widths[static_cast<size_t>(c.code)] = c.width;
        const std::optional<tcell> tile = onecelltile(c.code, widths);
        // Stops the test at a mismatch, so the tile is read below only where one was expected.
        ASSERT_EQ(tile.has_value(), c.layer != 0) << "code " << c.code << " width " << c.width;
        if (tile) {
            EXPECT_EQ(tile->code, c.code);
            EXPECT_EQ(tile->layer, c.layer) << "code " << c.code;
            EXPECT_EQ(tile->patternbase, 0);
        }
    }
    // The 73 widths serve codes 0 to 72, so code 80 must be refused without reading past the
    // vector.
    EXPECT_FALSE(onecelltile(80, std::vector<int>(73, 40))); // past the set's pictures
}

} // namespace
