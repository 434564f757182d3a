// The player names file "playersnames.grf": names, levels reached and characters of the players.
#include "shared/playernames.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "shared/atomicfile.h"
#include "shared/binio.h"
#include "shared/filebytes.h"

namespace {

// A count, reserved and speed, then 100 players with 255-character names.
constexpr uint64_t kMaxPlayerNamesBytes = 12 + uint64_t(kMaxPlayers) * (1 + 255 + 4 + 1);

std::string displayname(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Equality compares all three fields; mergeplayernames relies on it to tell an unchanged player
// from a changed one.
struct Player {
    std::string name;
    int32_t levelreached = 1;
    uint8_t character = 0;
    bool operator==(const Player&) const = default;
};

// Turns the slots 1..playercount into a list that starts at 0. The clamp keeps a count outside
// 0..100 from running past slot 100.
std::vector<Player> playerlist(const PlayerRecords& records) {
    std::vector<Player> list;
    const int count = std::clamp(records.playercount, 0, kMaxPlayers);
    for (int k = 1; k <= count; ++k)
        list.push_back(
            {records.playernames[k], records.levelreached[k], records.playercharacter[k]});
    return list;
}

// The first player of list named name that is not taken yet; list.size() when there is none.
size_t findplayer(const std::vector<Player>& list, const std::string& name,
                  const std::vector<bool>& taken) {
    // taken needs an entry for each player of list. When names repeat, a caller that marks each
    // hit as taken pairs the first with the first and the second with the second.
    for (size_t k = 0; k < list.size(); ++k)
        if (!taken[k] && list[k].name == name) return k;
    return list.size();
}

} // namespace

int32_t parseplayernames(std::span<const uint8_t> file, std::string_view name,
                         PlayerRecords& players) {
    // Defaults come first, so slots past the count hold them, as do all slots when the header is
    // damaged.
    players.setdefaults();
    BinaryReader in(file, name);
    int32_t count = in.readint32("the player count");
    if (count < 0 || count > kMaxPlayers)
        in.fail("the player count is " + std::to_string(count) + "; it must be 0 to " +
                std::to_string(kMaxPlayers));
    int32_t reserved = in.readint32("the header");
    int32_t speed = in.readint32("the speed");
    // Set before the records are read: if player 3 of 5 is damaged, the count is already 5 while
    // players 4 and 5 still have their defaults.
    players.playercount = count;
    players.reserved = reserved;
    for (int k = 1; k <= count; ++k) {
        std::string player = "player " + std::to_string(k);
        players.playernames[k] = in.readstring(player + "'s name");
        players.levelreached[k] = in.readint32(player + "'s level reached");
        players.playercharacter[k] = in.readbyte(player + "'s character");
    }
    return speed;
}

std::optional<int32_t> readplayernames(const std::string& path, PlayerRecords& players) {
    std::optional<std::vector<uint8_t>> bytes = readwholefileifpresent(path, kMaxPlayerNamesBytes);
    if (!bytes) {
        players.setdefaults();
        return std::nullopt;
    }
    return parseplayernames(*bytes, displayname(path), players);
}

std::vector<uint8_t> encodeplayernames(const PlayerRecords& players, int32_t speed) {
    if (players.playercount < 0 || players.playercount > kMaxPlayers)
        throw FormatError("the player count is " + std::to_string(players.playercount) +
                          "; it must be 0 to " + std::to_string(kMaxPlayers));
    std::vector<uint8_t> bytes;
    BinaryWriter out(bytes);
    out.writeint32(players.playercount);
    out.writeint32(players.reserved);
    out.writeint32(speed);
    for (int k = 1; k <= players.playercount; ++k) {
        out.writestring(players.playernames[k], "player " + std::to_string(k) + "'s name");
        out.writeint32(players.levelreached[k]);
        out.writebyte(players.playercharacter[k]);
    }
    return bytes;
}

// Writes players whole; saveplayernames is the one that merges them with what the file holds.
void writeplayernames(const std::string& path, const PlayerRecords& players, int32_t speed) {
    std::vector<uint8_t> bytes;
    try {
        bytes = encodeplayernames(players, speed);
    } catch (const FormatError& error) {
        throw FormatError(displayname(path) + ": " + error.what());
    }
    replacefileatomically(path, bytes);
}

PlayerRecords mergeplayernames(const PlayerRecords& base, const PlayerRecords& mine,
                               const PlayerRecords& ondisk) {
    const std::vector<Player> was = playerlist(base), now = playerlist(mine);
    std::vector<Player> result = playerlist(ondisk);
    // The other program changed nothing, the order included, so mine is taken whole; reserved
    // still comes from the file.
    if (result == was) {
        PlayerRecords merged = mine;
        merged.reserved = ondisk.reserved;
        return merged;
    }
    // Each player of now paired with the player of was it came from, by name.
    std::vector<bool> pairedwas(was.size(), false);
    // was.size() stands for a player new here. With was {A, B} and now {B, C}, from becomes {1,
    // 2}: B came from index 1, C is new, and A, left unpaired, counts as deleted. A renamed player
    // counts as one deleted and one added.
    std::vector<size_t> from(now.size(), was.size());
    for (size_t k = 0; k < now.size(); ++k) {
        from[k] = findplayer(was, now[k].name, pairedwas);
        if (from[k] < was.size()) pairedwas[from[k]] = true;
    }
    // Stays all false, so a search in result takes the first player of that name. It must grow and
    // shrink with result, because findplayer uses the same index for both.
    std::vector<bool> none(result.size(), false);
    for (size_t k = 0; k < was.size(); ++k) {
        if (pairedwas[k]) continue; // else deleted here: gone there too
        const size_t at = findplayer(result, was[k].name, none);
        // One the other program changed meanwhile (a level won) is kept: progress is not lost.
        if (at < result.size() && result[at] == was[k]) {
            result.erase(result.begin() + std::ptrdiff_t(at));
            none.pop_back();
        }
    }
    for (size_t k = 0; k < now.size(); ++k) {
        // The file's side stands here, even when the other program changed or deleted this player.
        if (from[k] < was.size() && now[k] == was[from[k]]) continue; // not changed here
        // A player new here skips the search and is appended even if the file has that name.
        const size_t at =
            from[k] < was.size() ? findplayer(result, now[k].name, none) : result.size();
        if (at < result.size()) {
            // Only a player paired with one in was gets here, so was[from[k]] exists. Level 7 here
            // and 5 there gives 7; the character is replaced only if it was changed here.
            result[at].levelreached = std::max(result[at].levelreached, now[k].levelreached);
            if (now[k].character != was[from[k]].character)
                result[at].character = now[k].character;
        } else if (result.size() < size_t(kMaxPlayers)) {
            // Added here, or changed here and deleted there: kept, progress is not thrown away.
            result.push_back(now[k]);
            none.push_back(false);
        }
    }
    PlayerRecords merged = mine;
    // Clears mine's players before the merged ones are filled in, so slots past the new count hold
    // defaults. currentplayer is set again afterwards for that reason.
    merged.setdefaults();
    merged.currentplayer = mine.currentplayer;
    merged.reserved = ondisk.reserved;
    merged.playercount = int32_t(result.size());
    for (size_t k = 0; k < result.size(); ++k) {
        merged.playernames[k + 1] = result[k].name;
        merged.levelreached[k + 1] = result[k].levelreached;
        merged.playercharacter[k + 1] = result[k].character;
    }
    return merged;
}

namespace {

// What a save writes: players over what the file holds now (nothing when there is no file).
std::vector<uint8_t> savedbytes(const std::optional<std::vector<uint8_t>>& current,
                                const std::string& name, const PlayerRecords& base,
                                const PlayerRecords& players, int32_t speed) {
    // Starts as players and is replaced only after the file has been parsed in full, so half-read
    // records never get into the merge.
    auto merged = std::make_unique<PlayerRecords>(players);
    if (current) {
        auto ondisk = std::make_unique<PlayerRecords>();
        try {
            parseplayernames(*current, name, *ondisk);
            *merged = mergeplayernames(base, players, *ondisk);
        } catch (const FormatError&) {
            // A damaged file holds nothing to keep: it is replaced by this program's players.
        }
    }
    try {
        return encodeplayernames(*merged, speed);
    } catch (const FormatError& error) {
        throw FormatError(name + ": " + error.what());
    }
}

} // namespace

void saveplayernames(const std::string& path, PlayerRecords& base, const PlayerRecords& players,
                     int32_t speed) {
    const std::string name = displayname(path);
    updatefileatomically(path, kMaxPlayerNamesBytes, [&](const auto& current) {
        return savedbytes(current, name, base, players, speed);
    });
    // base becomes players and not the merged result: with the latter, players the other program
    // added would look deleted here at the next save and be removed. If the update throws, base is
    // unchanged and the next save still sees the changes.
    base = players;
}
