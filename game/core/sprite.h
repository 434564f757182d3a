// The image sprite's own per-frame animation step, run before the player's move.
#pragma once

#include <cstdint>

#include "game/core/state.h"

// Advances the pattern position by its speed; a looping animation wraps around its pattern count,
// a one-shot one stops on its last pattern.
void animatesprite(PlayerSprite& sprite, int32_t elapsed);

// Switches to another image and animation; the pattern position is kept.
void setspriteimage(PlayerSprite& sprite, const char* image, int32_t patterncount, bool looping);
