// Sound effects by name and the looping music by song number.
#include "game/screens/audio.h"

#include <cstdio>
#include <exception>
#include <string>

#include "game/screens/app.h"
#include "game/screens/messages.h"
#include "game/screens/shell.h"
#include "shared/dirlookup.h"

namespace {
// Plays sound effects by name and keeps one song looping. playsong resolves a song number to a
// file through songpath, opens it and marks the music as open; mediapNotify then restarts it at
// its end, but only while that mark is set. playsong and stopmusic switch the frame timer off
// while they work and put it back as it was.
constexpr int32_t kMsgMusicDisabled = 13, kMsgMusicDevice = 35, kMsgMusicFile = 36;

// The song's file under root, each part of its path found in any letter case ("\\" is read as
// "/"); empty when there is no readable file.
std::string songpathin(const std::string& root, std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    std::string path = root;
    size_t start = 0;
    // The last part ends at the end of the name, after which start is size + 1 and the loop stops.
    // Empty parts are skipped, so "a//b" is read like "a/b".
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        const std::string part = name.substr(start, slash - start);
        if (!part.empty()) {
            auto found = findfilenocase(path, part);
            if (!found) return {};
            path = *found + "/";
        }
        start = slash + 1;
    }
    // A name without parts, such as an empty one, never leaves root, and a folder is no song.
    if (path.size() <= root.size()) return {};
    path.pop_back();
    return readablefile(path) ? path : std::string();
}

// The user's folder first, as for every data file.
std::string songpath(const Game& g, const std::string& name) {
    if (!g.userdir.empty() && g.userdir != g.gamedir)
        if (std::string path = songpathin(g.userdir, name); !path.empty()) return path;
    return songpathin(g.gamedir, name);
}
} // namespace

int32_t levelsong(const Game& g) {
    const int32_t k = g.play.levelnumber;
    // Entries count from 1. The second limit guards the array even when the configured count is
    // larger than it.
    if (k < 1 || k > g.config.levelsongcount || k > kMaxLevelSongs) return 0;
    return g.config.levelsongs[static_cast<size_t>(k)];
}

void playsound(App& app, const char* name) {
    if (app.game->config.soundsenabled) app.dxsound1.play(name);
}

void stopsound(App& app, const char* name) {
    if (app.game->config.soundsenabled) app.dxsound1.stop(name);
}

bool playsong(App& app, int32_t n) {
    Game& g = *app.game;
    bool result = true;
    const bool timerwason = app.DXTimer.enabled();
    settimer(app, false);
    // Asking for the song already current changes nothing, so it plays on without a restart.
    if (g.config.musicenabled && n != g.shell.currentsong) {
        // Stored before the file is looked up, so a missing song is reported once and not again
        // when the same number is asked for next.
        g.shell.currentsong = n != 0 ? n : 1 + app.shell.rng.random(g.config.songcount);
        const int32_t s = g.shell.currentsong;
        const bool known = s >= 1 && s <= g.config.songcount && s <= kMaxSongs;
        const std::string path =
            known ? songpath(g, g.config.songs[static_cast<size_t>(s)]) : std::string();
        if (path.empty()) {
            showmessage(app, kMsgMusicFile);
            app.shell.musicopen = false;
        } else {
            try {
                if (app.shell.musicopen) app.mediap.close();
                app.mediap.open(path);
                app.mediap.play();
                app.shell.musicopen = true;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "Music: %s\n", e.what());
                showmessage(app, kMsgMusicDevice);
                // Switching music off here makes later calls skip the player. A missing file, by
                // contrast, leaves music enabled and the result true.
                result = false;
                g.config.musicenabled = false;
                showmessage(app, kMsgMusicDisabled);
                app.shell.musicopen = false;
            }
        }
    }
    settimer(app, timerwason);
    return result;
}

void stopmusic(App& app) {
    // The song's fade-out takes a moment that the game must not count as played time.
    const bool timerwason = app.DXTimer.enabled();
    settimer(app, false);
    app.mediap.close();
    app.shell.musicopen = false;
    settimer(app, timerwason);
}

void mediapNotify(App& app, uint32_t generation) {
    // Ignores a notification that arrives after stopmusic, or whose generation the player does not
    // confirm as completed.
    if (!app.shell.musicopen || !app.mediap.completed(generation)) return;
    try {
        app.mediap.play();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Music: %s\n", e.what());
        showmessage(app, kMsgMusicDevice);
    }
}

bool initsounds(App& app) {
    try {
        app.dxsound1.init();
        // A list that already holds sounds is kept, so a repeated call does not load the file
        // again.
        if (app.dxsound1.empty()) app.dxsound1.loadfromfile(datafile(*app.game, "sounds.dxg"));
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Sounds: %s\n", e.what());
        return false;
    }
}
