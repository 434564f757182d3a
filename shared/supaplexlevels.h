// Levels files of the 1991 SupaPlex format: reading one, its titles, and a level translated into a
// level record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fileerror.h"
#include "shared/levelrecord.h"

constexpr int kSupaplexLevels = 111;
constexpr size_t kSupaplexRecordBytes = 1536;
constexpr size_t kSupaplexFileBytes = kSupaplexLevels * kSupaplexRecordBytes; // 333 blocks of 512
constexpr size_t kSupaplexTitleChars = 23;
constexpr int kSupaplexColumns = 60; // the stored grid, border ring included
constexpr int kSupaplexRows = 24;
// An imported level: the stored grid without its border ring.
constexpr int kImportWidth = kSupaplexColumns - 2;
constexpr int kImportHeight = kSupaplexRows - 2;

// The first 111 records of a SupaPlex levels file; what follows them in the file is ignored.
struct SupaplexLevels {
    std::string name;           // the file's name without directory, for messages
    std::vector<uint8_t> bytes; // exactly kSupaplexFileBytes
};

// Reads the file. Throws FileError when it cannot be read and FormatError ("Levels.dat: the file
// is 1000 bytes long; ...") when it is shorter than 111 records.
SupaplexLevels readsupaplexlevels(const std::string& path);
SupaplexLevels parsesupaplexlevels(std::span<const uint8_t> file, std::string_view name);

// Level n's title (n 1..111): its 23 characters as stored, untrimmed, for the "N TITLE" list.
std::string supaplextitle(const SupaplexLevels& file, int n);
// Level n's line of the import list: n in decimal, one space, the title as stored.
std::string supaplexlistline(const SupaplexLevels& file, int n);

// The name an imported level gets from its title when the user names none: the title with
// surrounding spaces and dashes trimmed, "Untitled" when nothing is left.
std::string importlevelname(std::string_view title);

// Level n (1..111) into level, which the caller gives as a new level (graphics, name, every cell
// (16, 0, 100, 0)): width 58, height 22, cell (r, c) from the stored tile at row r, column c
// through the translation tables, start at pixels (100, 100), needed 0, reserved 0. The name,
// the graphics file and the cells outside the level proper are left as they are. Throws
// std::out_of_range for n outside 1..111.
void translatesupaplexlevel(const SupaplexLevels& file, int n, LevelRecord& level);
