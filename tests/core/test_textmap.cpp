// Text maps: parsing, the legend, printing a grid, and the errors of a bad map.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/cells.h"
#include "game/core/textmap.h"

namespace {

// Most tests here send map text through this helper and compare the resulting record, while the
// error tests go through errorof, which turns the exception it lets out into a message. The record
// is created on the heap for each call, so no state passes from one test to the next. A caller
// that passes a legend gets it back changed by the map's own legend lines and can then use it to
// look up characters.
std::unique_ptr<LevelRecord> parse(const std::string& text, TextLegend* legend = nullptr) {
    auto record = std::make_unique<LevelRecord>();
    parsetextmap(text, *record, legend);
    return record;
}

// An accepted map gives an empty string. Callers search the result for a non-empty fragment, so a
// map that should fail but parses makes their check fail too. Exceptions that are not a
// runtime_error pass through and fail the test.
std::string errorof(const std::string& text) {
    try {
        parse(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(TextMap, HeaderRowsAndStart) {
    // The first line ends in CR LF and the last one is blank: the name must come out without the
    // CR, and the blank line must not count as a third row.
    auto r = parse("name: First steps\r\n"
                   "graphics: forest.dxg\n"
                   "needed: 7\n"
                   "map:\n"
                   ".:*#\n"
                   "S@Z=\n"
                   "\n");
    EXPECT_EQ(r->levelname, "First steps");
    EXPECT_EQ(r->graphicsfile, "forest.dxg");
    EXPECT_EQ(r->needed, 7);
    EXPECT_EQ(r->width, 4);
    EXPECT_EQ(r->height, 2);
    // The start is the centre of the '@' cell in pixels. Cells are 40 wide and counted from 1, so
    // column 2 covers 80 to 119 and its centre is 100; the same holds for row 2.
    EXPECT_EQ(r->startx, 2 * 40 + 20);
    EXPECT_EQ(r->starty, 2 * 40 + 20);
    // The '@' leaves code 15 in its cell, the same as '.', so the grid itself does not show where
    // the player starts.
    const int32_t codes[2][4] = {{15, 16, 12, 32}, {38, 15, 39, 28}};
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 4; ++col) {
            EXPECT_EQ(r->cells[row][col].code, codes[row - 1][col - 1]) << row << "," << col;
            EXPECT_EQ(r->cells[row][col].layer, 100);
            EXPECT_EQ(r->cells[row][col].patternbase, 0);
        }
}

TEST(TextMap, Defaults) {
    auto r = parse("map:\n@\n");
    EXPECT_EQ(r->graphicsfile, "computer.dxg");
    EXPECT_EQ(r->needed, 0);
    EXPECT_EQ(r->levelname, "");
    EXPECT_EQ(r->width, 1);
    EXPECT_EQ(r->height, 1);
}

TEST(TextMap, EveryDefaultCharacter) {
    const std::string chars = ".:;,*+oOBbD#=ETt>v<^ldurSZX{}123456_78x";
    const int32_t codes[] = {15, 16, 17, 18, 12, 13, 14, 20, 21, 22, 19, 32, 28,
                             63, 53, 54, 49, 50, 51, 52, 23, 24, 25, 26, 38, 39,
                             65, 66, 67, 1,  2,  3,  4,  5,  6,  11, 7,  8,  55};
    ASSERT_EQ(chars.size(), std::size(codes));
    auto r = parse("map:\n@" + chars + "\n");
    // Columns count from 1 and '@' takes the first, so character k is in column k + 2.
    for (size_t k = 0; k < chars.size(); ++k)
        EXPECT_EQ(r->cells[1][k + 2].code, codes[k]) << "character " << chars[k];
}

TEST(TextMap, LegendLinesOverrideAndExtend) {
    TextLegend legend;
    auto r = parse("legend: W = 34\n"
                   "legend: B = 29/102/1\n"
                   "legend: % = 68/101\n"
                   "map:\n"
                   "@WB%\n",
                   &legend);
    // W and % are new characters, while B replaces a default that stood for 21. Layer and pattern
    // base may be left out.
    EXPECT_EQ(r->cells[1][2].code, 34);
    EXPECT_EQ(r->cells[1][3].code, 29);
    EXPECT_EQ(r->cells[1][3].layer, 102);
    EXPECT_EQ(r->cells[1][3].patternbase, 1);
    EXPECT_EQ(r->cells[1][4].code, 68);
    EXPECT_EQ(r->cells[1][4].layer, 101);
    // The map's legend prints back the same characters; 21 lost its 'B' and has no character.
    tcell block;
    block.code = 21;
    EXPECT_EQ(legend.symbol(block), '?');
    EXPECT_EQ(legend.symbol(r->cells[1][3]), 'B');
}

TEST(TextMap, PrintsRingAndSpecialCodes) {
    auto r = parse("map:\n@..\n...\n");
    // A ring as the loader writes it, and codes that only appear in play.
    const int32_t ring[4][5] = {{1, 3, 3, 3, 2}, {4, 0, 0, 0, 4}, {4, 0, 0, 0, 4}, {5, 3, 3, 3, 6}};
    // Zeros in the table mean "leave the parsed cell alone"; only the border around the 3 by 2 map
    // is written here.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            if (ring[row][col] != 0) r->cells[row][col].code = ring[row][col];
    r->cells[1][1].code = 11;
    r->cells[1][2].code = 73;
    r->cells[1][3].code = 55;
    r->cells[2][1].code = 7;
    r->cells[2][2].code = 9; // a picture, never a cell code
    r->cells[2][3].code = 400;
    TextLegend legend;
    const auto rows = printgrid(*r, legend);
    // The printout includes the border, so two map rows give four lines of five characters.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "13332");
    EXPECT_EQ(rows[1], "4_~x4");
    EXPECT_EQ(rows[2], "47??4");
    EXPECT_EQ(rows[3], "53336");
    // Code 73 prints as '~' and is not reported, although '~' is refused when a map is read. Only
    // the two cells printed as '?' are listed, from left to right.
    const auto unknown = unknowncells(*r, legend);
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].column, 2);
    EXPECT_EQ(unknown[0].row, 2);
    EXPECT_EQ(unknown[0].code, 9);
    EXPECT_EQ(unknown[1].code, 400);
}

TEST(TextMap, Errors) {
    // Each text breaks one rule, and line numbers in messages count from 1 over the whole text,
    // headers included. The '@' plus 99 dots makes a row of 100, one more than the widest allowed.
    const struct {
        std::string text;
        const char* expected; // part of the message
    } cases[] = {
        {"name: x\n", "no \"map:\""},
        {"map:\n", "no rows"},
        {"map:\n...\n", "no start"},
        {"map:\n@@\n", "second start"},
        {"map:\n@.\n.\n", "line 3: row is 1 characters wide"},
        {"map:\n@Q\n", "'Q' in column 2 is not in the legend"},
        {"map:\n@~\n", "'~'"},
        {"needed: -1\nmap:\n@\n", "line 1: needed"},
        {"needed: 3x\nmap:\n@\n", "needed"},
        {"size: 3\nmap:\n@\n", "unknown header \"size\""},
        {"just text\nmap:\n@\n", "line 1: expected"},
        {"legend: Q = 1001\nmap:\n@Q\n", "outside 0..1000"},
        {"legend: Q = 20/99\nmap:\n@Q\n", "layer 99"},
        {"legend: Q = 20/100/-1\nmap:\n@Q\n", "pattern base"},
        {"legend: Q 20\nmap:\n@Q\n", "C = CODE"},
        {"legend: Q = 20/100/0/4\nmap:\n@Q\n", "C = CODE"},
        {"legend: @ = 20\nmap:\n@\n", "'@' cannot"},
        {"map: x\n@\n", "on the line after"},
        {"map:\n@" + std::string(99, '.') + "\n", "100 columns wide"},
        {"name: " + std::string(256, 'n') + "\nmap:\n@\n", "longer than 255"},
    };
    for (const auto& c : cases) {
        const std::string message = errorof(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos)
            << "map:\n"
            << c.text << "\nmessage: " << message;
        // Whatever the fault, the message must also say that it concerns a text map.
        EXPECT_NE(message.find("text map"), std::string::npos) << message;
    }
}

TEST(TextMap, TooManyRows) {
    std::string text = "map:\n@\n";
    // With the '@' row these make 100 rows, the first height that is refused.
    for (int k = 0; k < 99; ++k)
        text += ".\n";
    EXPECT_NE(errorof(text).find("100 rows"), std::string::npos);
}

TEST(TextMap, FilesThatCannotBeReadSayWhy) {
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/nonexistent/dir/level.txt", "No such file or directory"},
        {std::filesystem::temp_directory_path().string(), "it is a directory"},
    };
    for (const auto& c : cases) {
        auto record = std::make_unique<LevelRecord>();
        try {
            loadtextmap(c.path, *record);
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the path.
            EXPECT_EQ(message.rfind(c.path + ": cannot open the text map", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST(TextMap, BytesThatCannotBeShownAreEscaped) {
    // The zero byte is added as a char because a string built from a literal would end there. It
    // must come back as the four visible characters \x00: errorof copies a C string, and a raw
    // zero would cut the message short.
    const std::string message = errorof(std::string("s\x01z") + '\0' + "e: 3\nmap:\n@\n");
    EXPECT_NE(message.find("unknown header \"s\\x01z\\x00e\""), std::string::npos) << message;
}

} // namespace
