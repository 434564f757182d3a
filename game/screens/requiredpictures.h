// The start-up's check that the two picture lists hold every picture the game looks up.
#pragma once

#include <string>

class ImageList;

// Throw FormatError naming the file and the first picture of the table in "game/core/pictures.h"
// that the list lacks or holds with too few patterns: `<path>: no picture "fondlm"`.
void checkgamepictures(const ImageList& list, const std::string& path); // "quillnest.dxg"
void checkmenupictures(const ImageList& list, const std::string& path); // "meniu.dxg"
