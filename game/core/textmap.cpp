// Text maps: parsing into a level record and printing a play field.
#include "game/core/textmap.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "game/core/cells.h"
#include "shared/filebytes.h"
#include "shared/printable.h"

namespace {

// Converts between text maps and level records, with one legend serving both directions.
// parsetextmap reads the headers, passes legend lines to parselegend, collects all lines after
// "map:" as rows, and then checks their size and fills the cells. For printing, printgrid asks the
// legend for the symbol of each cell, and unknowncells lists those that have none. Problems in the
// text are thrown as runtime_error with the source and line number.
struct DefaultSymbol {
    char c;
    int32_t code;
};

// '~' prints every eating animation, so it has no single code to read back.
constexpr DefaultSymbol kDefaults[] = {
    {'.', cell::Empty},
    {':', cell::Circuit1},
    {';', cell::Circuit2},
    {',', cell::Circuit3},
    {'*', cell::Infotron},
    {'+', cell::ExtraLife},
    {'o', cell::Enterable},
    {'O', cell::Ball},
    {'B', cell::Block},
    {'b', cell::FallingBlock},
    {'D', cell::BombPickup},
    {'#', cell::Wall},
    {'=', cell::Chip},
    {'E', cell::Exit},
    {'T', cell::Terminal},
    {'t', cell::TerminalFromAbove},
    {'>', cell::PortRight},
    {'v', cell::PortDown},
    {'<', cell::PortLeft},
    {'^', cell::PortUp},
    {'l', cell::OneWayLeft},
    {'d', cell::OneWayDown},
    {'u', cell::OneWayUp},
    {'r', cell::OneWayRight},
    {'S', cell::Mover1},
    {'Z', cell::Mover2},
    {'X', cell::Phased},
    {'{', cell::PusherLeft},
    {'}', cell::PusherRight},
    {'1', cell::BorderTopLeft},
    {'2', cell::BorderTopRight},
    {'3', cell::BorderHorizontal},
    {'4', cell::BorderVertical},
    {'5', cell::BorderBottomLeft},
    {'6', cell::BorderBottomRight},
    {'_', cell::Occupied},
    {'7', cell::SnappedCircuit},
    {'8', cell::SnappedInfotron},
    {'x', cell::UsedTerminal},
};
constexpr char kEatingChar = '~';

constexpr size_t kMaxStringLength = 255; // a levels file stores strings with one length byte

// Accepts visible ASCII apart from the two reserved characters. Space is out because trim would
// eat it at the ends of a row. Bytes above 127 fail one of the two bounds whether char is signed
// or not.
bool usable(char c) {
    return c > ' ' && c < 127 && c != kStartChar && c != kUnknownChar;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is stripped at the end only, which lets files with CRLF line ends parse
    // like others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Up to 101 rows of up to 101 characters, a legend line per character and a few headers.
constexpr uint64_t kMaxTextMapBytes = 1 << 20;

[[noreturn]] void fail(std::string_view source, int line, const std::string& problem) {
    std::ostringstream out;
    out << source << ", line " << line << ": " << problem;
    // The message may quote raw characters of the map, so the whole text goes through printable.
    throw std::runtime_error(printable(out.str()));
}

bool parseint(std::string_view s, int32_t& value) {
    s = trim(s);
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The number must fill the whole piece: "12x" fails because parsing stops early, "+5" because
    // from_chars takes no plus sign, and a value too large for 32 bits through ec.
    return ec == std::errc() && end == s.data() + s.size();
}

// "C = CODE[/LAYER[/PATTERNBASE]]"
void parselegend(std::string_view value, TextLegend& legend, std::string_view source, int line) {
    value = trim(value);
    if (value.empty()) fail(source, line, "legend line without a character");
    // The character is taken by position before the equals sign is looked for, so '=' can itself
    // be given a meaning, as in "= = 38".
    const char c = value.front();
    if (!usable(c))
        fail(source, line, std::string("character '") + c + "' cannot be given a meaning");
    std::string_view rest = trim(value.substr(1));
    if (rest.empty() || rest.front() != '=')
        fail(source, line, "legend line must read \"C = CODE[/LAYER[/PATTERNBASE]]\"");
    rest.remove_prefix(1);
    // These defaults stand for the parts left out: "C = 38/101" gives code 38, layer 101 and
    // pattern base 0.
    int32_t parts[3] = {0, layer::Pass1, 0};
    int count = 0;
    while (true) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        // The count is tested first, so a fourth part is refused before it could be written past
        // the array. An empty part, as in "38/", fails in parseint.
        if (count == 3 || !parseint(part, parts[count]))
            fail(source, line, "legend line must read \"C = CODE[/LAYER[/PATTERNBASE]]\"");
        ++count;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (parts[0] < 0 || parts[0] > cell::LastCode)
        fail(source, line,
             "cell code " + std::to_string(parts[0]) + " is outside 0.." +
                 std::to_string(cell::LastCode));
    if (parts[1] < layer::Pass1 || parts[1] > layer::Pass3)
        fail(source, line, "layer " + std::to_string(parts[1]) + " is not 100, 101 or 102");
    if (parts[2] < 0)
        fail(source, line, "pattern base " + std::to_string(parts[2]) + " is negative");
    legend.define(c, parts[0], parts[1], parts[2]);
}

} // namespace

// Fills both directions: entries_ from character to cell for parsing, defaultchar_ from code to
// character for printing. The defaults are marked as not custom, which symbol relies on to prefer
// legend lines.
TextLegend::TextLegend() {
    for (const DefaultSymbol& d : kDefaults) {
        entries_[static_cast<unsigned char>(d.c)] = {true, d.code, layer::Pass1, 0, false};
        defaultchar_[d.code] = d.c;
    }
    for (int32_t code = cell::EatingFirst; code <= cell::EatingLast; ++code)
        defaultchar_[code] = kEatingChar;
}

void TextLegend::define(char c, int32_t code, int32_t layer, int32_t patternbase) {
    // The mask keeps the index within 0..127. A later definition of the same character replaces
    // the earlier one, defaults included.
    entries_[static_cast<unsigned char>(c) & 127] = {true, code, layer, patternbase, true};
}

const LegendEntry* TextLegend::find(char c) const {
    // Without the unsigned cast, a byte above 127 could become a negative char and then a wrong
    // index.
    const auto index = static_cast<unsigned char>(c);
    if (index >= entries_.size() || !entries_[index].defined) return nullptr;
    return &entries_[index];
}

// Looks for a custom entry matching code, layer and pattern base, then a custom entry with the
// same code, then the default character. With A = 38/100 and B = 38/101, a cell of code 38 on
// layer 101 prints B, while one on layer 102 prints A, the first with that code in character
// order.
char TextLegend::symbol(const tcell& cell) const {
    char bycode = 0;
    for (size_t c = 0; c < entries_.size(); ++c) {
        const LegendEntry& e = entries_[c];
        if (!e.custom || e.code != cell.code) continue;
        if (e.layer == cell.layer && e.patternbase == cell.patternbase) return static_cast<char>(c);
        if (bycode == 0) bycode = static_cast<char>(c);
    }
    if (bycode != 0) return bycode;
    // A record can hold codes outside the table, so the range is checked before indexing.
    if (cell.code >= 0 && cell.code < static_cast<int32_t>(defaultchar_.size())) {
        const char c = defaultchar_[cell.code];
        // A custom legend line may have taken the default character for another cell.
        if (c != 0 && (c == kEatingChar || !entries_[static_cast<unsigned char>(c)].custom))
            return c;
    }
    return kUnknownChar;
}

// Writes only the cells the map covers; the others in out, such as the ring at row and column 0,
// keep what the caller put there. An error found in the rows is thrown after earlier cells were
// already written, so out must not be used after a failure.
void parsetextmap(std::string_view text, LevelRecord& out, TextLegend* legendout,
                  std::string_view source, StartMark start) {
    TextLegend legend;
    std::string name, graphics = "computer.dxg";
    int32_t needed = 0;
    std::vector<std::string_view> rows;
    int maprow0 = 0; // line number of the first map row
    bool inmap = false;
    int line = 0;

    size_t pos = 0;
    // The comparison includes the end, so even an empty text gives one line. A text ending in a
    // newline gives an extra empty row, which is dropped after the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++line;
        const std::string_view content = trim(raw);
        // Once the map has begun, lines are no longer read as headers, since ':' is also a map
        // symbol. Blank lines are kept, so that row numbers still match line numbers.
        if (inmap) {
            rows.push_back(content);
            continue;
        }
        if (content.empty()) continue;
        // Only the first colon separates, so a value may contain more: "name: A:B" gives the name
        // "A:B".
        const size_t colon = content.find(':');
        const std::string_view key =
            colon == std::string_view::npos ? content : content.substr(0, colon);
        const std::string_view value =
            colon == std::string_view::npos ? "" : trim(content.substr(colon + 1));
        if (colon == std::string_view::npos)
            fail(source, line,
                 "expected \"name:\", \"graphics:\", \"needed:\", \"legend:\" or \"map:\"");
        if (key == "name") {
            name = value;
        } else if (key == "graphics") {
            graphics = value;
        } else if (key == "needed") {
            if (!parseint(value, needed) || needed < 0)
                fail(source, line, "needed must be a whole number of 0 or more");
        } else if (key == "legend") {
            parselegend(value, legend, source, line);
        } else if (key == "map") {
            if (!value.empty()) fail(source, line, "the map rows start on the line after \"map:\"");
            inmap = true;
            // Remembered so that later errors can name the line of a row: row index r stands on
            // line maprow0 + r.
            maprow0 = line + 1;
        } else {
            fail(source, line, "unknown header \"" + std::string(key) + "\"");
        }
    }
    if (!inmap) fail(source, line, "no \"map:\" line");
    // Only blank rows at the end are dropped; one in the middle stays and fails the width check
    // below.
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    if (rows.empty()) fail(source, maprow0, "the map has no rows");
    if (name.size() > kMaxStringLength) fail(source, 1, "the name is longer than 255 characters");
    if (graphics.size() > kMaxStringLength)
        fail(source, 1, "the graphics file name is longer than 255 characters");

