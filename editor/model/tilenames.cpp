// Tile names by cell code.
#include "editor/model/tilenames.h"

#include <array>

namespace {

// One row of the table. The name points at a string literal, so it stays valid for the whole run
// and needs no freeing.
struct Named {
    int code;
    const char* name;
};

// The search is linear, so the rows need no particular order and gaps such as 27 or 42 to 48 are
// allowed. The array's size follows from its rows; a new name needs no count changed. Should a
// code be listed twice, the first row would win.
constexpr std::array kNames{
    Named{11, "occupied cell"},
    Named{12, "infotron"},
    Named{13, "extra life"},
    Named{14, "enterable cell"},
    Named{15, "empty cell"},
    Named{16, "circuit"},
    Named{17, "circuit (second kind)"},
    Named{18, "circuit (third kind)"},
    Named{19, "bomb"},
    Named{20, "ball"},
    Named{21, "block (pushable, explosive)"},
    Named{22, "falling block (explosive)"},
    Named{23, "one-way left"},
    Named{24, "one-way down"},
    Named{25, "one-way up"},
    Named{26, "one-way right"},
    Named{28, "chip"},
    Named{29, "wide chip"},
    Named{30, "wall picture, 7 x 2"},
    Named{31, "tall chip"},
    Named{32, "wall"},
    Named{33, "picture over the player"},
    Named{34, "wall (second kind)"},
    Named{35, "wall (third kind)"},
    Named{36, "wall (fourth kind)"},
    Named{37, "wall picture, 7 x 2 (second kind)"},
    Named{38, "rotating creature"},
    Named{39, "creature that bursts into infotrons"},
    Named{40, "wall picture, 6 x 3"},
    Named{41, "wall (fifth kind)"},
    Named{49, "port right"},
    Named{50, "port down"},
    Named{51, "port left"},
    Named{52, "port up"},
    Named{53, "terminal"},
    Named{54, "terminal, used from above"},
    Named{55, "used terminal"},
    Named{56, "wall (sixth kind)"},
    Named{63, "exit"},
    Named{64, "tile 64 over a phased cell"},
    Named{65, "phased cell"},
    Named{66, "pusher left"},
    Named{67, "pusher right"},
    Named{68, "animated cell"},
};

} // namespace

// Returns a fresh string, so callers may append to it. Code 12 gives "infotron".
std::string tilename(int code) {
    for (const Named& n : kNames)
        if (n.code == code) return n.name;
    // Every int gets some text, negative ones too: 27 gives "tile 27" and -1 gives "tile -1".
    return "tile " + std::to_string(code);
}
