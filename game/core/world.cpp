// The world update: falling, rolling and pushed objects, once per play frame.
#include "game/core/world.h"

#include "game/core/sim.h"

void updateworld(Game& g, int32_t elapsed) {
    startmotions(g);
    advancefalling(g, elapsed);
    landfalling(g);
}
