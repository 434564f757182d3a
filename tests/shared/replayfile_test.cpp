// The replay file: what it stores comes back, and every damaged file is refused with its name.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "craftedreplays.h"
#include "shared/replayfile.h"
#include "testfiles.h"

namespace {

namespace in = replayinput;

// The damage table further down quotes numbers derived from these values: 11 frames, 65 ms, four
// runs of 12 bytes making 48. Changing a run here means changing those expected messages too.
Replay sample() {
    Replay r;
    r.levelsfile = "Quillnest.lev";
    r.level = 12;
    r.digest = 0x0123456789ABCDEFull;
    r.seed = 0xFEDCBA9876543210ull;
    r.ballcharacter = true;
    r.outcome = replayoutcome::Won;
    // Each run is a repeat count followed by one frame's elapsed milliseconds, input bits and
    // speed. The four runs cover plain movement, two inputs at once, a pause and a bomb count
    // packed above the flag bits, so a round trip that drops high bits shows.
    r.runs = {{3, {16, in::Right, 300}},
              {1, {17, in::Right | in::Snap, 300}},
              {5, {40, in::Paused | in::Ball, 350}},
              {2, {0, in::Bomb | (3 << in::BombsShift) | in::Invulnerable, 400}}};
    // The counts 3 + 1 + 5 + 2 give 11, paused frames included. The time below is 48 + 17 = 65:
    // the paused run's 5 * 40 ms are left out and the last run's frames last 0 ms.
    r.frames = 11;
    r.time = 3 * 16 + 17; // the paused frames do not count
    return r;
}

void expectsame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.levelsfile, b.levelsfile);
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.digest, b.digest);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.ballcharacter, b.ballcharacter);
    EXPECT_EQ(a.outcome, b.outcome);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.runs, b.runs);
}

