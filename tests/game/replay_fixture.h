// A levels file whose first level is won by walking right: for the tests that record and watch
// real runs.
#pragma once

#include <string>

#include "shared/levelsfile.h"

namespace testreplay {

// Level 1: 6 x 3 empty cells, the start at column 1 of row 2, the exit above column 4 of row 2:
// three steps right win it. Level 2: the same with the exit one column further.
inline void writewalklevels(const std::string& path) {
    LevelsFile f;
    for (int k = 1; k <= 2; ++k) {
        LevelRecord r;
        r.graphicsfile = "forest.dxg";
        r.levelname = "Walk " + std::to_string(k);
        r.width = 6;
        r.height = 3;
        r.startx = 60;
        r.starty = 100;
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 6; ++col) {
                r.cells[size_t(row)][size_t(col)].code = 15;
                r.cells[size_t(row)][size_t(col)].layer = 100;
            }
        r.cells[1][size_t(3 + k)].code = 63;
        f.levels.push_back(std::move(r));
    }
    writelevelsfile(path, f);
}

} // namespace testreplay
