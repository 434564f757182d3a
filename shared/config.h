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
