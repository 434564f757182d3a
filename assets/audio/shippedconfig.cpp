// The shipped settings: the "Murphy" character, every switch on, normal speed, the standard levels
// file.
#include "shippedconfig.h"

namespace audio {

std::vector<int> shippedlevelsongs() {
    // The four level themes (songs 2 to 5) take turns so neighbouring levels sound different; the
    // finale (song 6) drives the last, hardest stretch.
    std::vector<int> songs;
    for (int level = 1; level <= kShippedLevels; ++level)
        songs.push_back(level > kShippedLevels - 4 ? 6 : 2 + (level - 1) % 4);
    return songs;
}

Configuration shippedconfiguration(const std::vector<std::string>& songfiles, int menusong) {
    Configuration c;
    c.ballcharacter = false;
    c.showtips = true;
    c.musicenabled = true;
    c.soundsenabled = true;
    c.speed = 300;
    c.levelsfile = "Quillnest.lev";
    c.songcount = static_cast<int32_t>(songfiles.size());
    for (size_t k = 0; k < songfiles.size(); ++k)
        c.songs[k + 1] = songfiles[k];
    auto levels = shippedlevelsongs();
    c.levelsongcount = static_cast<int32_t>(levels.size());
    c.menusong = menusong;
    for (size_t k = 0; k < levels.size(); ++k)
        c.levelsongs[k + 1] = levels[k];
    return c;
}

} // namespace audio
