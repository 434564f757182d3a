// The programs' icons for the desktop menus: the emblem on a rounded tile, at every icon size.
#pragma once

#include <QImage>

#include <string>

namespace art {

// The icon of the game, or of the editor, size pixels square. Below 48 pixels the emblem is
// drawn bold and simple on whole pixels so that it stays readable.
QImage appicon(int size, bool editor);
// Writes hicolor/NxN/apps/quillnest.png and quillnest-editor.png for every icon size under dir.
void writeappicons(const std::string& dir);

} // namespace art