    // The first row sets the width for all. Rows were trimmed before, so indentation does not
    // count.
    const size_t width = rows.front().size();
    if (width == 0) fail(source, maprow0, "the first map row is empty");
    if (rows.size() > static_cast<size_t>(kMaxLevelSide))
        fail(source, maprow0,
             "the map has " + std::to_string(rows.size()) + " rows, more than " +
                 std::to_string(kMaxLevelSide));
    if (width > static_cast<size_t>(kMaxLevelSide))
        fail(source, maprow0,
             "the map is " + std::to_string(width) + " columns wide, more than " +
                 std::to_string(kMaxLevelSide));

    int startcol = 0, startrow = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const int rowline = maprow0 + static_cast<int>(r);
        if (rows[r].size() != width)
            fail(source, rowline,
                 "row is " + std::to_string(rows[r].size()) + " characters wide, the first row " +
                     std::to_string(width));
        for (size_t c = 0; c < width; ++c) {
            // Grid cells start at 1: the top left character of the text goes to cells[1][1].
            tcell& cell = out.cells[r + 1][c + 1];
            const char ch = rows[r][c];
            if (ch == kStartChar) {
                // Rows are counted from 1, so 0 means that no start has been found yet.
                if (startrow != 0) fail(source, rowline, "a second start '@'");
                startcol = static_cast<int>(c) + 1;
                startrow = static_cast<int>(r) + 1;
                // The start is stored as an ordinary empty cell; its place survives only in startx
                // and starty.
                cell = tcell{};
                cell.code = cell::Empty;
                cell.layer = layer::Pass1;
                continue;
            }
            const LegendEntry* entry = legend.find(ch);
            if (entry == nullptr)
                fail(source, rowline,
                     std::string("character '") + ch + "' in column " + std::to_string(c + 1) +
                         " is not in the legend");
            // Resets the fields that the legend does not set, which would otherwise keep values
            // from an earlier use of the record.
            cell = tcell{};
            cell.code = entry->code;
            cell.layer = entry->layer;
            cell.patternbase = entry->patternbase;
        }
    }
    if (startrow == 0 && start == StartMark::Required)
        fail(source, maprow0, "the map has no start '@'");

    out.levelname = name;
    out.graphicsfile = graphics;
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(rows.size());
    // Gives the middle of the start cell in pixels: a start in column 3 lies 3.5 cell sizes from
    // the left. A map without a start gets 0 in both.
    out.startx = startrow == 0 ? 0 : startcol * kCellPixels + kCellPixels / 2;
    out.starty = startrow == 0 ? 0 : startrow * kCellPixels + kCellPixels / 2;
    out.reserved = 0;
    out.needed = needed;
    // The legend is handed out only after a full parse, so on failure the caller's legend is
    // unchanged.
    if (legendout != nullptr) *legendout = legend;
}

