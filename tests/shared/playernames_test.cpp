// The player names file: defaults, layout, round trip, damaged files.
#include "shared/playernames.h"

#include <memory>

#include "testfiles.h"

namespace {

// The names cover an ordinary one, an empty one and the longest that a one-byte length allows.
// Player 2's character is left at its default, 0. Entries count from 1.
std::unique_ptr<PlayerRecords> threeplayers() {
    auto players = std::make_unique<PlayerRecords>();
    players->setdefaults();
    players->playercount = 3;
    players->reserved = 7;
    players->playernames[1] = "Alice";
    players->playernames[2] = "";
    players->playernames[3] = std::string(255, 'z');
    players->levelreached[1] = 12;
    players->levelreached[2] = 1;
    players->levelreached[3] = 1000;
    players->playercharacter[1] = 1;
    players->playercharacter[3] = 1;
    return players;
}

// Checks the entries from first up to and including kMaxPlayers. A failed ASSERT ends this helper
// only, so the first bad entry is reported and the calling test continues.
void expectdefaultsfrom(const PlayerRecords& players, int first) {
    for (int k = first; k <= kMaxPlayers; ++k) {
        ASSERT_EQ(players.playernames[k], "----------Noname----------") << k;
        ASSERT_EQ(players.levelreached[k], 1) << k;
        ASSERT_EQ(players.playercharacter[k], 0) << k;
    }
}

TEST(PlayerNames, NoFileLeavesTheDefaults) {
    TempDir temp;
    // The records start out filled, and currentplayer is moved off 1, so the checks below show
    // that reading resets them and does not just leave an untouched object alone.
    auto players = threeplayers();
    players->currentplayer = 3;
    // A missing file is not an error. The result is the stored speed, and nullopt says that there
    // was none to read.
    EXPECT_EQ(readplayernames(temp.path("playersnames.grf"), *players), std::nullopt);
    EXPECT_EQ(players->playercount, 0);
    EXPECT_EQ(players->reserved, 0);
    EXPECT_EQ(players->currentplayer, 1);
    expectdefaultsfrom(*players, 1);
}

TEST(PlayerNames, TheLayoutOfAFile) {
    auto players = std::make_unique<PlayerRecords>();
    players->setdefaults();
    // With no players the file is just three little-endian words: player count, reserved and
    // speed. The speed 300 is 44 + 1 * 256, hence the bytes 44, 1, 0, 0.
    EXPECT_EQ(encodeplayernames(*players, 300),
              (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 44, 1, 0, 0}));

    players->playercount = 1;
    players->reserved = -2;
    players->playernames[1] = "Twelve chars";
    // Two different non-zero bytes make the byte order visible: 0x0102 is stored as 2, 1, 0, 0.
    // Likewise -2 becomes FE FF FF FF, and the speed 400 becomes 0x90, 1, 0, 0.
    players->levelreached[1] = 0x0102;
    players->playercharacter[1] = 1;
    std::vector<uint8_t> expected = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x90, 1, 0, 0, 12};
    for (char c : std::string("Twelve chars"))
        expected.push_back(uint8_t(c));
    for (uint8_t b : {2, 1, 0, 0, 1})
        expected.push_back(b);
    std::vector<uint8_t> bytes = encodeplayernames(*players, 400);
    EXPECT_EQ(bytes, expected);
    // One length byte, 12 letters, four bytes for the level reached and one for the character make
    // 18.
    EXPECT_EQ(bytes.size() - 12, 18u); // a 12-character name makes an 18-byte record
}