// Only a FormatError is turned into text; another exception type escapes and fails the test. The
// text for accepted bytes lacks the "run.qnr: " prefix, so a wrongly accepted file fails the
// callers' comparisons instead of passing unnoticed.
std::string parseerror(const std::vector<uint8_t>& bytes) {
    try {
        parsereplay(bytes, "run.qnr");
    } catch (const FormatError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(ReplayFile, RoundTripKeepsEveryField) {
    const Replay r = sample();
    const std::vector<uint8_t> bytes = encodereplay(r);
    // The header constant leaves out the levels file name, whose length varies, so the name's size
    // is added separately.
    EXPECT_EQ(bytes.size(), kReplayHeaderBytes + r.levelsfile.size() + 4 * kReplayRunBytes);
    expectsame(parsereplay(bytes, "run.qnr"), r);

    TempDir dir;
    writereplay(dir.path("run.qnr"), r);
    expectsame(readreplay(dir.path("run.qnr")), r);
}

TEST(ReplayFile, EveryTruncationIsRefused) {
    const std::vector<uint8_t> bytes = encodereplay(sample());
    // The loop stops one byte short of the whole encoding, because the full length is a valid
    // replay and would be accepted.
    for (size_t size = 0; size < bytes.size(); ++size) {
        const std::string message =
            parseerror(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(size)));
        EXPECT_EQ(message.rfind("run.qnr: ", 0), 0u) << size << ": " << message;
        // Which message applies depends on where the cut falls: within the header fields a single
        // read runs out, while after the run count the bytes left are compared with what the
        // announced runs need.
        const bool named = message.find("file ends while reading") != std::string::npos ||
                           message.find("the file ends inside the runs") != std::string::npos;
        EXPECT_TRUE(named) << size << ": " << message;
    }
}

TEST(ReplayFile, DamagedFieldsAreRefusedWithTheirProblem) {
    // Offsets after the name shift with its length. Byte 4 starts the version, byte 6 holds the
    // name's length and byte 7 starts the name; the level follows it, then 16 bytes that no case
    // touches, then character, outcome, time, frame count and run count. With the 13 characters of
    // "Quillnest.lev" the level number sits at 7 + 13 = 20.
    const size_t name = sample().levelsfile.size();
    const size_t runs = kReplayHeaderBytes + name; // the first run
    // Overwrites a field in place, lowest byte first, without changing the file's length: 1001 in
    // two bytes becomes E9 03.
    auto at = [](std::vector<uint8_t>& b, size_t offset, uint64_t value, int size) {
        for (int k = 0; k < size; ++k)
            b[offset + size_t(k)] = uint8_t(value >> (8 * k));
    };
    // Within a 12-byte run the count is at 0, the frame time at 4, the input at 8 and the speed at
    // 10, so the fourth run's speed is at 36 + 10. Emptying run 1 or enlarging run 2's frame time
    // also upsets the totals, yet the message has to name the run, so runs are checked before
    // sums.
    const struct {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* expected;
    } cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "not a replay file"},
        {"version", [&](auto& b) { at(b, 4, 2, 2); }, "replay version 2"},
        {"empty name", [&](auto& b) { b[6] = 0; }, "is not a plain file name"},
        {"name with a directory", [&](auto& b) { b[7] = '/'; }, "is not a plain file name"},
        {"level 0", [&](auto& b) { at(b, 7 + name, 0, 2); }, "the level number is 0"},
        {"level 1001", [&](auto& b) { at(b, 7 + name, 1001, 2); }, "the level number is 1001"},
        {"character", [&](auto& b) { b[25 + name] = 2; }, "the character is 2"},
        {"outcome", [&](auto& b) { b[26 + name] = 4; }, "the outcome is 4"},
        {"level time", [&](auto& b) { at(b, 27 + name, 64, 4); },
         "the level time is 64 ms but the frames add up to 65 ms"},
        {"frame count", [&](auto& b) { at(b, 31 + name, 12, 4); },
         "the frame count is 12 but the runs hold 11 frames"},
        {"run count past the limit", [&](auto& b) { at(b, 35 + name, kMaxReplayRuns + 1, 4); },
         "at most 262144"},
        {"run count past the end", [&](auto& b) { at(b, 35 + name, 5, 4); },
         "the file ends inside the runs: 5 runs need 60 bytes, 48 are there"},
        {"run count short of the end", [&](auto& b) { at(b, 35 + name, 3, 4); },
         "12 bytes follow the last run"},
        {"bytes after the runs", [](auto& b) { b.push_back(0); }, "1 bytes follow the last run"},
        {"empty run", [&](auto& b) { at(b, runs, 0, 4); }, "run 1 has no frames"},
        {"frame time", [&](auto& b) { at(b, runs + 12 + 4, 0x80000000u, 4); },
         "run 2 has a frame of 2147483648 ms"},
        {"input bit", [&](auto& b) { at(b, runs + 8, 1 << 13, 2); },
         "run 1 has unknown input bits 8192"},
        {"slow", [&](auto& b) { at(b, runs + 10, 199, 2); }, "run 1 has the speed 199"},
        {"fast", [&](auto& b) { at(b, runs + 36 + 10, 401, 2); }, "run 4 has the speed 401"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh valid encoding, so the refusal can come only from its own
        // damage.
        std::vector<uint8_t> bytes = encodereplay(sample());
        c.damage(bytes);
        const std::string message = parseerror(bytes);
        EXPECT_EQ(message.rfind("run.qnr: ", 0), 0u) << c.what << ": " << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
}

// Values each in range whose sums reach past the game's timers or play for days.
TEST(ReplayFile, OverflowingAndEndlessReplaysAreRefused) {
    // The message is compared whole here, not searched for a part, so the wording in the crafted
    // table must match the parser's exactly.
    for (const CraftedReplay& c : craftedreplays()) {
        const std::string message = parseerror(craftedbytes(c.runs));
        EXPECT_EQ(message, std::string("run.qnr: ") + c.problem) << c.what;
    }
    // At the limits themselves a replay reads.
    namespace in = replayinput;
    // Two limits are met at once: the frame count reaches its maximum exactly, and the last frame
    // has the longest allowed time. That frame is paused, so it adds nothing to the level time.
    const std::vector<ReplayRun> longest = {{kMaxReplayFrames - 1, {0, 0, 300}},
                                            {1, {kMaxReplayElapsed, in::Paused, 300}}};
    EXPECT_EQ(parsereplay(craftedbytes(longest), "run.qnr").frames, kMaxReplayFrames);
    // Unpaused frames do count, so this run's total reaches the duration limit. The equality below
    // holds only while kMaxReplayDuration is a multiple of kMaxReplayElapsed.
    const std::vector<ReplayRun> slowest = {
        {uint32_t(kMaxReplayDuration / kMaxReplayElapsed), {kMaxReplayElapsed, in::Left, 300}}};
    EXPECT_EQ(parsereplay(craftedbytes(slowest), "run.qnr").time, kMaxReplayDuration);
}

// A name from the file is quoted with its control bytes as "\xNN".
TEST(ReplayFile, ControlBytesOfTheLevelsFileNameAreShownEscaped) {
    // The slash is what gets the first name refused. Control bytes alone do not: the second name
    // has them without a slash and parses, so its escaping is tested through the later level
    // check.
    const std::vector<ReplayRun> runs = {{1, {16, 0, 300}}};
    EXPECT_EQ(parseerror(craftedbytes(runs, "a/\x1B[2Jb\x07")),
              "run.qnr: the levels file name \"a/\\x1B[2Jb\\x07\" is not a plain file name");
    const Replay r = parsereplay(craftedbytes(runs, "\x1B]0;x\x07.lev", 1), "run.qnr");
    auto level = std::make_unique<LevelRecord>();
    try {
        // The blank level's digest does not match the replay's, so this call has to throw. Should
        // it return, the next line records the failure.
        checkreplaylevel(r, *level, "run.qnr");
        ADD_FAILURE() << "a changed level was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "run.qnr: level 1 of \\x1B]0;x\\x07.lev has changed since "
                                         "the replay was recorded");
    }
}

