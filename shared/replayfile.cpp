// The replay file: its checked reader and its writer.
#include "shared/replayfile.h"

#include <algorithm>
#include <filesystem>

#include "shared/atomicfile.h"
#include "shared/binio.h"
#include "shared/dirlookup.h"
#include "shared/filebytes.h"
#include "shared/printable.h"

namespace {

// Turns a Replay into little-endian bytes and back. The encoder and the parser share the problem
// functions, which return an empty string when all is well, so both directions refuse the same bad
// values. Encoding checks everything before it produces a byte; parsing checks fields as they
// arrive and the totals last. The field order in encodereplay and parsereplay must stay the same.
// A digest of the level record ties a replay to the level it was played on.
constexpr char kMagic[4] = {'Q', 'N', 'R', 'P'};

// The low byte is read in its own statement because C++ does not fix the order of two reads inside
// one expression. Bytes 2C 01 give 0x012C, which is 300.
uint16_t readuint16(BinaryReader& in, std::string_view what) {
    const uint16_t low = in.readbyte(what);
    return uint16_t(low | uint16_t(in.readbyte(what)) << 8);
}

uint32_t readuint32(BinaryReader& in, std::string_view what) {
    return static_cast<uint32_t>(in.readint32(what));
}

// Low half first, again in a separate statement. The high half is widened before the shift, since
// shifting a 32-bit value by 32 is undefined.
uint64_t readuint64(BinaryReader& in, std::string_view what) {
    const uint64_t low = readuint32(in, what);
    return low | uint64_t(readuint32(in, what)) << 32;
}

// Writes the lowest `bytes` bytes of value, least significant first: 300 in two bytes becomes 2C
// 01. Higher bits are dropped silently, so a caller must pass a value that fits.
void put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k)
        out.push_back(uint8_t(value >> (8 * k)));
}

std::string runword(size_t k) {
    return "run " + std::to_string(k + 1);
}

// What is wrong with a run; empty when nothing is.
std::string runproblem(const ReplayRun& run, size_t k) {
    if (run.count == 0) return runword(k) + " has no frames";
    if (run.count > kMaxReplayFrames)
        return runword(k) + " has " + std::to_string(run.count) +
               " frames; a replay holds at most " + std::to_string(kMaxReplayFrames);
    if (run.frame.elapsed > kMaxReplayElapsed)
        return runword(k) + " has a frame of " + std::to_string(run.frame.elapsed) +
               " ms; a frame lasts at most " + std::to_string(kMaxReplayElapsed) + " ms";
    // Known covers bits 0 to 12, so a word with bit 13 set (8192) is refused.
    if ((run.frame.input & ~replayinput::Known) != 0)
        return runword(k) + " has unknown input bits " + std::to_string(run.frame.input);
    if (run.frame.speed < kReplaySlowest || run.frame.speed > kReplayFastest)
        return runword(k) + " has the speed " + std::to_string(run.frame.speed) + "; it must be " +
               std::to_string(kReplaySlowest) + " to " + std::to_string(kReplayFastest);
    return {};
}

std::string nameproblem(const Replay& r) {
    // 255 is also the room kMaxReplayBytes leaves for the name, so a longer name could make a file
    // larger than the reader's limit.
    if (isbarefilename(r.levelsfile) && r.levelsfile.size() <= 255) return {};
    return "the levels file name \"" + printable(r.levelsfile) + "\" is not a plain file name";
}

std::string levelproblem(const Replay& r) {
    if (r.level >= 1 && r.level <= kMaxLevels) return {};
    return "the level number is " + std::to_string(r.level) + "; it must be 1 to " +
           std::to_string(kMaxLevels);
}

std::string outcomeproblem(const Replay& r) {
    // One comparison is enough because the outcome is unsigned and its values run from 0 to 3
    // without a gap.
    if (r.outcome <= replayoutcome::Aborted) return {};
    return "the outcome is " + std::to_string(r.outcome) + "; it must be 0 to 3";
}

