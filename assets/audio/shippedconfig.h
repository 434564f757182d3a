// The configuration shipped with the game: default switches, the song list and a song for every
// level.
#pragma once

#include "shared/settings.h"

#include <string>
#include <vector>

namespace audio {

constexpr int kShippedLevels = 61; // the levels of the shipped "Quillnest.lev"

// Song numbers (1-based into the song list) for levels 1..kShippedLevels.
std::vector<int> shippedlevelsongs();

Configuration shippedconfiguration(const std::vector<std::string>& songfiles, int menusong);

} // namespace audio
