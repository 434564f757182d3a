// Drawing the play field: background, pieces in transit, cells, the player, explosions, panel.
#pragma once

#include <cstdint>

struct Game;
struct PlayerSprite;
class ImageList;
class Surface;

// The whole play picture of one frame, in its fixed order. The tile passes advance the cells'
// animations by `elapsed` milliseconds and turn a finished eating animation into an empty cell,
// so this belongs to the simulation's timing. `perslist`: the game's pictures; `patratele`: the
// current graphics set.
void drawplayfield(Game& g, Surface& surface, const ImageList& perslist, const ImageList& patratele,
                   int32_t elapsed);

// The player's sprite as the sprite engine draws it: its image by name, its current pattern, at
// its position plus the engine's world offset.
void drawplayersprite(Surface& surface, const ImageList& perslist, const PlayerSprite& sprite,
                      double worldx, double worldy);

// The status panel's counters (bombs, infotrons, time, lives) from the play state.
void drawcounters(const Game& g, Surface& surface, const ImageList& perslist);