// The counts against the runs: the frame count is their sum, the level time the sum of the
// frames not paused; and no more frames and time than a level recorded can last.
std::string countsproblem(const Replay& r) {
    // Summed in 64 bits so that large counts cannot wrap to a believable 32-bit total. Three
    // frames of 20 ms and two paused ones of 20 ms give frames 5, duration 100 and time 60.
    uint64_t frames = 0, time = 0, duration = 0;
    for (const ReplayRun& run : r.runs) {
        frames += run.count;
        duration += uint64_t(run.count) * run.frame.elapsed;
        if (!(run.frame.input & replayinput::Paused))
            time += uint64_t(run.count) * run.frame.elapsed;
    }
    // runproblem limits a single run only: two runs of 2^23 frames each pass there and are refused
    // here.
    if (frames > kMaxReplayFrames)
        return "the runs hold " + std::to_string(frames) + " frames; a replay holds at most " +
               std::to_string(kMaxReplayFrames);
    if (duration > kMaxReplayDuration)
        return "the frames last " + std::to_string(duration) + " ms; a replay lasts at most " +
               std::to_string(kMaxReplayDuration) + " ms";
    if (frames != r.frames)
        return "the frame count is " + std::to_string(r.frames) + " but the runs hold " +
               std::to_string(frames) + " frames";
    // The level time is part of the duration, already held to 14,400,000 ms, so a matching value
    // fits its four stored bytes.
    if (time != r.time)
        return "the level time is " + std::to_string(r.time) + " ms but the frames add up to " +
               std::to_string(time) + " ms";
    return {};
}

