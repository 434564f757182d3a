// The player names file "playersnames.grf": names, levels reached and characters of the players.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fileerror.h"
#include "shared/settings.h"

constexpr const char* kPlayerNamesFile = "playersnames.grf";

// Sets players to their defaults, then reads the records in. Returns the game speed stored in
// the file. On an error (FormatError "<name>: ...") the records read before it keep their values.
int32_t parseplayernames(std::span<const uint8_t> file, std::string_view name,
                         PlayerRecords& players);
// As parseplayernames; a file that cannot be opened (a missing one) is not an error: players
// keep their defaults and nothing is returned.
std::optional<int32_t> readplayernames(const std::string& path, PlayerRecords& players);

// The file's bytes with the current speed. Refuses (FormatError) a player count outside 0..100
// and names over 255 characters.
std::vector<uint8_t> encodeplayernames(const PlayerRecords& players, int32_t speed);
// Replaces the file atomically with encodeplayernames's bytes.
void writeplayernames(const std::string& path, const PlayerRecords& players, int32_t speed);

// The players as this program changed them (mine against base: what it read or last saved) put
// over ondisk, what another program may have written since. Unchanged, ondisk is mine. Else
// players are matched by name: one this program added is appended; one it deleted is removed
// unless the other changed it meanwhile; one it changed takes its new character and the further
// of the two levels reached. The other's additions, deletions and changes stay. Beyond 100
// players the last additions are dropped.
PlayerRecords mergeplayernames(const PlayerRecords& base, const PlayerRecords& mine,
                               const PlayerRecords& ondisk);
// Writes the players this program changed on top of what the file holds at that moment: read,
// merge, replace, all under the lock every save takes. A missing file, or one that cannot be
// parsed, gets players whole. On success base := players.
void saveplayernames(const std::string& path, PlayerRecords& base, const PlayerRecords& players,
                     int32_t speed);
