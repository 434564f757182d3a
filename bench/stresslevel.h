// The stress level: a 70 x 70 field with hundreds of falling and rolling objects, a full falling
// list, 100 creatures and block clusters that bombs set off one after another.
#pragma once

#include <cstdint>

struct Game;
struct LevelRecord;

constexpr int32_t kStressSide = 70;

// Fills the record with the stress level on the given graphics set.
void buildstresslevel(LevelRecord& record, const char* graphicsfile);

// Places lit bombs beside the block clusters with fuses staggered so that one goes off every
// `spacing` frames of `elapsed` ms; returns how many were placed.
int32_t lightbombs(Game& g, int32_t spacing, int32_t elapsed);
