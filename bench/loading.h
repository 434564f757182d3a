// Loading figures: a level of the largest size and one of the common size, a graphics set, and
// the game's start-up to its first drawn frame.
#pragma once

#include <string>

struct LevelLoadFigures {
    double total99 = 0, read99 = 0; // microseconds: loadlevel, and readlevel alone (the file)
    double total40 = 0, read40 = 0;
};

// Writes a levels file with a 99 x 99 and a 40 x 40 level on "computer.dxg" into a scratch
// directory beside a link to the data directory's set, and times loading each level `runs` times.
LevelLoadFigures timelevelloads(const std::string& datadir, int runs);

// Median microseconds of loading the named graphics set from the data directory.
double timegraphicsload(const std::string& datadir, const std::string& set, int runs);

// Median microseconds from creating the headless game to the end of its first drawn frame.
double timestartup(const std::string& datadir, int runs);
