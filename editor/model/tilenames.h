// What each tile the editor lays is called, for the palette's tips, the status bar and the checks.
#pragma once

#include <string>

// The tile's name ("infotron", "wall"); "tile N" for a code without a meaning of its own.
std::string tilename(int code);
