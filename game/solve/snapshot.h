// A play state put aside in a few hundred bytes: everything that decides the level's future and
// nothing else, so two states alike in those bytes play on alike.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "shared/levelrecord.h"

struct Game;

using CellGrid = std::array<std::array<tcell, kGridSize>, kGridSize>;

// Cell codes whose phase is a timer the simulation reads: snapped cells, the phased cell and the
// eating animations. Every other phase only picks a picture.
bool timedcode(int32_t code);

// Writes the state of `g` into `out` (cleared first). Cells are written only where their code
// differs from `initial` (the level as loaded) or their phase is a timer. The random generator
// and the idle timers that draw from it are written only while creatures are left to read it.
// Excluded as not deciding anything: the level time, the sprite, the camera, picture phases.
void encodestate(const Game& g, const CellGrid& initial, std::vector<uint8_t>& out);

// Puts a state written by encodestate back into `g`, which holds the same level loaded; the
// fields left out are set as a load sets them, the level time to `levtime`.
void decodestate(std::span<const uint8_t> bytes, const CellGrid& initial, double levtime, Game& g);

// 64-bit hash of a state's bytes.
uint64_t statehash(std::span<const uint8_t> bytes);
