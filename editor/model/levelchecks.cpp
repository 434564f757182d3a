// The checks before saving.
#include "editor/model/levelchecks.h"

#include "editor/model/document.h"
#include "editor/model/startcell.h"
#include "editor/model/tilenames.h"

namespace {
// Scans a level's playing area and collects readable complaints instead of stopping at the first:
// no exit, too few infotrons, or a start cell that is outside or unsuitable. documentproblems runs
// the same checks on each level in turn and joins the lines. The levels themselves are only read.
constexpr int kInfotron = 12;
constexpr int kInfotronMover = 39; // bursts into infotrons: its cell and the eight around it
constexpr int kExit = 63;

// What the player may start on: empty, enterable, circuits and the pickups (12 to 19).
bool standable(int code) {
    return code >= 12 && code <= 19;
}
} // namespace

std::vector<std::string> levelproblems(const LevelRecord& level, int k) {
    std::vector<std::string> out;
    const std::string name = "Level " + std::to_string(k) + " \"" + level.levelname + "\": ";
    int exits = 0;
    long long infotrons = 0;
    // Only cells within width and height count, since the grid can still hold old tiles beyond
    // them after a level was made smaller.
    for (int r = 1; r <= level.height; ++r)
        for (int c = 1; c <= level.width; ++c) {
            const int code = level.cells[static_cast<size_t>(r)][static_cast<size_t>(c)].code;
            if (code == kExit) ++exits;
            if (code == kInfotron) infotrons += 1;
            if (code == kInfotronMover) infotrons += 9; // at most: the game may blow fewer
        }
    if (exits == 0) out.push_back(name + "no " + tilename(kExit));
    // The total is an upper bound: two tiles of code 12 and one of code 39 give 2 + 9 = 11, so a
    // needed value of 11 passes and 12 is reported.
    if (level.needed > infotrons)
        out.push_back(name + "needs " + std::to_string(level.needed) +
                      " infotrons but holds at most " + std::to_string(infotrons));
    const CellPos start = startcell(level);
    const std::string at = "the start cell (column " + std::to_string(start.column) + ", row " +
                           std::to_string(start.row) + ")";
    // This test must come before the cell is read, because the start position is used as an index
    // into the grid.
    if (!startinside(level)) {
        out.push_back(name + at + " is outside the level");
    } else {
        const int code =
            level.cells[static_cast<size_t>(start.row)][static_cast<size_t>(start.column)].code;
        if (!standable(code))
            out.push_back(name + at + " holds the tile \"" + tilename(code) +
                          "\", which the player cannot stand on");
    }
    return out;
}

std::vector<std::string> documentproblems(const LevelsDocument& doc) {
    std::vector<std::string> out;
    for (int k = 1; k <= doc.levelcount(); ++k)
        for (std::string& line : levelproblems(doc.record(k), k))
            out.push_back(std::move(line));
    return out;
}
