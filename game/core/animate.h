// The cells' animations, which the play field's drawing advances every frame.
#pragma once

#include <cstdint>

struct Game;

// Advances the cells' animations by `elapsed` ms. A finished eating animation leaves an empty
// cell, so this belongs to the simulation's timing: the drawing runs it, and so does a play frame
// without a window. The cells of the first drawing pass animate in the border ring too, the
// others only inside.
void animatecells(Game& g, int32_t elapsed);
