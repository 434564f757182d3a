// The player names file "playersnames.grf": names, levels reached and characters of the players.
#include "shared/playernames.h"

#include <filesystem>

#include "shared/atomicfile.h"
#include "shared/binio.h"
#include "shared/filebytes.h"

namespace {

// A count, reserved and speed, then 100 players with 255-character names.
constexpr uint64_t kMaxPlayerNamesBytes = 12 + uint64_t(kMaxPlayers) * (1 + 255 + 4 + 1);

std::string displayname(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

int32_t parseplayernames(std::span<const uint8_t> file, std::string_view name,
                         PlayerRecords& players) {
    players.setdefaults();
    BinaryReader in(file, name);
    int32_t count = in.readint32("the player count");
    if (count < 0 || count > kMaxPlayers)
        in.fail("the player count is " + std::to_string(count) + "; it must be 0 to " +
                std::to_string(kMaxPlayers));
    int32_t reserved = in.readint32("the header");
    int32_t speed = in.readint32("the speed");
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

void writeplayernames(const std::string& path, const PlayerRecords& players, int32_t speed) {
    std::vector<uint8_t> bytes;
    try {
        bytes = encodeplayernames(players, speed);
    } catch (const FormatError& error) {
        throw FormatError(displayname(path) + ": " + error.what());
    }
    replacefileatomically(path, bytes);
}
