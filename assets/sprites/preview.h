// Mock screens composed the way the programs draw them, and enlarged views of the sprites.
#pragma once

#include "kit.h"

#include <string>

namespace art {

// Writes <dir>/mock-*.png and the enlarged views; throws std::runtime_error.
void writesheets(const ListWriter& game, const ListWriter& menu, const ListWriter& editor,
                 const std::string& dir);

} // namespace art
