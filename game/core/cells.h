// Cell codes of the play field and the per-code animation tables.
#pragma once

#include <array>
#include <cstdint>

namespace cell {
constexpr int32_t BorderTopLeft = 1;
constexpr int32_t BorderTopRight = 2;
constexpr int32_t BorderHorizontal = 3;
constexpr int32_t BorderVertical = 4;
constexpr int32_t BorderBottomLeft = 5;
constexpr int32_t BorderBottomRight = 6;
constexpr int32_t SnappedCircuit = 7;  // circuit eaten in place; empty when phase passes 4
constexpr int32_t SnappedInfotron = 8; // infotron collected in place; same timing
constexpr int32_t InfotronRollingLeft = 9; // picture only, never stored in a cell
constexpr int32_t BallRollingLeft = 10;    // picture only, never stored in a cell
constexpr int32_t Occupied = 11;
constexpr int32_t Infotron = 12;
constexpr int32_t ExtraLife = 13;
constexpr int32_t Enterable = 14;
constexpr int32_t Empty = 15;
constexpr int32_t Circuit1 = 16;
constexpr int32_t Circuit2 = 17;
constexpr int32_t Circuit3 = 18;
constexpr int32_t BombPickup = 19;
constexpr int32_t Ball = 20;
constexpr int32_t Block = 21;        // pushable four ways, explosive
constexpr int32_t FallingBlock = 22; // pushable sideways, falls, explosive
constexpr int32_t OneWayLeft = 23;
constexpr int32_t OneWayDown = 24;
constexpr int32_t OneWayUp = 25;
constexpr int32_t OneWayRight = 26;
constexpr int32_t Chip = 28;
constexpr int32_t ChipWide = 29; // two cells wide, patternbase 0 and 1
constexpr int32_t ChipTall = 31; // two cells tall, patternbase 0 and 1
constexpr int32_t Wall = 32;
constexpr int32_t Mover1 = 38; // rotating creature
constexpr int32_t Mover2 = 39; // creature that turns at once
constexpr int32_t PortRight = 49;
constexpr int32_t PortDown = 50;
constexpr int32_t PortLeft = 51;
constexpr int32_t PortUp = 52;
constexpr int32_t Terminal = 53;
constexpr int32_t TerminalFromAbove = 54;
constexpr int32_t UsedTerminal = 55;
constexpr int32_t Exit = 63;
constexpr int32_t Phased = 65;
constexpr int32_t PusherLeft = 66;
constexpr int32_t PusherRight = 67;
constexpr int32_t Animated = 68;
constexpr int32_t EatingFirst = 70; // 70 + 4 * (kind - 1) + direction
constexpr int32_t EatingLast = 81;

constexpr int32_t LastCode = 1000; // the tables cover codes 0..LastCode
} // namespace cell

// Layers: the drawing pass of a cell.
namespace layer {
constexpr int32_t Pass1 = 100;
constexpr int32_t Pass2 = 101;
constexpr int32_t Pass3 = 102; // over the player
} // namespace layer

struct AnimationTables {
    std::array<int32_t, cell::LastCode + 1> framecount{};
    std::array<int32_t, cell::LastCode + 1> framerate{};
};
static_assert(cell::EatingLast < cell::LastCode);

// Fills both tables; the eating rates follow `speed`.
void initanimationtables(AnimationTables& tables, int32_t speed);
// Recomputes the eating animation rates (70..81) after a change of `speed`.
void setspeedframerates(AnimationTables& tables, int32_t speed);

// Table entries by code; a code outside the tables is not animated.
inline int32_t framecountof(const AnimationTables& tables, int32_t code) {
    return code >= 0 && code <= cell::LastCode ? tables.framecount[code] : 0;
}
inline int32_t framerateof(const AnimationTables& tables, int32_t code) {
    return code >= 0 && code <= cell::LastCode ? tables.framerate[code] : 0;
}
