// The levels file (".lev"): the game's directory and single-level readers, the editor's
// whole-file reader and writer.
#include "shared/levelsfile.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "shared/atomicfile.h"
#include "shared/binio.h"
#include "shared/filebytes.h"

namespace {

// Turns the bytes of a levels file into records and back. When reading, readheader takes the
// directory, seektolevel moves to a record by its offset, readrecord checks that record while
// skipping its cells, and storerecord then copies it into a LevelRecord, so a damaged record fails
// before the destination is touched. readlevel fetches a single record from disk using a directory
// read earlier. When writing, encodelevelsfile computes the offsets first and lays out the bytes
// in memory, and writelevelsfile then replaces the file with them.
constexpr int32_t kCellBytes = 16;
constexpr size_t kMaxRecordBytes = size_t(kMaxLevelRecordBytes);

std::string displayname(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string levelword(int k) {
    return "level " + std::to_string(k);
}

// What is wrong with a level's width or height; empty when it fits the grid.
std::string sizeproblem(int k, const char* side, int32_t value) {
    if (value >= 1 && value <= kMaxLevelSide) return {};
    return levelword(k) + " has " + side + " " + std::to_string(value) + "; it must be 1 to " +
           std::to_string(kMaxLevelSide);
}

// The count is checked before it can be used to index the 1001-entry offsets. The table is stored
// at full size, so 1000 entries are read however few levels there are.
Tlevels readheader(BinaryReader& in) {
    Tlevels header;
    header.reserved = in.readint32("the header");
    header.author = in.readstring("the author");
    header.levelcount = in.readint32("the level count");
    if (header.levelcount < 0 || header.levelcount > kMaxLevels)
        in.fail("the level count is " + std::to_string(header.levelcount) + "; it must be 0 to " +
                std::to_string(kMaxLevels));
    for (int k = 1; k <= kMaxLevels; ++k)
        header.offsets[k] = in.readint32("the offsets table");
    return header;
}

// Moves to level k's record; the reader's buffer holds the file from fileposition 'base' on.
void seektolevel(BinaryReader& in, const Tlevels& header, int k, size_t filesize, size_t base) {
    // The offset is tested against the size of the whole file, because the buffer may hold just
    // one record. With base equal to the offset, as in readlevel, the seek goes to 0; with base 0
    // it goes to the offset itself.
    int32_t offset = header.offsets[k];
    if (offset < 0 || size_t(offset) >= filesize)
        in.fail(levelword(k) + " starts at " + std::to_string(offset) + ", outside the file");
    in.seek(size_t(offset) - base, levelword(k));
}

// A level record's fields, checked; the cells stay in the buffer at cellsat.
struct RecordView {
    std::string graphicsfile, levelname;
    int32_t startx = 0, starty = 0, reserved = 0, width = 0, height = 0, needed = 0;
    size_t cellsat = 0;
};

RecordView readrecord(BinaryReader& in, int k) {
    std::string level = levelword(k);
    RecordView record;
    record.graphicsfile = in.readstring(level + "'s graphics file name");
    record.levelname = in.readstring(level + "'s name");
    record.startx = in.readint32(level + "'s start position");
    record.starty = in.readint32(level + "'s start position");
    record.reserved = in.readint32(level + "'s fields");
    record.width = in.readint32(level + "'s width");
    record.height = in.readint32(level + "'s height");
    // Both sides must be within 1 to 99 before they are multiplied: a negative one cast to size_t
    // would give a huge cell size. A bad width is reported ahead of a bad height.
    for (std::string problem :
         {sizeproblem(k, "width", record.width), sizeproblem(k, "height", record.height)})
        if (!problem.empty()) in.fail(problem);
    size_t cellbytes = size_t(kCellBytes) * size_t(record.width) * size_t(record.height);
    // The 4 is the needed field behind the cells: a 40 x 40 level must have 25600 + 4 bytes left
    // here.
    if (in.remaining() < cellbytes + 4) in.fail(level + " ends past the end of the file");
    record.cellsat = in.position();
    in.skip(cellbytes, level + "'s cells");
    record.needed = in.readint32(level + "'s needed infotrons");
    return record;
}

// Copies a checked record into level: its fields and the stored words of its cells.
void storerecord(BinaryReader& in, RecordView& record, LevelRecord& level) {
    // readrecord has already found these bytes to be there, and in must be the reader it used,
    // since cellsat is a position in that buffer. The phase and image offsets of a cell are not in
    // the file and keep their values.
    in.seek(record.cellsat, "the cells");
    for (int r = 1; r <= record.height; ++r)
        for (int c = 1; c <= record.width; ++c) {
            tcell& cell = level.cells[r][c];
            cell.code = in.readint32("a cell");
            cell.spare = in.readint32("a cell");
            cell.layer = in.readint32("a cell");
            cell.patternbase = in.readint32("a cell");
        }
    level.graphicsfile = std::move(record.graphicsfile);
    level.levelname = std::move(record.levelname);
    level.startx = record.startx;
    level.starty = record.starty;
    level.reserved = record.reserved;
    level.width = record.width;
    level.height = record.height;
    level.needed = record.needed;
}

// Also guards the offsets table: k = 0 or a k past the count is refused before offsets[k] is used.
void checklevelnumber(const Tlevels& levels, int k, std::string_view name) {
    if (k < 1 || k > levels.levelcount)
        throw FormatError(std::string(name) + ": there is no " + levelword(k) +
                          "; the file holds " + std::to_string(levels.levelcount) + " levels");
}

} // namespace

// levels is assigned at the very end, so an error leaves the caller's directory as it was,
// although names of levels ahead of the damaged one have been replaced by then.
void parselevelsdirectory(std::span<const uint8_t> file, std::string_view name, Tlevels& levels,
                          std::span<std::string, kMaxLevels + 1> levelnames) {
    BinaryReader in(file, name);
    Tlevels header = readheader(in);
    // Only where each record starts and its name: a damaged record is reported when its level
    // is read, and the other levels stay playable.
    for (int k = 1; k <= header.levelcount; ++k) {
        seektolevel(in, header, k, file.size(), 0);
        in.readstring(levelword(k) + "'s graphics file name");
        levelnames[k] = in.readstring(levelword(k) + "'s name");
    }
    levels = std::move(header);
}

void readlevelsdirectory(const std::string& path, Tlevels& levels,
                         std::span<std::string, kMaxLevels + 1> levelnames) {
    parselevelsdirectory(readwholefile(path, kMaxLevelsFileBytes), displayname(path), levels,
                         levelnames);
}

void parselevel(std::span<const uint8_t> file, std::string_view name, const Tlevels& levels, int k,
                LevelRecord& level) {
    checklevelnumber(levels, k, name);
    BinaryReader in(file, name);
    seektolevel(in, levels, k, file.size(), 0);
    RecordView record = readrecord(in, k);
    storerecord(in, record, level);
}

void readlevel(const std::string& path, const Tlevels& levels, int k, LevelRecord& level) {
    std::string name = displayname(path);
    checklevelnumber(levels, k, name);
    // Only the record is read: from its offset, at most the longest record there can be.
    int32_t offset = std::max(levels.offsets[k], 0);
    // A negative offset was raised to 0 only to have a place to read from; seektolevel looks at
    // the original value and fails on it. An offset past the end gives an empty part, and its
    // filesize makes seektolevel fail too.
    FilePart part = readfilepart(path, uint64_t(offset), kMaxRecordBytes, kMaxLevelsFileBytes);
    BinaryReader in(part.bytes, name);
    seektolevel(in, levels, k, part.filesize, size_t(offset));
    RecordView record = readrecord(in, k);
    storerecord(in, record, level);
}

LevelsFile parselevelsfile(std::span<const uint8_t> file, std::string_view name, int capacity) {
    BinaryReader in(file, name);
    LevelsFile result;
    result.header = readheader(in);
    int count = result.header.levelcount;
    if (count > capacity)
        in.fail("the file holds " + std::to_string(count) + " levels; at most " +
                std::to_string(capacity) + " can be opened");
    // Every record is checked before any is stored, so a damaged file costs no allocation.
    std::vector<RecordView> records;
    records.reserve(size_t(count));
    for (int k = 1; k <= count; ++k) {
        // Each record is found through its own offset, so records may lie in any order or have
        // gaps between them; only the writer packs them.
        seektolevel(in, result.header, k, file.size(), 0);
        records.push_back(readrecord(in, k));
    }
    result.levels.resize(size_t(count));
    for (int k = 1; k <= count; ++k)
        storerecord(in, records[size_t(k - 1)], result.levels[size_t(k - 1)]);
    return result;
}

LevelsFile readlevelsfile(const std::string& path, int capacity) {
    return parselevelsfile(readwholefile(path, kMaxLevelsFileBytes), displayname(path), capacity);
}

// The 26 is two length bytes, five integers and the needed field: 2 + 20 + 4. A 40 x 40 level
// "Untitled" with "computer.dxg" takes 12 + 8 + 25600 + 26 = 25646 bytes. This must match what
// encodelevelsfile writes, or its offsets would miss the records.
int64_t levelrecordbytes(const LevelRecord& level) {
    return int64_t(level.graphicsfile.size()) + int64_t(level.levelname.size()) +
           int64_t(kCellBytes) * level.width * level.height + 26;
}

std::vector<uint8_t> encodelevelsfile(const LevelsFile& file) {
    if (file.levels.size() > size_t(kMaxLevels))
        throw FormatError("there are " + std::to_string(file.levels.size()) +
                          " levels; a levels file holds at most " + std::to_string(kMaxLevels));
    int count = int(file.levels.size());
    for (int k = 1; k <= count; ++k) {
        const LevelRecord& level = file.levels[size_t(k - 1)];
        for (std::string problem :
             {sizeproblem(k, "width", level.width), sizeproblem(k, "height", level.height)})
            if (!problem.empty()) throw FormatError(problem);
    }

    // The offsets come first: each record follows the previous one with no gap. The largest
    // possible file (1000 records of 99 x 99 cells) still fits the 32-bit offsets.
    std::array<int32_t, kMaxLevels + 1> offsets = file.header.offsets;
    // With a 10-character author the first record starts at 4009 + 10 = 4019. An author over 255
    // characters is cut only in this sum; writestring refuses it below.
    offsets[1] = kLevelsHeaderBytes + int32_t(std::min<size_t>(file.header.author.size(), 255));
    for (int k = 1; k < count; ++k)
        offsets[k + 1] = offsets[k] + int32_t(levelrecordbytes(file.levels[size_t(k - 1)]));

    std::vector<uint8_t> bytes;
    // The last record's start plus its length is the size of the whole file. With no levels there
    // is no last record to index, hence the test.
    if (count > 0)
        bytes.reserve(size_t(offsets[count] + levelrecordbytes(file.levels[size_t(count - 1)])));
    BinaryWriter out(bytes);
    out.writeint32(file.header.reserved);
    out.writestring(file.header.author, "the author");
    out.writeint32(count);
    for (int k = 1; k <= kMaxLevels; ++k)
        out.writeint32(offsets[k]);
    for (int k = 1; k <= count; ++k) {
        const LevelRecord& level = file.levels[size_t(k - 1)];
        out.writestring(level.graphicsfile, levelword(k) + "'s graphics file name");
        out.writestring(level.levelname, levelword(k) + "'s name");
        out.writeint32(level.startx);
        out.writeint32(level.starty);
        out.writeint32(level.reserved);
        out.writeint32(level.width);
        out.writeint32(level.height);
        for (int r = 1; r <= level.height; ++r)
            for (int c = 1; c <= level.width; ++c) {
                const tcell& cell = level.cells[r][c];
                out.writeint32(cell.code);
                out.writeint32(cell.spare);
                out.writeint32(cell.layer);
                out.writeint32(cell.patternbase);
            }
        out.writeint32(level.needed);
    }
    return bytes;
}

void writelevelsfile(const std::string& path, const LevelsFile& file) {
    std::vector<uint8_t> bytes;
    try {
        // Everything is encoded before the file is touched, so a level that cannot be stored
        // leaves the old file in place. The encoder does not know the path, so its message gets
        // the file's name here.
        bytes = encodelevelsfile(file);
    } catch (const FormatError& error) {
        throw FormatError(displayname(path) + ": " + error.what());
    }
    replacefileatomically(path, bytes);
}
