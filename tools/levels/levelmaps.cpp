// The level compiler: text maps into a levels file, and a level printed back as a text map.
#include "levelmaps.h"

#include <stdexcept>

#include "game/core/cells.h"
#include "game/core/loadlevel.h"
#include "game/core/textmap.h"
#include "shared/dirlookup.h"
#include "shared/printable.h"

namespace {

// Characters for the cells the default legend cannot print, in the order they are handed out.
// None of them has a default meaning, so a map printed with them reads back unambiguously.
constexpr std::string_view kSpareChars =
    "ACFGHIJKLMNPQRUVWYacefghijkmnpqswyz09!$%&()-/[]|'`\"";

// The part of a cell that a legend line can express. Cells equal in all three fields share one
// character in the printed map; whatever else a cell holds is not compared.
struct CellKind {
    int32_t code = 0, layer = 0, patternbase = 0;
    bool operator==(const CellKind&) const = default;
};

CellKind kindof(const tcell& cell) { return {cell.code, cell.layer, cell.patternbase}; }

// The default character of a plain cell (layer 100, pattern base 0); 0 when there is none.
char defaultchar(const CellKind& kind) {
    // Built on the first call and kept, since this function runs for nearly every cell of a level.
    static const TextLegend defaults;
    // A default character stands for a code alone, so another layer or pattern base would be lost
    // on reading back. Such cells need a legend line.
    if (kind.layer != layer::Pass1 || kind.patternbase != 0) return 0;
    tcell probe;
    probe.code = kind.code;
    probe.layer = kind.layer;
    const char c = defaults.symbol(probe);
    if (c == kUnknownChar) return 0;
    // The printing-only character of the eating animations reads back as nothing.
    const LegendEntry* entry = defaults.find(c);
    // The character is accepted only if looking it up leads back to the same code; otherwise 0
    // makes the caller hand out a spare one.
    return entry != nullptr && entry->code == kind.code ? c : 0;
}

// A header value on one line: line breaks would end the header early.
std::string oneline(const std::string& text, const char* what, std::vector<std::string>& warnings) {
    std::string out = text;
    bool changed = false;
    for (char& c : out)
        if (c == '\n' || c == '\r') {
            // Each break character becomes one space, so a "\r\n" pair leaves two.
            c = ' ';
            changed = true;
        }
    if (changed) warnings.push_back(std::string("the ") + what + " holds line breaks; printed as spaces");
    // This looks at the text after the replacement, so a name that ends in a line break draws both
    // warnings. The blanks are reported but stay in the output.
    if (!out.empty() && (out.front() == ' ' || out.back() == ' ' || out.front() == '\t' || out.back() == '\t'))
        warnings.push_back(std::string("the ") + what + " begins or ends with blanks, which a map drops");
    return out;
}

} // namespace

// The width is tested first, so a level wrong in both directions is reported by its width. A side
// of 7 fails as odd, and one of 72 as too large.
void checkeditorsize(const LevelRecord& level, std::string_view source) {
    const struct {
        const char* what;
        int32_t value;
    } sides[] = {{"wide", level.width}, {"high", level.height}};
    for (const auto& side : sides)
        if (side.value < kEditorMinSide || side.value > kEditorMaxSide || side.value % 2 != 0)
            throw std::runtime_error(std::string(source) + ": the level is " +
                                     std::to_string(side.value) + " cells " + side.what +
                                     "; levels are 6 to 70 cells wide and high, in even numbers");
}

// The levels are stored in the order of the paths. The first map that is refused throws, so the
// caller never receives a partly filled file.
LevelsFile compilemaps(const std::vector<std::string>& paths) {
    LevelsFile file;
    file.header.author = kLevelsAuthor;
    // Counted before any map is read, so a list that is too long fails at once.
    if (paths.size() > size_t(kMaxLevels))
        throw std::runtime_error(std::to_string(paths.size()) + " maps given; a levels file holds at most " +
                                 std::to_string(kMaxLevels) + " levels");
    // With the room reserved, adding a level does not move the records already filled.
    file.levels.reserve(paths.size());
    for (const std::string& path : paths) {
        file.levels.emplace_back();
        LevelRecord& level = file.levels.back();
        loadtextmap(path, level);
        checkeditorsize(level, path);
        // The game opens the set beside itself and refuses any other name when the level is
        // played; the compiler refuses it now.
        if (!isbarefilename(level.graphicsfile))
            throw std::runtime_error(path + ": the graphics file name \"" +
                                     printable(level.graphicsfile) + "\" is not a plain file name");
    }
    // The header keeps its own count, which adding records does not change.
    file.header.levelcount = int32_t(file.levels.size());
    return file;
}

