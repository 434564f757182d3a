// The configuration file "Quillnest.cfg": a text file read by the position of its entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shared/fileerror.h"
#include "shared/settings.h"

constexpr const char* kConfigurationFile = "Quillnest.cfg";
// Values are file names and numbers: 100 songs and 100 level songs come to some 30 KB with the
// longest file names; this leaves room for hand edits.
constexpr uint64_t kMaxConfigurationBytes = 1 << 20;

// Reads the entries in order into config. On an error (FormatError "<name>: ...") the settings
// read before it keep their new values and the others are left as they were.
void parseconfiguration(std::string_view text, std::string_view name, Configuration& config);
void readconfiguration(const std::string& path, Configuration& config);

// The file's text, every line ending in CR LF. Refuses (FormatError) song or level counts over
// 100, a negative song count, and values holding ";" (the reader would cut them there).
std::string formatconfiguration(const Configuration& config);
// Replaces the file atomically with formatconfiguration's text.
void writeconfiguration(const std::string& path, const Configuration& config);

// The settings in which mine differs from base (what this program read or last saved), put over
// ondisk: a setting another program wrote since stays unless this one changed it too. The song
// list and the level songs each count as one setting.
void mergeconfiguration(const Configuration& base, const Configuration& mine,
                        Configuration& ondisk);
// Writes only the settings this program changed (config against base) on top of what the file
// holds at that moment: read, merge, replace, all under the lock every save takes, so the game
// and the editor never undo each other's change. A missing file, or one that cannot be parsed,
// gets config whole. On success base := config.
void saveconfiguration(const std::string& path, Configuration& base, const Configuration& config);
