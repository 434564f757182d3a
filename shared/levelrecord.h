// The level record of a levels file as held in memory: the play-field grid and its header fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kGridSize = 101;     // rows and columns 0..100: the level proper plus its border ring
constexpr int kMaxLevelSide = 99;  // widest and tallest level the grid holds
constexpr int kMaxLevels = 1000;   // the offsets table of a levels file
constexpr int kCellPixels = 40;

struct tcell {
    int32_t code = 0;
    int32_t spare = 0;       // carried from the file, unused
    int32_t layer = 0;       // drawing pass: 100, 101 or 102
    int32_t patternbase = 0; // added to the animation frame to pick the pattern
    double phase = 0;        // animation phase in frames; also a per-cell timer
    int32_t offsetx = 0;     // image drawn this many pixels left of the cell
    int32_t offsety = 0;     // and this many above
};

// Fields of one level as stored in a levels file; cells are [row][column], the level proper in
// rows 1..height and columns 1..width.
struct LevelRecord {
    std::string graphicsfile;
    std::string levelname;
    int32_t startx = 0; // pixels of the start cell's centre: column * 40 + 20
    int32_t starty = 0;
    int32_t reserved = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::array<std::array<tcell, kGridSize>, kGridSize> cells{};
    int32_t needed = 0; // 0: all infotrons of the level
};

// The directory of a levels file.
struct Tlevels {
    int32_t reserved = 0;
    std::string author;
    int32_t levelcount = 0;
    std::array<int32_t, kMaxLevels + 1> offsets{}; // 1-based
};