TEST(ReplayFile, WriterRefusesWhatAReaderWouldRefuse) {
    // Every edit breaks a rule the parser also enforces: 12 frames against runs holding 11, 66 ms
    // against 65, a name with a directory, and a speed below the 199 already refused on reading.
    const struct {
        const char* what;
        std::function<void(Replay&)> damage;
    } cases[] = {
        {"counts", [](Replay& r) { r.frames += 1; }},
        {"time", [](Replay& r) { r.time += 1; }},
        {"name", [](Replay& r) { r.levelsfile = "../x.lev"; }},
        {"speed", [](Replay& r) { r.runs[0].frame.speed = 100; }},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Replay r = sample();
        c.damage(r);
        EXPECT_THROW(writereplay(dir.path("bad.qnr"), r), FormatError) << c.what;
        // An empty directory shows that the refusal left neither the target nor a temporary file
        // behind.
        EXPECT_TRUE(dir.entries().empty()) << c.what;
    }
}

TEST(ReplayFile, AMissingOrForeignFileNamesItself) {
    TempDir dir;
    try {
        readreplay(dir.path("none.qnr"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("none.qnr"), std::string::npos) << e.what();
    }
    // The unnamed stream is closed at the end of this statement, so all the bytes, one more than
    // the limit, are on disk before the read.
    std::ofstream(dir.path("big.qnr"), std::ios::binary) << std::string(kMaxReplayBytes + 1, 'Q');
    EXPECT_THROW(readreplay(dir.path("big.qnr")), FileError);
}

TEST(ReplayFile, DigestFollowsEveryStoredFieldOfTheLevel) {
    auto base = std::make_unique<LevelRecord>();
    base->graphicsfile = "forest.dxg";
    base->levelname = "Two rooms";
    base->width = 5;
    base->height = 4;
    base->startx = 60;
    base->starty = 60;
    // The level is 5 wide and 4 high and its cells count from 1, so cells[4][5], edited below, is
    // the last cell that the digest must cover.
    const uint64_t digest = leveldigest(*base);
    auto copy = std::make_unique<LevelRecord>(*base);
    copy->cells[1][1].phase = 3;  // not stored: the same level
    copy->cells[50][50].code = 7; // outside the level proper
    EXPECT_EQ(leveldigest(*copy), digest);

    // One field changes per case, and the edit is made on a fresh copy of the base, so a digest
    // that ignores that field is reported by name.
    const struct {
        const char* what;
        std::function<void(LevelRecord&)> edit;
    } cases[] = {
        {"graphics", [](LevelRecord& r) { r.graphicsfile = "kitchen.dxg"; }},
        {"name", [](LevelRecord& r) { r.levelname = "Two roomz"; }},
        {"start", [](LevelRecord& r) { r.startx = 100; }},
        {"width", [](LevelRecord& r) { r.width = 6; }},
        {"cell code", [](LevelRecord& r) { r.cells[4][5].code = 1; }},
        {"cell layer", [](LevelRecord& r) { r.cells[2][3].layer = 101; }},
        {"pattern base", [](LevelRecord& r) { r.cells[1][1].patternbase = 2; }},
        {"needed", [](LevelRecord& r) { r.needed = 3; }},
    };
    for (const auto& c : cases) {
        auto edited = std::make_unique<LevelRecord>(*base);
        c.edit(*edited);
        EXPECT_NE(leveldigest(*edited), digest) << c.what;
    }

    Replay r = sample();
    // The sample's made-up digest is replaced by the real one so that the check can pass. The
    // replay's level number and file name serve the message; the record handed in is not number 12
    // of anything.
    r.digest = digest;
    EXPECT_NO_THROW(checkreplaylevel(r, *base, "run.qnr"));
    // This cell lies inside the 5 by 4 level, so the digest stored in the replay no longer fits
    // the record.
    base->cells[3][3].code = 4;
    try {
        checkreplaylevel(r, *base, "run.qnr");
        ADD_FAILURE() << "a changed level was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(
            e.what(),
            "run.qnr: level 12 of Quillnest.lev has changed since the replay was recorded");
    }
}

} // namespace
