// The shell's procedures: start-up, screen switch, reset, frame handler, display modes, closing.
#pragma once

#include <cstdint>
#include <string>

#include "shared/datadirs.h"

struct App;
struct Game;

// Screen numbers.
namespace screen {
constexpr int32_t Intro = 0;
constexpr int32_t BackToMenus = 1;
constexpr int32_t MainMenu = 2;
constexpr int32_t Players = 3;
constexpr int32_t LoadLevel = 5;
constexpr int32_t Information = 6;
constexpr int32_t Credits = 7;
constexpr int32_t Play = 9;
constexpr int32_t LevelEnd = 10;
constexpr int32_t Character = 11;
constexpr int32_t End = 12;
} // namespace screen

// Start-up. False when it stopped at a failure (already reported): the program then ends
// without writing any file.
bool FormCreate(App& app);
// Stops the music, writes the player names file and the configuration into the user's folder.
// False when a file could not be written (reported), or when that folder could not take files.
bool FormClose(App& app);

// The only way to change screens: installs screen n's handler and does its entry action.
void setscreen(App& app, int32_t n);
// Puts every screen's private state back to its start; the play state too, unless a level is in
// progress.
void resetgame(App& app);
// The frame handler. True when the window was shown a new picture.
bool DXTimerTimer(App& app, int32_t elapsed);

// The drawing surface's start and stop handlers, and the switch between full screen and window.
void DXDrawInitialize(App& app);
void DXDrawFinalize(App& app);
void togglefullscreen(App& app);
// The frame timer on or off, with the caption that goes with it.
void settimer(App& app, bool on);

// Asks the program to end after the current frame (the main menu's last item).
void closemainwindow(App& app);

// A screen that draws nothing: the slot of a screen whose handler is not built in.
void blankscreen(App& app, int32_t elapsed);
// Fills the table of screen handlers (app.shell.screens).
void installscreens(App& app);

// True when the path names a regular file that can be opened for reading.
bool readablefile(const std::string& path);
// True when the user's folder or the shipped one holds a readable file of that name in any letter
// case.
bool fileexists(const DataDirs& dirs, const std::string& name);
// Full path of a data file: the existing file in any letter case, the user's first; else
// gamedir + name.
std::string datafile(const DataDirs& dirs, const std::string& name);
// The same in the game's folders.
bool fileexists(const Game& g, const std::string& name);
std::string datafile(const Game& g, const std::string& name);
