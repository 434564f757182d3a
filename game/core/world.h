// The world update's three steps, split for its source files; callers use updateworld (sim.h).
#pragma once

#include <cstdint>

struct Game;

// `motion` of a falling-list record; the values below Slide are the downward ones.
namespace motion {
constexpr int32_t Fall = 0;
constexpr int32_t RollRight = 1; // down and right along an arc
constexpr int32_t RollLeft = 2;  // down and left along an arc
constexpr int32_t Slide = 3;     // not a motion: the first sideways or upward value
constexpr int32_t SlideRight = 4;
constexpr int32_t SlideLeft = 5;
constexpr int32_t SlideUp = 6;
} // namespace motion

// Step 2: the eleven passes that set resting objects in motion and mark their two cells.
void startmotions(Game& g);
// Step 3: moves every record of the falling list, with the hits on the player and the creatures.
void advancefalling(Game& g, int32_t elapsed);
// Step 4: closes the records that reached their target cell.
void landfalling(Game& g);
