// Start-up (`FormCreate`) and closing (`FormClose`), and finding the data files.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sys/stat.h>

#include "game/core/loadlevel.h"
#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/messages.h"
#include "game/screens/shell.h"
#include "shared/config.h"
#include "shared/dirlookup.h"
#include "shared/levelsfile.h"
#include "shared/playernames.h"

namespace {
constexpr const char* kAdvice =
    "\n\rPlease read the Troubleshooting section in file readme.doc to find out what you sould do.";

// The data files every start needs, in the order they are checked.
constexpr const char* kDataFiles[] = {"quillnest.dxg", "meniu.dxg",       "computer.dxg",
                                      "forest.dxg",    "underground.dxg", "kitchen.dxg"};

std::string missingtext(const std::string& name) {
    if (name == kConfigurationFile)
        return std::string("Cannot find Quillnest.cfg data file!!!") + kAdvice;
    return "Cannot find the " + name + " data file!!!" + kAdvice;
}

// Everything read from files: any failure names the file and ends the start-up.
void readstartfiles(App& app) {
    Game& g = *app.game;
    g.players.setdefaults();
    g.config.speed = 300;
    if (auto speed = readplayernames(datafile(g.gamedir, kPlayerNamesFile), g.players))
        g.config.speed = *speed;

    g.config.ballcharacter = true;
    g.config.showtips = true;
    readconfiguration(datafile(g.gamedir, kConfigurationFile), g.config);
    // Below 200 the left push would stand still or run backwards; above 400 is not offered.
    g.config.speed = std::clamp(g.config.speed, 200, 400);

    g.play.levelnumber = g.players.levelreached[1];
    initanimationtables(g.tables, g.config.speed);
    clearmessages(app.shell.messages);

    app.meniulist.loadfromfile(datafile(g.gamedir, "meniu.dxg"));
    app.perslist.loadfromfile(datafile(g.gamedir, "quillnest.dxg"));
    app.dxdraw.textwidth("Quillnest", TextStyle{}); // the font, so a missing one stops here

    g.play.sprite.x = 180;
    g.play.sprite.y = 180;

    readlevelsdirectory(levelspath(g), g.play.levels, g.play.levelnames);
    g.play.levelnumber = std::clamp(g.play.levelnumber, 1, std::max(1, g.play.levels.levelcount));
}
} // namespace

bool readablefile(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream f(path, std::ios::binary);
    return f.is_open();
}

bool fileexists(const std::string& gamedir, const std::string& name) {
    auto path = findfilenocase(gamedir, name);
    return path && readablefile(*path);
}

std::string datafile(const std::string& gamedir, const std::string& name) {
    auto path = findfilenocase(gamedir, name);
    return path ? *path : gamedir + name;
}

bool FormCreate(App& app) {
    Game& g = *app.game;
    uint64_t seed = app.options.seed;
    g.fixedseed = seed; // a seeded run replays every level the same way
    if (seed == 0)
        seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    g.rng.reseed(seed);
    app.shell.rng.reseed(seed);

    for (const char* name : kDataFiles)
        if (!fileexists(g.gamedir, name)) {
            app.errorbox(missingtext(name));
            return false;
        }
    if (!fileexists(g.gamedir, kConfigurationFile)) {
        app.errorbox(missingtext(kConfigurationFile));
        return false;
    }

    try {
        readstartfiles(app);
    } catch (const std::exception& e) {
        app.errorbox(e.what());
        return false;
    }

    g.shell.vulnerable = true;
    g.shell.cheatmode = false;
    MenuState& m = app.shell.menu;
    m.smx = -400.0;
    m.m2x = 640.0;
    m.bombay = -600.0;
    m.smarrived = m.m2arrived = m.bombaarrived = false;
    m.menuchoice = 1;
    g.input.characterrequest = false;
    g.input.helprequest = false;

    resetgame(app);
    g.shell.currentsong = -1;

    if (g.config.soundsenabled && !initsounds(app)) {
        g.config.soundsenabled = false;
        showmessage(app, 20);
    }

    m.introsound = false;
    g.shell.currentsong = -1;
    app.shell.musicopen = false;

    finddemos(app, app.shell.rng);
    if (!app.options.replayfile.empty()) return startplayback(app, app.options.replayfile, false);
    if (app.options.testlevel > 0) {
        g.play.levelnumber = app.options.testlevel;
        setscreen(app, screen::LoadLevel);
    } else {
        setscreen(app, screen::Intro);
    }
    return true;
}

bool FormClose(App& app) {
    Game& g = *app.game;
    if (g.config.musicenabled) {
        app.mediap.stop();
        app.mediap.close();
        app.shell.musicopen = false;
    }
    // A test run and a replay watched leave the player's files alone.
    if (app.options.testlevel > 0 || !app.options.replayfile.empty()) return true;
    bool ok = true;
    try {
        writeplayernames(datafile(g.gamedir, kPlayerNamesFile), g.players, g.config.speed);
    } catch (const std::exception& e) {
        app.errorbox(e.what());
        ok = false;
    }
    try {
        writeconfiguration(datafile(g.gamedir, kConfigurationFile), g.config);
    } catch (const std::exception& e) {
        app.errorbox(e.what());
        ok = false;
    }
    return ok;
}
