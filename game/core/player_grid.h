// Cell access that never goes past the 101 x 101 grid: fans and trap throws can carry the player
// onto the border ring and beyond, and blasts around it. Outside reads as border; writes are
// dropped.
#pragma once

#include <cstdint>

#include "game/core/cells.h"
#include "game/core/state.h"

inline bool ingrid(int32_t column, int32_t row) {
    return column >= 0 && column < kGridSize && row >= 0 && row < kGridSize;
}

// A cell outside the grid reads as border.
inline int32_t codeat(const tlevel& level, int32_t column, int32_t row) {
    return ingrid(column, row) ? level.cells[row][column].code : cell::BorderHorizontal;
}

inline double phaseat(const tlevel& level, int32_t column, int32_t row) {
    return ingrid(column, row) ? level.cells[row][column].phase : 0.0;
}

// Writes outside the grid are dropped.
inline void setcode(tlevel& level, int32_t column, int32_t row, int32_t code) {
    if (ingrid(column, row)) level.cells[row][column].code = code;
}

inline void setphase(tlevel& level, int32_t column, int32_t row, double phase) {
    if (ingrid(column, row)) level.cells[row][column].phase = phase;
}
