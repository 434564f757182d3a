// Text maps: a level written as one character per cell, and a play field printed the same way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/levelrecord.h"

struct LegendEntry {
    bool defined = false;
    int32_t code = 0;
    int32_t layer = 100;
    int32_t patternbase = 0;
    bool custom = false; // set by a "legend:" line rather than the default legend
};

// Character <-> cell code translation: the default legend plus a map's own "legend:" lines.
class TextLegend {
  public:
    TextLegend(); // the default legend

    // Maps character c to a cell; replaces a default meaning of c.
    void define(char c, int32_t code, int32_t layer = 100, int32_t patternbase = 0);
    // The cell a map character stands for; nullptr when c has no meaning.
    const LegendEntry* find(char c) const;
    // The character that prints a cell: a custom entry for its code first (one matching its layer
    // and pattern base preferred), then the default character; '?' when there is none.
    char symbol(const tcell& cell) const;

  private:
    std::array<LegendEntry, 128> entries_{};
    std::array<char, 128> defaultchar_{}; // code -> default printing character, 0 when none
};

constexpr char kStartChar = '@';
constexpr char kUnknownChar = '?';

// Whether a map must mark the player's start; a block of cells copied in the editor need not.
enum class StartMark { Required, Optional };

// Reads a text map into `out` (cells outside rows and columns 1..size are left as they are:
// the loader clears what it uses). `source` names the text in error messages. Fills `legend`
// with the map's legend when given. Throws std::runtime_error naming the source, line and problem.
// A map without its optional start leaves startx and starty 0.
void parsetextmap(std::string_view text, LevelRecord& out, TextLegend* legend = nullptr,
                  std::string_view source = "text map", StartMark start = StartMark::Required);
// Reads a text map file; throws std::runtime_error naming the file and the problem.
void loadtextmap(const std::string& path, LevelRecord& out, TextLegend* legend = nullptr);

// Rows 0..height+1 of the grid, each with columns 0..width+1, one character per cell.
std::vector<std::string> printgrid(const LevelRecord& level, const TextLegend& legend);

struct UnknownCell {
    int32_t column = 0, row = 0, code = 0;
};
// The cells of rows and columns 0..size+1 that print as '?', in reading order.
std::vector<UnknownCell> unknowncells(const LevelRecord& level, const TextLegend& legend);