void loadtextmap(const std::string& path, LevelRecord& out, TextLegend* legend) {
    // The reasons of the file readers: "is a directory", "No such file or directory" and the like.
    std::vector<uint8_t> bytes;
    try {
        bytes = readwholefile(path, kMaxTextMapBytes);
    } catch (const FileError& e) {
        throw std::runtime_error(path + ": cannot open the text map (" + e.what() + ")");
    }
    // The path serves as the source, so parse errors name the file.
    parsetextmap(std::string(bytes.begin(), bytes.end()), out, legend, path);
}

// Includes the ring around the level: a height of 10 gives rows 0 to 11, that is 12 strings. The
// limit keeps the last index inside the grid for the largest levels.
std::vector<std::string> printgrid(const LevelRecord& level, const TextLegend& legend) {
    std::vector<std::string> rows;
    const int32_t lastrow = std::min<int32_t>(level.height + 1, kGridSize - 1);
    const int32_t lastcol = std::min<int32_t>(level.width + 1, kGridSize - 1);
    for (int32_t r = 0; r <= lastrow; ++r) {
        std::string row;
        for (int32_t c = 0; c <= lastcol; ++c)
            row += legend.symbol(level.cells[r][c]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Covers the same area as printgrid, so the column and row match the printed text counted from 0.
// The test on kUnknownChar is unambiguous for parsed legends, because usable refuses that
// character in a legend line.
std::vector<UnknownCell> unknowncells(const LevelRecord& level, const TextLegend& legend) {
    std::vector<UnknownCell> cells;
    const int32_t lastrow = std::min<int32_t>(level.height + 1, kGridSize - 1);
    const int32_t lastcol = std::min<int32_t>(level.width + 1, kGridSize - 1);
    for (int32_t r = 0; r <= lastrow; ++r)
        for (int32_t c = 0; c <= lastcol; ++c)
            if (legend.symbol(level.cells[r][c]) == kUnknownChar)
                cells.push_back({c, r, level.cells[r][c].code});
    return cells;
}
