// The three image lists in the order the programs index them.
#pragma once

#include "kit.h"

namespace art {

// "quillnest.dxg": characters, play-screen pictures, and the status items at fixed indexes
// 24 clock, 25 infotron, 26 life, 28 bomb, 29..38 digits, 39 and 40 the separators.
ListWriter gamelist();
// "meniu.dxg": every picture of the menu screens.
ListWriter menulist();
// "Editor.dxg": the editor's palette frame, side panel, pointers and the about box picture.
ListWriter editorlist();

} // namespace art
