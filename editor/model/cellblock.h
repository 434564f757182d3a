// A rectangle of cells lifted out of a level for copy and paste, and its two clipboard forms:
// the editor's own bytes, which keep every word of every cell, and a text map anyone can read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/levelrecord.h"

// The clipboard type under which the editor's own form travels between its windows.
constexpr const char* kCellBlockMimeType = "application/x-quillnest-cells";

struct CellBlock {
    int width = 0;
    int height = 0;
    std::vector<tcell> cells; // rows top to bottom, each left to right

    bool empty() const { return width <= 0 || height <= 0; }
    // Row and column from 0.
    const tcell& at(int row, int column) const {
        return cells[static_cast<size_t>(row * width + column)];
    }
};

// "QNCB", width, height, then code, spare, layer and pattern base of each cell (little-endian
// 32-bit words).
std::vector<uint8_t> encodeblock(const CellBlock& block);
// Nothing for bytes that are not a whole block of 1..99 by 1..99 cells.
std::optional<CellBlock> decodeblock(std::span<const uint8_t> bytes);

// The block as a text map: its odd cells in legend lines, the player's start on its first plain
// empty cell when it has one. Empty when a cell has no text form (a code, layer or pattern base
// that a map cannot hold, or more kinds of cells than there are characters). The spare word
// does not travel in this form.
std::string blocktextmap(const CellBlock& block);
// Reads a text map, with or without a start, as a block; nothing when it is not a text map.
std::optional<CellBlock> blockfromtextmap(std::string_view text);
