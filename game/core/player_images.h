// The character images of the player's sprite, for both characters.
#pragma once

#include <cstdint>

struct Game;

// Rest image (also the idle animation's image): 1 pattern, not looping.
void setrestimage(Game& g);
// Image of direction d (1 up, 2 down, 3 left, 4 right): 2 patterns, looping, 0.01 per ms.
void setdirectionimage(Game& g, int32_t d);
// Pushing right (state 5) or left (state 6): pattern 0, not looping.
void setpushimage(Game& g, bool right);
// The final death picture: 1 pattern, not looping, position 0.
void setdeathimage(Game& g);
