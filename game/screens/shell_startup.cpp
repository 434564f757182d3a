// Start-up (`FormCreate`) and closing (`FormClose`), and finding the data files.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <optional>
#include <sys/stat.h>

#include "game/core/loadlevel.h"
#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/messages.h"
#include "game/screens/requiredpictures.h"
#include "game/screens/saving.h"
#include "game/screens/shell.h"
#include "shared/config.h"
#include "shared/datadirs.h"
#include "shared/dirlookup.h"
#include "shared/levelsfile.h"
#include "shared/playernames.h"
#include "shared/printable.h"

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

// The box for a data file that cannot be used: when something of that name stands in a data
// folder (a directory, a FIFO, a file without read permission), also where and what it is.
std::string unusabletext(const Game& g, const std::string& name) {
    const std::optional<std::string> path = lookupdatafile(g.userdir, g.gamedir, name);
    if (!path) return missingtext(name);
    struct stat st {};
    std::string reason;
    if (stat(path->c_str(), &st) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        reason = "it is a folder";
    else if (!S_ISREG(st.st_mode))
        reason = "it is not a regular file";
    else if (FILE* f = std::fopen(path->c_str(), "rb"))
        std::fclose(f);
    else
        reason = std::strerror(errno);
    return missingtext(name) + "\n" + printablepath(*path) + ": " + reason;
}

// Everything read from files: any failure names the file and ends the start-up.
void readstartfiles(App& app) {
    Game& g = *app.game;
    g.players.setdefaults();
    g.config.speed = 300;
    if (auto speed = readplayernames(datafile(g, kPlayerNamesFile), g.players))
        g.config.speed = *speed;
    g.savedplayers = g.players;

    g.config.ballcharacter = true;
    g.config.showtips = true;
    readconfiguration(datafile(g, kConfigurationFile), g.config);
    g.savedconfig = g.config;
    // Below 200 the left push would stand still or run backwards; above 400 is not offered.
    g.config.speed = std::clamp(g.config.speed, 200, 400);

    g.play.levelnumber = g.players.levelreached[1];
    initanimationtables(g.tables, g.config.speed);
    clearmessages(app.shell.messages);

    // A list that lacks a picture would leave screens blank without a word: refused here.
    const std::string menupath = datafile(g, "meniu.dxg");
    app.meniulist.loadfromfile(menupath);
    checkmenupictures(app.meniulist, menupath);
    const std::string gamepath = datafile(g, "quillnest.dxg");
    app.perslist.loadfromfile(gamepath);
    checkgamepictures(app.perslist, gamepath);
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

namespace {
bool existsin(const std::string& userdir, const std::string& gamedir, const std::string& name) {
    auto path = lookupdatafile(userdir, gamedir, name);
    return path && readablefile(*path);
}

std::string pathin(const std::string& userdir, const std::string& gamedir,
                   const std::string& name) {
    auto path = lookupdatafile(userdir, gamedir, name);
    return path ? *path : gamedir + name;
}
} // namespace

bool fileexists(const DataDirs& dirs, const std::string& name) {
    return existsin(dirs.userdir, dirs.gamedir, name);
}

std::string datafile(const DataDirs& dirs, const std::string& name) {
    return pathin(dirs.userdir, dirs.gamedir, name);
}

bool fileexists(const Game& g, const std::string& name) {
    return existsin(g.userdir, g.gamedir, name);
}

std::string datafile(const Game& g, const std::string& name) {
    return pathin(g.userdir, g.gamedir, name);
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
        if (!fileexists(g, name)) {
            app.errorbox(unusabletext(g, name));
            return false;
        }
    // Installed, the player's files live in a folder of their own, made on the first run.
    if (const std::string problem = prepareuserdir(DataDirs{g.gamedir, g.userdir});
        !problem.empty()) {
        g.cansave = false;
        if (app.options.testlevel == 0) // a test run saves nothing anyway
            app.errorbox(problem + "\nThe game will play, but it cannot save your progress.");
    }
    if (!fileexists(g, kConfigurationFile)) {
        app.errorbox(unusabletext(g, kConfigurationFile));
        return false;
    }

    try {
        readstartfiles(app);
    } catch (const std::exception& e) {
        // Messages name a file alone; installed, it may be the player's copy or the shipped one.
        const bool installed = g.userdir != g.gamedir;
        app.errorbox(e.what() + (installed ? "\nYour own files are in " + g.userdir +
                                                 ", the shipped ones in " + g.gamedir + "."
                                           : std::string()));
        return false;
    }

    app.shell.musicwanted = g.config.musicenabled;
    app.shell.soundswanted = g.config.soundsenabled;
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
    // Said at start-up; the files are never written anywhere else instead.
    if (!g.cansave) return false;
    bool ok = true;
    for (const std::string& problem : {writeplayersfile(app), writesettingsfile(app)})
        if (!problem.empty()) {
            app.errorbox(problem);
            ok = false;
        }
    return ok;
}
