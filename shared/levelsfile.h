// The levels file (".lev"): the game's directory and single-level readers, the editor's
// whole-file reader and writer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fileerror.h"
#include "shared/levelrecord.h"

// Header size without the author's characters: reserved, author length, levelcount, offsets.
constexpr int32_t kLevelsHeaderBytes = 4009;
// The longest record: two 255-character strings, five integers, 99 x 99 cells, needed.
constexpr int64_t kMaxLevelRecordBytes = 2 * 256 + 5 * 4 + 16 * kMaxLevelSide * kMaxLevelSide + 4;
// The largest file the format can hold: the longest author and 1000 of the longest records.
// The readers refuse a larger one before reading it.
constexpr int64_t kMaxLevelsFileBytes =
    kLevelsHeaderBytes + 255 + int64_t(kMaxLevels) * kMaxLevelRecordBytes;

// Errors: FileError when the file cannot be read or written, FormatError when its content is
// damaged ("Quillnest.lev: level 3 ends past the end of the file"). Messages name the file by
// its name without directory.

// Game, start-up: the directory into levels and level k's name into levelnames[k]. The header,
// the offsets and the names are checked; the rest of a record only when readlevel reads it.
void readlevelsdirectory(const std::string& path, Tlevels& levels,
                         std::span<std::string, kMaxLevels + 1> levelnames);
void parselevelsdirectory(std::span<const uint8_t> file, std::string_view name, Tlevels& levels,
                          std::span<std::string, kMaxLevels + 1> levelnames);

// Game: level k (1..levels.levelcount) into level. Only the stored fields change, and only the
// four stored words of cells[1..height][1..width]; on an error level is left unchanged.
void readlevel(const std::string& path, const Tlevels& levels, int k, LevelRecord& level);
void parselevel(std::span<const uint8_t> file, std::string_view name, const Tlevels& levels, int k,
                LevelRecord& level);

// The editor's whole file in memory; levels[k - 1] is level k.
struct LevelsFile {
    Tlevels header; // levelcount and the used offsets are set by the reader and the writer
    std::vector<LevelRecord> levels;
};

// Editor: the whole file. A file with more than capacity levels is refused and nothing loaded.
LevelsFile readlevelsfile(const std::string& path, int capacity);
LevelsFile parselevelsfile(std::span<const uint8_t> file, std::string_view name, int capacity);

// Editor: the file's bytes. levelcount is the number of levels held; offsets 1..levelcount are
// computed so the records follow the header in order; later offsets are written as held.
// Refuses (FormatError) strings over 255 characters, sizes outside 1..99, over 1000 levels.
std::vector<uint8_t> encodelevelsfile(const LevelsFile& file);
// Replaces the file atomically with encodelevelsfile's bytes.
void writelevelsfile(const std::string& path, const LevelsFile& file);

// A record's length in bytes: g + m + 16 * w * h + 26.
int64_t levelrecordbytes(const LevelRecord& level);
