// Saving a levels file that another program may be appending to meanwhile (the levels tool's
// import): what it appended is kept, never written over unseen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/levelsfile.h"

// The digest of each level of the file, in order (leveldigest: its stored bytes).
std::vector<uint64_t> leveldigests(const LevelsFile& file);

// Replaces the file at path with mine, reading what it holds first, all under the lock every save
// takes. A level the file holds that is neither in `known` (the digests of the file as this
// program last read or wrote it) nor in mine was added by another program since: such levels are
// kept after mine, in their order, and returned so the caller can show them. A file that cannot
// be read as a levels file is replaced as it is. More than `capacity` levels in all are refused
// (FormatError naming the file) and the file is left as it was. On success known := the digests
// of what was written.
std::vector<LevelRecord> savelevelsfile(const std::string& path, const LevelsFile& mine,
                                        std::vector<uint64_t>& known, int capacity);
