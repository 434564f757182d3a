// Levels files of the 1991 SupaPlex format: reading one, its titles, and a level translated into a
// level record.
#include "shared/supaplexlevels.h"

#include <array>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "shared/filebytes.h"

namespace {

// Keeps the 111 fixed-size records of a SupaPlex file in one buffer and cuts views out of it by
// level number. Parsing checks the length once, so later lookups need only a valid level number,
// which record() checks for titles and translation alike. Translation turns tile bytes into cells
// through three tables built at compile time from one list of rows.
constexpr size_t kTitleAt = 1446;

// The tile bytes whose cell differs from plain circuit (code 16, layer 100, pattern 0).
struct TileRow {
    uint8_t tile;
    int32_t code, patternbase, layer;
};
// The columns are tile, code, patternbase and layer. Tiles 2, 3, 21, 22, 23, 25 and those from 39
// up have no row and become plain circuit.
constexpr TileRow kTileRows[] = {
    {0, 15, 0, 100},  {1, 20, 0, 100},  {4, 12, 0, 100},  {5, 28, 0, 100},  {6, 41, 0, 100},
    {7, 63, 0, 100},  {8, 21, 0, 100},  {9, 49, 0, 102},  {10, 50, 0, 102}, {11, 51, 0, 102},
    {12, 52, 0, 102}, {13, 49, 0, 102}, {14, 50, 0, 102}, {15, 51, 0, 102}, {16, 52, 0, 102},
    {17, 38, 0, 100}, {18, 21, 0, 100}, {19, 53, 0, 100}, {20, 19, 0, 100}, {24, 39, 0, 100},
    {26, 29, 0, 100}, {27, 29, 1, 100}, {28, 32, 0, 100}, {29, 35, 0, 100}, {30, 56, 0, 100},
    {31, 35, 0, 100}, {32, 56, 0, 100}, {33, 34, 0, 100}, {34, 35, 0, 100}, {35, 35, 0, 100},
    {36, 36, 0, 100}, {37, 31, 0, 100}, {38, 31, 1, 100},
};

using TileTable = std::array<int32_t, 256>;

// The member pointer picks the column, so one function builds all three tables. The fallback is
// filled in first and the listed rows then overwrite it: tile 27 gets code 29, pattern 1 and layer
// 100.
constexpr TileTable maketable(int32_t fallback, int32_t TileRow::*field) {
    TileTable table{};
    table.fill(fallback);
    for (const TileRow& row : kTileRows)
        table[row.tile] = row.*field;
    return table;
}

// Indexed by the tile byte.
constexpr TileTable kImportCode = maketable(16, &TileRow::code);
constexpr TileTable kImportPatternbase = maketable(0, &TileRow::patternbase);
constexpr TileTable kImportLayer = maketable(100, &TileRow::layer);

static_assert(kImportCode[27] == 29 && kImportPatternbase[27] == 1);
// Tiles 16 and 17 sit on either side of the point where the layer falls back from 102 to 100.
static_assert(kImportLayer[16] == 102 && kImportLayer[17] == 100);
static_assert(kImportCode[3] == 16 && kImportCode[25] == 16 && kImportCode[255] == 16);

void checklevelnumber(const SupaplexLevels& file, int n) {
    if (n < 1 || n > kSupaplexLevels)
        throw std::out_of_range(file.name + ": there is no level " + std::to_string(n) +
                                "; the file holds levels 1 to " + std::to_string(kSupaplexLevels));
}

// Level 1 starts at byte 0 and level 111 at 168,960, ending at 170,496, the buffer's exact size.
// The span points into file.bytes and must not outlive it.
std::span<const uint8_t> record(const SupaplexLevels& file, int n) {
    checklevelnumber(file, n);
    return std::span<const uint8_t>(file.bytes)
        .subspan(size_t(n - 1) * kSupaplexRecordBytes, kSupaplexRecordBytes);
}

} // namespace

SupaplexLevels parsesupaplexlevels(std::span<const uint8_t> file, std::string_view name) {
    if (file.size() < kSupaplexFileBytes)
        throw FormatError(std::string(name) + ": the file is " + std::to_string(file.size()) +
                          " bytes long; a SupaPlex levels file holds " +
                          std::to_string(kSupaplexLevels) + " levels of " +
                          std::to_string(kSupaplexRecordBytes) + " bytes (" +
                          std::to_string(kSupaplexFileBytes) + " bytes)");
    SupaplexLevels result;
    result.name = name;
    result.bytes.assign(file.begin(), file.begin() + std::ptrdiff_t(kSupaplexFileBytes));
    return result;
}

SupaplexLevels readsupaplexlevels(const std::string& path) {
    // Only the records are read: a longer file's tail is never needed, whatever its size.
    FilePart part = readfilepart(path, 0, kSupaplexFileBytes, std::numeric_limits<uint64_t>::max());
    return parsesupaplexlevels(part.bytes, std::filesystem::path(path).filename().string());
}

std::string supaplextitle(const SupaplexLevels& file, int n) {
    // The title is bytes 1446 to 1468 of the record, behind the 60 * 24 = 1440 tile bytes.
    std::span<const uint8_t> title = record(file, n).subspan(kTitleAt, kSupaplexTitleChars);
    return std::string(title.begin(), title.end());
}

std::string supaplexlistline(const SupaplexLevels& file, int n) {
    return std::to_string(n) + " " + supaplextitle(file, n);
}

std::string importlevelname(std::string_view title) {
    constexpr std::string_view kTrimmed = " -";
    size_t first = title.find_first_not_of(kTrimmed);
    // Must return before the substring is taken, as there is no first or last character to keep.
    // Otherwise only the ends are trimmed: "-- RED-HOT --" gives "RED-HOT".
    if (first == std::string_view::npos) return "Untitled";
    size_t last = title.find_last_not_of(kTrimmed);
    return std::string(title.substr(first, last - first + 1));
}

void translatesupaplexlevel(const SupaplexLevels& file, int n, LevelRecord& level) {
    // Throws for a bad level number before anything in level is changed.
    std::span<const uint8_t> tiles = record(file, n);
    level.width = kImportWidth;
    level.height = kImportHeight;
    level.startx = 100;
    level.starty = 100;
    level.reserved = 0;
    level.needed = 0;
    // The stored ring (row 0, the last row, column 0, the last column) is dropped: the cell of
    // row r, column c comes from the tile of the same row and column.
    for (int r = 1; r <= kImportHeight; ++r)
        for (int c = 1; c <= kImportWidth; ++c) {
            // Row and column need no shift, because index 0 of each is the ring. Cell (1, 1) reads
            // tile 61 and cell (22, 58) reads tile 60 * 22 + 58 = 1378.
            uint8_t tile = tiles[size_t(kSupaplexColumns * r + c)];
            tcell& cell = level.cells[r][c];
            cell.code = kImportCode[tile];
            cell.spare = 0;
            cell.layer = kImportLayer[tile];
            cell.patternbase = kImportPatternbase[tile];
        }
}
