// The longest frame the game runs.
#pragma once

#include <cstdint>

// A longer gap between two frames (a suspended machine, a stalled window) counts as this many
// milliseconds: the simulation is never handed more in one frame, and a replay holds no more.
constexpr int32_t kMaxFrameElapsed = 1000;
