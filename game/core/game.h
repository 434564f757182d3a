// The program-wide aggregate of the game's state, created once at start-up.
#pragma once

#include "game/core/cells.h"
#include "game/core/effects.h"
#include "game/core/state.h"
#include "shared/settings.h"

struct ShellFlags {
    bool vulnerable = true; // false while invincibility is on
    bool cheatmode = false;
    bool showfps = false;
    int32_t screen = 0;
    int32_t currentsong = -1;
};

struct Game {
    Configuration config; // config.speed is the game speed
    PlayerRecords players;
    // The two files as this game read or last wrote them: a save writes only what changed since,
    // on top of what another program (the editor, a second game) wrote meanwhile.
    Configuration savedconfig;
    PlayerRecords savedplayers;
    PlayState play;
    InputState input;
    ShellFlags shell;
    AnimationTables tables;
    Rng rng;
    uint64_t fixedseed = 0; // non-zero: each level load seeds rng with it rather than the clock
    Effects* effects = nullptr; // never null while the game runs
    TileSet* tiles = nullptr;   // the current graphics set ("patratele")
    std::string gamedir;        // the shipped data files, with its trailing separator
    // The one folder the game writes to (configuration, player names, screenshots), with its
    // trailing separator: gamedir in portable mode, the user's data folder when installed. Data
    // files are looked up here first; empty: only gamedir is searched.
    std::string userdir;
    bool cansave = true; // false when the user's folder cannot take files: nothing is written
    std::string levelsfilepath; // a levels file for this run only; empty: the configured one
};