TEST(PlayerNames, AWrittenFileReadsBackWithReservedAndSpeed) {
    TempDir temp;
    std::string path = temp.path("playersnames.grf");
    // The speed is not part of PlayerRecords: the writer takes it as an argument and the reader
    // hands it back as its result.
    writeplayernames(path, *threeplayers(), 250);

    auto loaded = std::make_unique<PlayerRecords>();
    EXPECT_EQ(readplayernames(path, *loaded), 250);
    EXPECT_EQ(loaded->playercount, 3);
    EXPECT_EQ(loaded->reserved, 7);
    auto expected = threeplayers();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(loaded->playernames[k], expected->playernames[k]);
        EXPECT_EQ(loaded->levelreached[k], expected->levelreached[k]);
        EXPECT_EQ(loaded->playercharacter[k], expected->playercharacter[k]);
    }
    // The loaded object never had setdefaults() called here, so the reader itself has to fill the
    // entries behind the last stored player.
    expectdefaultsfrom(*loaded, 4);

    // The reserved value read is what the next write carries, with the speed of that moment.
    writeplayernames(path, *loaded, 333);
    std::vector<uint8_t> bytes = readbytes(path);
    EXPECT_EQ(getint(bytes, 4), 7);
    EXPECT_EQ(getint(bytes, 8), 333);
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"playersnames.grf"});
}

TEST(PlayerNames, DamagedFilesNameTheFileAndTheProblem) {
    // The first record starts at 12. Its name takes 6 bytes with the length, so the level reached
    // is at 18 and the character at 22. The cuts at 20 and 22 below fall inside the level and just
    // before the character.
    std::vector<uint8_t> good = encodeplayernames(*threeplayers(), 300);
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
    auto withcount = [&](int32_t count) {
        std::vector<uint8_t> bytes = good;
        setint(bytes, 0, count);
        return bytes;
    };
    // Two players are announced. Ann's record is complete, so the fault can only be found by
    // checking the second name's length against the bytes that remain.
    std::vector<uint8_t> longname;
    for (int32_t value : {2, 0, 300})
        putint(longname, value);
    putstring(longname, "Ann");
    putint(longname, 5);
    longname.push_back(0);
    longname.push_back(40); // player 2's name claims 40 characters, and 3 follow
    longname.insert(longname.end(), {'B', 'o', 'b'});
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    // The counts -1 and 101 lie just outside the allowed range. A count of 4 is within it but one
    // more than the records present, so it passes the range check and fails only when the reader
    // looks for player 4's name.
    const Case cases[] = {
        {"empty", {}, "file ends while reading the player count"},
        {"cut in count", cut(3), "file ends while reading the player count"},
        {"cut in reserved", cut(6), "file ends while reading the header"},
        {"cut in speed", cut(11), "file ends while reading the speed"},
        {"negative count", withcount(-1), "the player count is -1; it must be 0 to 100"},
        {"count 101", withcount(101), "the player count is 101; it must be 0 to 100"},
        {"huge count", withcount(INT32_MIN),
         "the player count is -2147483648; it must be 0 to 100"},
        {"more players than records", withcount(4), "file ends while reading player 4's name"},
        {"cut in a name", cut(14), "file ends while reading player 1's name"},
        {"cut in level reached", cut(12 + 6 + 2),
         "file ends while reading player 1's level reached"},
        {"no character byte", cut(12 + 6 + 4), "file ends while reading player 1's character"},
        {"name past the end", longname, "file ends while reading player 2's name"},
    };
    for (const Case& c : cases) {
        auto players = std::make_unique<PlayerRecords>();
        EXPECT_EQ(
            errorof<FormatError>([&] { parseplayernames(c.bytes, "playersnames.grf", *players); }),
            std::string("playersnames.grf: ") + c.message)
            << c.label;
    }
}

TEST(PlayerNames, RecordsReadBeforeAnErrorKeepTheirValues) {
    std::vector<uint8_t> bytes = encodeplayernames(*threeplayers(), 300);
    // Player 3's record ends with the last letters of the name, four bytes of level and one of
    // character. Cutting 10 bytes therefore breaks the name itself, five letters short.
    bytes.resize(bytes.size() - 10);
    auto players = std::make_unique<PlayerRecords>();
    EXPECT_THROW(parseplayernames(bytes, "playersnames.grf", *players), FormatError);
    // Unlike the levels directory, this reader stores players as it goes: those before the fault
    // keep what was read, and entries that no record reached hold the defaults.
    EXPECT_EQ(players->playernames[1], "Alice");
    EXPECT_EQ(players->levelreached[1], 12);
    EXPECT_EQ(players->playernames[2], "");
    expectdefaultsfrom(*players, 4);
}