// The rows are built before the header text, because the legend lines are known only once every
// cell has been visited. Losses a map can tolerate go into `warnings`; what it cannot hold at all
// throws.
std::string printlevel(const LevelRecord& level, std::vector<std::string>& warnings) {
    // This check also keeps the loops below, which run from 1 to the width and height, inside the
    // cell array.
    if (level.width < 1 || level.width > kMaxLevelSide || level.height < 1 || level.height > kMaxLevelSide)
        throw std::runtime_error("the level is " + std::to_string(level.width) + " by " +
                                 std::to_string(level.height) + " cells; a text map holds 1 to 99");
    int32_t startcol = 0, startrow = 0;
    if (!startcell(level, startcol, startrow))
        throw std::runtime_error("the start position (" + std::to_string(level.startx) + ", " +
                                 std::to_string(level.starty) +
                                 ") is not the centre of a cell inside the level");
    const tcell& start = level.cells[startrow][startcol];
    // '@' takes the place of the cell's own character, so anything but a plain empty cell there is
    // lost in the map. That is worth a warning but does not stop the printing.
    if (!(kindof(start) == CellKind{cell::Empty, layer::Pass1, 0}))
        warnings.push_back("the start cell (column " + std::to_string(startcol) + ", row " +
                           std::to_string(startrow) + ") holds code " + std::to_string(start.code) +
                           " (layer " + std::to_string(start.layer) + ", pattern base " +
                           std::to_string(start.patternbase) + "); the map shows it as '@', empty");

    // Characters handed out to cells the default legend cannot print, in reading order.
    std::vector<std::pair<CellKind, char>> custom;
    std::string rows;
    // Rows and columns count from 1; index 0 is the border, which a text map does not contain.
    for (int32_t r = 1; r <= level.height; ++r) {
        for (int32_t c = 1; c <= level.width; ++c) {
            if (r == startrow && c == startcol) {
                rows += kStartChar;
                continue;
            }
            const CellKind kind = kindof(level.cells[r][c]);
            char ch = defaultchar(kind);
            // The limits matter only to cells that need a legend line, so a kind with a default
            // character passes without this check.
            if (ch == 0 && (kind.code < 0 || kind.code > cell::LastCode || kind.layer < layer::Pass1 ||
                            kind.layer > layer::Pass3 || kind.patternbase < 0))
                throw std::runtime_error("the cell at column " + std::to_string(c) + ", row " +
                                         std::to_string(r) + " (code " + std::to_string(kind.code) +
                                         ", layer " + std::to_string(kind.layer) + ", pattern base " +
                                         std::to_string(kind.patternbase) +
                                         ") is outside what a text map holds");
            if (ch == 0) {
                // A kind met before gets the same character again. Each kind is entered once, so
                // at most one entry matches.
                for (const auto& [k, assigned] : custom)
                    if (k == kind) ch = assigned;
                if (ch == 0) {
                    // This must come before the lookup below, which would otherwise read past the
                    // last spare character.
                    if (custom.size() == kSpareChars.size())
                        throw std::runtime_error("the level uses more than " +
                                                 std::to_string(kSpareChars.size()) +
                                                 " kinds of cell without a character of their own");
                    // The number of kinds so far is also the index of the next free character: the
                    // first kind gets 'A', the second 'C'.
                    ch = kSpareChars[custom.size()];
                    custom.emplace_back(kind, ch);
                }
            }
            rows += ch;
        }
        rows += '\n';
    }

    std::string text = "name: " + oneline(level.levelname, "name", warnings) + "\n";
    text += "graphics: " + oneline(level.graphicsfile, "graphics file name", warnings) + "\n";
    text += "needed: " + std::to_string(level.needed) + "\n";
    for (const auto& [kind, ch] : custom) {
        text += "legend: ";
        text += ch;
        text += " = " + std::to_string(kind.code);
        // The fields are told apart by position, so a pattern base forces the layer to be written
        // even when it is the default: code 500 with base 3 gives "500/100/3", while a plain 500
        // stays "500".
        if (kind.layer != layer::Pass1 || kind.patternbase != 0) text += "/" + std::to_string(kind.layer);
        if (kind.patternbase != 0) text += "/" + std::to_string(kind.patternbase);
        text += '\n';
    }
    // The rows come last, after the legend lines that explain their characters.
    text += "map:\n";
    return text + rows;
}
