// What the solver may do from rest, and how it scores a state's progress.
#pragma once

#include <cstdint>

#include "game/script/script.h"

struct Game;

namespace solvemove {
constexpr uint8_t Up = 0, Down = 1, Left = 2, Right = 3;
constexpr uint8_t SnapUp = 4, SnapDown = 5, SnapLeft = 6, SnapRight = 7;
constexpr uint8_t Bomb = 8, Wait = 9;
constexpr uint8_t Count = 10;
} // namespace solvemove

// The time a wait lets pass: a few frames, so falling things and creatures can get by.
constexpr int32_t kWaitMs = 160;

// The script command of a move.
ScriptCommand movecommand(uint8_t move);

// False when the move cannot do more than let one frame pass from this state at rest (a step
// into a wall, a snap of nothing, a bomb not held): the wait covers that time.
bool worthtrying(const Game& g, uint8_t move);

// True when the move can act without the player leaving its cell: a bomb, a wait, or a step at
// a terminal. Any other move that leaves the player where it was after one frame only let time
// pass.
bool answers(const Game& g, uint8_t move);

struct Progress {
    int32_t infotrons = 0; // collected, at most the number needed
    int32_t distance = 0;  // cells to the nearest infotron still needed, or to the exit
    bool dead = false;     // the player lost a life, or too few infotrons are left to win
};

// The state's progress; `startlives` are the lives the level began with.
Progress progressof(const Game& g, int32_t startlives);