TEST(PlayerNames, TheWriterRefusesWhatTheFileCannotHoldAndKeepsTheOldFile) {
    TempDir temp;
    std::string path = temp.path("playersnames.grf");
    writeplayernames(path, *threeplayers(), 300);
    const std::vector<uint8_t> old = readbytes(path);

    // 256 is one more than the length byte can express, and 101 is one more than the largest
    // player count. The old bytes are compared once, after both refusals.
    auto longname = threeplayers();
    longname->playernames[2].assign(256, 'n');
    EXPECT_EQ(
        errorof<FormatError>([&] { writeplayernames(path, *longname, 300); }),
        "playersnames.grf: player 2's name is 256 characters long; at most 255 can be stored");
    auto toomany = threeplayers();
    toomany->playercount = 101;
    EXPECT_EQ(errorof<FormatError>([&] { writeplayernames(path, *toomany, 300); }),
              "playersnames.grf: the player count is 101; it must be 0 to 100");
    EXPECT_EQ(readbytes(path), old);
}

TEST(PlayerNames, AFullFileOf100PlayersReadsBack) {
    auto players = std::make_unique<PlayerRecords>();
    players->setdefaults();
    players->playercount = kMaxPlayers;
    for (int k = 1; k <= kMaxPlayers; ++k) {
        players->playernames[k] = "Player " + std::to_string(k);
        // The values go up to 300, so levels beyond one byte are covered. Comparing the whole
        // tables also includes slot 0, which no player uses.
        players->levelreached[k] = k * 3;
    }
    std::vector<uint8_t> bytes = encodeplayernames(*players, 300);
    auto loaded = std::make_unique<PlayerRecords>();
    EXPECT_EQ(parseplayernames(bytes, "p", *loaded), 300);
    EXPECT_EQ(loaded->playernames, players->playernames);
    EXPECT_EQ(loaded->levelreached, players->levelreached);
}

} // namespace

