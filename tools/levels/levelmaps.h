// The level compiler's work: text maps into a levels file, and a level back into a text map.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/levelrecord.h"
#include "shared/levelsfile.h"

constexpr const char* kLevelsAuthor = "Quillnest team";
// The sizes the editor gives a level; the compiler keeps to them so every shipped level opens there.
constexpr int kEditorMinSide = 6;
constexpr int kEditorMaxSide = 70;

// Throws std::runtime_error naming `source` when the level's width or height is not an even
// number from 6 to 70.
void checkeditorsize(const LevelRecord& level, std::string_view source);

// Reads the text maps, in the order given, into one levels file by kLevelsAuthor. Throws
// std::runtime_error naming the file (and the line, for a map that cannot be read).
LevelsFile compilemaps(const std::vector<std::string>& paths);

// A level written back as a text map: the default legend, plus "legend:" lines for every other
// combination of code, layer and pattern base the level uses. What a text map cannot hold is
// reported in `warnings` (a start cell that is not empty, line breaks in the name). Throws
// std::runtime_error when the start position is not a cell centre inside the level or the level
// uses more distinct cells than there are characters to print them.
std::string printlevel(const LevelRecord& level, std::vector<std::string>& warnings);
