// The clipboard forms of a block of cells.
#include "editor/model/cellblock.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "game/core/cells.h"
#include "game/core/textmap.h"
#include "shared/binio.h"

namespace {

// Converts a block of cells to two clipboard forms and back. The byte form is a header followed by
// four words for each cell. The text form prints one character for each cell: the default legend's
// where that reads back the same, otherwise a spare one defined in a legend line ahead of the map.
// Input that cannot be read gives nothing, and a block that cannot be put into text gives an empty
// string.
constexpr uint8_t kMagic[4] = {'Q', 'N', 'C', 'B'};
constexpr size_t kHeaderBytes = 12;
constexpr size_t kCellBytes = 16;

// The spare word is left out because the text form cannot carry it; cells differing only there
// share a character.
bool samekind(const tcell& a, const tcell& b) {
    return a.code == b.code && a.layer == b.layer && a.patternbase == b.patternbase;
}

bool plainempty(const tcell& cell) {
    return cell.code == cell::Empty && cell.layer == layer::Pass1 && cell.patternbase == 0;
}

// The default legend's character that reads back as exactly this cell, or 0.
char defaultchar(const TextLegend& legend, const tcell& cell) {
    // The character is looked up again and compared, since a symbol that reads back as another
    // cell would change the block.
    const char c = legend.symbol(cell);
    const LegendEntry* entry = legend.find(c);
    if (entry == nullptr || !samekind({entry->code, 0, entry->layer, entry->patternbase}, cell))
        return 0;
    return c;
}

bool writable(const tcell& cell) {
    return cell.code >= 0 && cell.code <= cell::LastCode && cell.layer >= layer::Pass1 &&
           cell.layer <= layer::Pass3 && cell.patternbase >= 0;
}

} // namespace

// The cell list must hold width times height cells. This is not checked here, but decodeblock
// refuses bytes whose length disagrees with the header.
std::vector<uint8_t> encodeblock(const CellBlock& block) {
    std::vector<uint8_t> bytes(kMagic, kMagic + 4);
    bytes.reserve(kHeaderBytes + block.cells.size() * kCellBytes);
    BinaryWriter out(bytes);
    out.writeint32(block.width);
    out.writeint32(block.height);
    for (const tcell& cell : block.cells) {
        out.writeint32(cell.code);
        out.writeint32(cell.spare);
        out.writeint32(cell.layer);
        out.writeint32(cell.patternbase);
    }
    return bytes;
}

std::optional<CellBlock> decodeblock(std::span<const uint8_t> bytes) {
    if (bytes.size() < kHeaderBytes || !std::equal(kMagic, kMagic + 4, bytes.begin()))
        return std::nullopt;
    BinaryReader in(bytes, "clipboard");
    in.skip(4, "the mark");
    CellBlock block;
    block.width = in.readint32("the width");
    block.height = in.readint32("the height");
    // Checked before the multiplication, so a negative side never turns into a huge unsigned
    // count.
    if (block.width < 1 || block.width > kMaxLevelSide || block.height < 1 ||
        block.height > kMaxLevelSide)
        return std::nullopt;
    const auto count = static_cast<size_t>(block.width) * static_cast<size_t>(block.height);
    // The length must match exactly: a 2 by 3 block needs 96 bytes after the 12 of the header. The
    // reads below therefore cannot run out.
    if (in.remaining() != count * kCellBytes) return std::nullopt;
    block.cells.resize(count);
    for (tcell& cell : block.cells) {
        cell.code = in.readint32("a cell");
        cell.spare = in.readint32("a cell");
        cell.layer = in.readint32("a cell");
        cell.patternbase = in.readint32("a cell");
    }
    return block;
}

std::string blocktextmap(const CellBlock& block) {
    if (block.empty() || block.width > kMaxLevelSide || block.height > kMaxLevelSide) return {};
    const TextLegend defaults;
    // Characters the block prints with their default meaning may not be given another.
    std::vector<bool> taken(128, false);
    taken[kStartChar] = taken[kUnknownChar] = true;
    // The whole block is scanned before any spare is handed out, because a later cell may still
    // need a character in its default meaning.
    for (const tcell& cell : block.cells) {
        if (!writable(cell)) return {};
        if (const char c = defaultchar(defaults, cell)) taken[static_cast<size_t>(c)] = true;
    }

    struct Custom {
        tcell kind;
        char c;
    };
    std::vector<Custom> customs;
    std::string legend;
    size_t next = 0;
    static constexpr std::string_view kSpares =
        "ACFGHIJKLMNPQRUVWYaceghijkmnpqswyz0923456781!\"$%&'()-/[]\\`|";
    // Gives cells of one kind the same character and adds a legend line on first use; returns 0
    // once the spares run out. If A is free, code 7, layer 2, base 3 may become "legend: A =
    // 7/2/3".
    auto customchar = [&](const tcell& cell) -> char {
        for (const Custom& custom : customs)
            if (samekind(custom.kind, cell)) return custom.c;
        while (next < kSpares.size() && taken[static_cast<size_t>(kSpares[next])])
            ++next;
        if (next == kSpares.size()) return 0;
        const char c = kSpares[next++];
        customs.push_back({cell, c});
        legend += "legend: " + std::string(1, c) + " = " + std::to_string(cell.code) + "/" +
                  std::to_string(cell.layer) + "/" + std::to_string(cell.patternbase) + "\n";
        return c;
    };

    std::string rows;
    bool started = false;
    for (int r = 0; r < block.height; ++r) {
        for (int c = 0; c < block.width; ++c) {
            const tcell& cell = block.at(r, c);
            char ch = 0;
            // Only the first plain empty cell becomes the start mark; later ones get an ordinary
            // character.
            if (!started && plainempty(cell)) {
                ch = kStartChar;
                started = true;
            } else {
                ch = defaultchar(defaults, cell);
                if (ch == 0) ch = customchar(cell);
                if (ch == 0) return {};
            }
            rows += ch;
        }
        rows += '\n';
    }
    return legend + "map:\n" + rows;
}

std::optional<CellBlock> blockfromtextmap(std::string_view text) {
    // The record holds a whole level grid, so it is kept on the heap.
    auto level = std::make_unique<LevelRecord>();
    try {
        parsetextmap(text, *level, nullptr, "clipboard", StartMark::Optional);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    CellBlock block;
    block.width = level->width;
    block.height = level->height;
    block.cells.reserve(static_cast<size_t>(block.width * block.height));
    // Level cells count from 1 and block cells from 0, so level cell (1, 1) becomes at(0, 0).
    for (int r = 1; r <= block.height; ++r)
        for (int c = 1; c <= block.width; ++c)
            block.cells.push_back(level->cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    return block;
}
