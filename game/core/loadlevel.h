// Level loading: turning a level record into the play field, and screen 5's work.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct Game;
struct LevelRecord;

// A level that could not be loaded; the message names the level and the problem. The play
// screen must not be entered: show the message and return to the players screen.
struct LevelLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// `loadlevel` and `setuplevel` are declared in game/core/sim.h; both throw LevelLoadError.

// Screen 5's one-shot work: loads `levelnumber` and unpauses. On success the caller switches to
// the play screen (9); on LevelLoadError it shows the message and switches to screen 3.
void startlevel(Game& g);

// The level proper's column and row whose centre is the record's start; false when the start is
// not the centre of a cell of the level proper (or the size is outside 1..99).
bool startcell(const LevelRecord& record, int32_t& column, int32_t& row);

// The path of the configured levels file, found in any letter case in the user's folder, then the
// shipped one; throws std::runtime_error when the configured name is not a bare file name.
std::string levelspath(const Game& g);