std::string displayname(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

uint64_t leveldigest(const LevelRecord& record) {
    // Fed in the order and widths the levels file stores the record, without building its bytes.
    uint64_t h = 0xCBF29CE484222325ull;
    // Takes the low `bytes` bytes, lowest first, and xors before it multiplies. Another order or
    // width gives other digests, and replays already recorded would then no longer match their
    // levels.
    auto feed = [&h](uint64_t value, int bytes) {
        for (int k = 0; k < bytes; ++k) {
            h ^= uint8_t(value >> (8 * k));
            h *= 0x100000001B3ull;
        }
    };
    auto text = [&feed](const std::string& s) {
        // The length goes in before the characters, so that moving a character from the end of one
        // string to the start of the next changes the bytes fed.
        feed(s.size(), 1);
        for (const char c : s)
            feed(uint8_t(c), 1);
    };
    text(record.graphicsfile);
    text(record.levelname);
    for (int32_t v : {record.startx, record.starty, record.reserved, record.width, record.height})
        feed(uint32_t(v), 4);
    // The sizes were fed above as they are; the clamp limits only the walk over the cells. A
    // negative size visits no cell, and an oversized one stops at kMaxLevelSide.
    const int32_t width = std::clamp(record.width, 0, kMaxLevelSide);
    const int32_t height = std::clamp(record.height, 0, kMaxLevelSide);
    for (int32_t r = 1; r <= height; ++r)
        for (int32_t c = 1; c <= width; ++c) {
            const tcell& cell = record.cells[size_t(r)][size_t(c)];
            for (int32_t v : {cell.code, cell.spare, cell.layer, cell.patternbase})
                feed(uint32_t(v), 4);
        }
    feed(uint32_t(record.needed), 4);
    return h;
}

std::vector<uint8_t> encodereplay(const Replay& r) {
    // The first problem found is kept and the later checks are skipped. The number of runs is
    // tested before the runs are walked.
    std::string problem = nameproblem(r);
    if (problem.empty()) problem = levelproblem(r);
    if (problem.empty()) problem = outcomeproblem(r);
    if (problem.empty() && r.runs.size() > kMaxReplayRuns)
        problem = "there are " + std::to_string(r.runs.size()) + " runs; at most " +
                  std::to_string(kMaxReplayRuns) + " can be stored";
    for (size_t k = 0; problem.empty() && k < r.runs.size(); ++k)
        problem = runproblem(r.runs[k], k);
    if (problem.empty()) problem = countsproblem(r);
    if (!problem.empty()) throw FormatError(problem);

    std::vector<uint8_t> out;
    // 39 header bytes, the name and 12 bytes a run: a 13-character name with two runs takes 39 +
    // 13 + 24 = 76 bytes.
    out.reserve(kReplayHeaderBytes + r.levelsfile.size() + r.runs.size() * kReplayRunBytes);
    for (const char c : kMagic)
        out.push_back(uint8_t(c));
    put(out, kReplayVersion, 2);
    BinaryWriter(out).writestring(r.levelsfile, "the levels file name");
    put(out, uint64_t(r.level), 2);
    put(out, r.digest, 8);
    put(out, r.seed, 8);
    put(out, r.ballcharacter ? 1 : 0, 1);
    put(out, r.outcome, 1);
    put(out, r.time, 4);
    put(out, r.frames, 4);
    put(out, r.runs.size(), 4);
    for (const ReplayRun& run : r.runs) {
        put(out, run.count, 4);
        put(out, run.frame.elapsed, 4);
        put(out, run.frame.input, 2);
        put(out, run.frame.speed, 2);
    }
    return out;
}

Replay parsereplay(std::span<const uint8_t> file, std::string_view name) {
    BinaryReader in(file, name);
    for (const char c : kMagic)
        if (in.readbyte("the file's type") != uint8_t(c)) in.fail("not a replay file");
    // Checked before the other fields, because their layout is known only for this version.
    const uint16_t version = readuint16(in, "the version");
    if (version != kReplayVersion)
        in.fail("replay version " + std::to_string(version) + "; this game reads version " +
                std::to_string(kReplayVersion));
    Replay r;
    r.levelsfile = in.readstring("the levels file name");
    if (std::string problem = nameproblem(r); !problem.empty()) in.fail(problem);
    r.level = readuint16(in, "the level number");
    if (std::string problem = levelproblem(r); !problem.empty()) in.fail(problem);
    r.digest = readuint64(in, "the level digest");
    r.seed = readuint64(in, "the seed");
    const uint8_t character = in.readbyte("the character");
    if (character > 1)
        in.fail("the character is " + std::to_string(character) + "; it must be 0 or 1");
    r.ballcharacter = character == 1;
    r.outcome = in.readbyte("the outcome");
    if (std::string problem = outcomeproblem(r); !problem.empty()) in.fail(problem);
    r.time = readuint32(in, "the level time");
    r.frames = readuint32(in, "the frame count");
    const uint32_t runs = readuint32(in, "the run count");
    if (runs > kMaxReplayRuns)
        in.fail("the run count is " + std::to_string(runs) + "; at most " +
                std::to_string(kMaxReplayRuns));
    // Checked against the bytes there before anything is allocated for the runs.
    const uint64_t needed = uint64_t(runs) * kReplayRunBytes;
    // With this check and the next, exactly the runs' bytes are left: three runs need 36, so both
    // 35 and 37 are refused.
    if (in.remaining() < needed)
        in.fail("the file ends inside the runs: " + std::to_string(runs) + " runs need " +
                std::to_string(needed) + " bytes, " + std::to_string(in.remaining()) +
                " are there");
    if (in.remaining() > needed)
        in.fail(std::to_string(in.remaining() - needed) + " bytes follow the last run");
    r.runs.resize(runs);
    for (size_t k = 0; k < runs; ++k) {
        ReplayRun& run = r.runs[k];
        const std::string what = runword(k);
        run.count = readuint32(in, what);
        run.frame.elapsed = readuint32(in, what);
        run.frame.input = readuint16(in, what);
        run.frame.speed = readuint16(in, what);
        // Checked inside the loop so that the message carries the run's number, counted from 1.
        if (std::string problem = runproblem(run, k); !problem.empty()) in.fail(problem);
    }
    // This has to wait for the runs, since it compares their sums with the header's frame count
    // and level time.
    if (std::string problem = countsproblem(r); !problem.empty()) in.fail(problem);
    return r;
}

Replay readreplay(const std::string& path) {
    // The limit is the largest size a valid replay can have: 39 + 255 + 262144 * 12 = 3,146,022
    // bytes.
    return parsereplay(readwholefile(path, kMaxReplayBytes), displayname(path));
}

void writereplay(const std::string& path, const Replay& replay) {
    std::vector<uint8_t> bytes;
    // Encoding comes before the file is touched, so a refused replay leaves an existing file as it
    // was. encodereplay does not know the path, so the file's name is put in front of its message
    // here.
    try {
        bytes = encodereplay(replay);
    } catch (const FormatError& e) {
        throw FormatError(displayname(path) + ": " + e.what());
    }
    replacefileatomically(path, bytes);
}

void checkreplaylevel(const Replay& replay, const LevelRecord& record, std::string_view name) {
    // Only the digest is compared. The level number serves the message, so the caller must pass
    // the record that belongs to replay.level.
    if (leveldigest(record) != replay.digest)
        throw std::runtime_error(std::string(name) + ": level " + std::to_string(replay.level) +
                                 " of " + printable(replay.levelsfile) +
                                 " has changed since the replay was recorded");
}
