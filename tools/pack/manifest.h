// The text manifest that describes a folder of PNG and WAV files to pack into a ".dxg" list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shared/dxg.h"

struct ManifestEntry {
    int line = 0;     // 1-based line of the manifest, for error messages
    std::string file; // relative to the manifest's folder
    dxg::Item item;   // every field but the payload
};

// Parses the manifest text; throws FormatError "<source>:<line>: <what is wrong>".
std::vector<ManifestEntry> parsemanifest(std::string_view text, const std::string& source);

// One line describing the item stored in `file`, without the line break.
std::string manifestline(const dxg::Item& item, const std::string& file);
