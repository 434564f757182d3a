// The pictures of the three lists, one function per picture or family of pictures.
#pragma once

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace art {

// Play screen ("quillnest.dxg").
std::vector<QImage> explosionframes(); // 11 patterns of 120 x 120
QImage statuspanel();                  // 640 x 79
QImage margintile();                   // 160 x 160, tiles seamlessly
QImage pausebadge();
QImage messagestrip();
QImage outcomebadge(int result); // 1 made it, 2 killed, 3 aborted
QImage endbackground();
QImage endmessage();
QImage clockicon();
QImage infotronicon();
QImage lifeicon();
QImage levelicon();
QImage bombicon();
QImage digit(int d);
QImage infotronseparator();
QImage minuteseparator();

// Tile pictures for the information pages: those of the computer graphics set when its folder
// (PNG files and manifest, item n = cell code n) was given, else drawn here in its style.
// Draws cell `code` into a 40 x 40 box at the painter's origin.
void painttile(QPainter& p, int code, double phase = 0);
// Reads the computer set's folder; throws std::runtime_error when it cannot be read.
void usetileset(const std::string& folder);
QImage tileicon(int code, int size = 40);

// Menus ("meniu.dxg").
QImage studiologo();
QImage menubackground();
QImage titleface();
QImage titleshadow();
QImage bombpicture();
QImage menuitem(const char* text);
QImage pointer();
QImage infobackground();
QImage creditsframe();
QImage creditsroll();
QImage infopage(int page); // 1..7
QImage pagearrows();
QImage pagenumber(int page);
QImage namepanel();
QImage addbutton(bool pressed);
QImage arrowpair(int hover); // 0 none, 1 upper, 3 lower
QImage levelpanel();
QImage editdelete(int pressed); // 0 none, 1 edit, 2 delete
QImage backbutton(bool chosen);
QImage okbutton(bool chosen);
QImage textcursor();
QImage characterportrait(bool ball);
QImage selecttitle();

// Editor ("Editor.dxg").
QImage paletteframe();
QImage sidepanel();
QImage tilepointer();
QImage scrollpointer(int direction); // 0 up, 2 down, 3 left
QImage aboutpicture();               // 137 x 97, opaque

} // namespace art