namespace {

// Ordering looks at the name only, while equality compares all three fields. Sorting gives a
// definite order only if no name occurs twice in a list, which holds for the lists used here.
struct Entry {
    std::string name;
    int32_t reached;
    uint8_t character;
    bool operator<(const Entry& o) const { return name < o.name; }
    bool operator==(const Entry&) const = default;
};

std::unique_ptr<PlayerRecords> recordsof(const std::vector<Entry>& entries) {
    auto players = std::make_unique<PlayerRecords>();
    players->setdefaults();
    players->playercount = int32_t(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) {
        // Entries count from 0 and players from 1. Nothing here checks the number of entries, so
        // callers must stay within kMaxPlayers.
        players->playernames[k + 1] = entries[k].name;
        players->levelreached[k + 1] = entries[k].reached;
        players->playercharacter[k + 1] = entries[k].character;
    }
    return players;
}

std::vector<Entry> sortedentries(const std::string& path) {
    auto players = std::make_unique<PlayerRecords>();
    readplayernames(path, *players);
    std::vector<Entry> entries;
    for (int k = 1; k <= players->playercount; ++k)
        entries.push_back(
            {players->playernames[k], players->levelreached[k], players->playercharacter[k]});
    // The order of the players in the file may depend on which game saved last, so the merge tests
    // compare sorted lists.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Two games started from one file; each adds, deletes or changes players and saves, in either
// order. Every change of both is in the file at the end.
TEST(SavePlayerNames, TwoGamesInEitherOrderKeepBothChanges) {
    // Players are matched by name. When both games raise Alice from 3, to 5 and to 4, the higher
    // level stays, and the character that only one of them changed is taken from that one. A
    // rename counts as a deletion plus an addition: Robert is added, and Bob stays because the
    // other game changed him to level 2. A deleted player whom the other game left alone is gone.
    const std::vector<Entry> start = {{"Alice", 3, 0}, {"Bob", 1, 1}, {"Eve", 7, 0}};
    const struct {
        const char* what;
        std::vector<Entry> first, second, expected;
    } cases[] = {
        {"both add",
         {{"Alice", 3, 0}, {"Bob", 1, 1}, {"Eve", 7, 0}, {"Carol", 1, 0}},
         {{"Alice", 3, 0}, {"Bob", 1, 1}, {"Eve", 7, 0}, {"Dan", 1, 1}},
         {{"Alice", 3, 0}, {"Bob", 1, 1}, {"Carol", 1, 0}, {"Dan", 1, 1}, {"Eve", 7, 0}}},
        {"a level won and a player deleted",
         {{"Alice", 4, 0}, {"Bob", 1, 1}, {"Eve", 7, 0}},
         {{"Alice", 3, 0}, {"Eve", 7, 0}},
         {{"Alice", 4, 0}, {"Eve", 7, 0}}},
        {"both win with one player, one changes the character",
         {{"Alice", 5, 0}, {"Bob", 1, 1}, {"Eve", 7, 0}},
         {{"Alice", 4, 1}, {"Bob", 1, 1}, {"Eve", 7, 0}},
         {{"Alice", 5, 1}, {"Bob", 1, 1}, {"Eve", 7, 0}}},
        {"a rename and a level won by the renamed player",
         {{"Alice", 3, 0}, {"Robert", 1, 1}, {"Eve", 7, 0}},
         {{"Alice", 3, 0}, {"Bob", 2, 1}, {"Eve", 7, 0}},
         {{"Alice", 3, 0}, {"Bob", 2, 1}, {"Eve", 7, 0}, {"Robert", 1, 1}}},
    };
    for (const auto& c : cases)
        for (const bool inorder : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (inorder ? "" : ", second saves first"));
            TempDir temp;
            const std::string path = temp.path("playersnames.grf");
            writeplayernames(path, *recordsof(start), 300);
            // Each game has its own base, the players as they were when it started. The save tells
            // this game's changes from the other's by comparing with it, so sharing one base would
            // mix the two up.
            auto basea = recordsof(start), baseb = recordsof(start);
            auto a = recordsof(c.first), b = recordsof(c.second);
            if (inorder) {
                // The second save finds the first one's result in the file, not the start list,
                // and has to merge into it.
                saveplayernames(path, *basea, *a, 300);
                saveplayernames(path, *baseb, *b, 300);
            } else {
                saveplayernames(path, *baseb, *b, 300);
                saveplayernames(path, *basea, *a, 300);
            }
            std::vector<Entry> expected = c.expected;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(sortedentries(path), expected);
        }
}

// Alone, a game's save writes its players exactly, in its order, and keeps the file's reserved
// word; the next save compares against what it wrote.
TEST(SavePlayerNames, AloneTheFileIsExactlyThePlayers) {
    TempDir temp;
    const std::string path = temp.path("playersnames.grf");
    auto base = threeplayers(), players = threeplayers();
    writeplayernames(path, *base, 250);
    // Lowering the count deletes player 3, and the new name in slot 2 replaces the empty one. The
    // file must then hold exactly these two players.
    players->playercount = 2;
    players->playernames[2] = "Zed";
    saveplayernames(path, *base, *players, 310);
    players->playernames[1] = "Ann";
    // The first save has to bring base up to date, or this one would compare with players that are
    // no longer in the file.
    saveplayernames(path, *base, *players, 320);
    // The byte comparison covers the order of the players, the reserved word 7 from the first
    // write and the speed of the latest save.
    EXPECT_EQ(readbytes(path), encodeplayernames(*players, 320));
    EXPECT_EQ(base->playernames[1], "Ann");
}

} // namespace
