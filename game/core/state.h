// The game's play state: the play field, the player, the lists of the simulation and the outcome.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/core/cells.h"
#include "game/core/pictures.h"
#include "shared/levelrecord.h"

// Every cell of the largest level could hold a creature, so the list can never overrun.
constexpr int kMaxObjects = kMaxLevelSide * kMaxLevelSide;
constexpr int kMaxFalling = 100;
constexpr int kMaxExplosions = 1000;
constexpr int kMaxBombs = 100;

struct tobject {
    double x = 0, y = 0; // top-left corner in world pixels
    int32_t col = 0, row = 0;
    int32_t code = 0; // 38 or 39
    int32_t frame = 0;
    int32_t framecount = 0;
    int32_t kind = 0;   // 1 for 38, 2 for 39
    int32_t moving = 0; // 0 none, 1 up, 2 left, 3 down, 4 right
    double targetx = 0, targety = 0;
    double phase = 0;
    int32_t heading = 0; // last non-zero direction
    int32_t fromcol = 0, fromrow = 0;
    int32_t serial = 0; // place in the list when the current creature pass began
};

struct tlevel : LevelRecord {
    int32_t objectcount = 0;
    std::array<tobject, kMaxObjects + 1> objects{}; // 1-based
    std::array<int32_t, kMaxObjects + 1> turning{}; // 1-based, belongs to objects[k]
};

struct tfalling {
    int32_t code = 0; // picture in the tile list; 9 and 10 arrive as 12 and 20
    double x = 0, y = 0;
    double targetx = 0, targety = 0;
    int32_t motion = 0; // 0 fall, 1 roll down-right, 2 roll down-left, 4 slide right, 5 left, 6 up
    double phase = 0;
    int32_t patterns = 1;
    int32_t tocol = 0, torow = 0;
    int32_t fromcol = 0, fromrow = 0;
    double angle = 0;
    int32_t pivotx = 0;
    int32_t landed = 0; // landing sound played
};

struct Explosion {
    int32_t x = 0, y = 0; // picture position: 40 * column - 40, 40 * row - 40
    int32_t column = 0, row = 0;
    double timer = 0;
};

struct PlacedBomb {
    int32_t column = 0, row = 0;
    double fuse = 0;
};

// The player's image sprite: what the sprite engine draws and animates.
struct PlayerSprite {
    const char* image = picturename(GamePicture::divaz); // an item of the character image list
    int32_t patterncount = 1;
    bool looping = false;
    double animpos = 0;   // pattern drawn: its integer part
    double animspeed = 0; // patterns per millisecond
    double x = 0, y = 0;  // top-left corner in world pixels
};

// Held states of the keyboard reader and the flags set by the key and mouse handlers.
struct InputState {
    bool up = false, down = false, left = false, right = false, button1 = false;
    bool escrequest = false, enterrequest = false, helprequest = false, characterrequest = false;
    bool snapkey = false, bombkey = false;
    bool pageup = false, pagedown = false;
    bool clicked = false;
    int32_t mousex = 0, mousey = 0;
};

struct PlayState {
    Tlevels levels;
    std::array<std::string, kMaxLevels + 1> levelnames{}; // 1-based
    tlevel level;
    std::string lastgraphicsfile;
    int32_t levelnumber = 1;
    uint64_t seed = 0;      // the random seed of the last level load
    uint64_t digest = 0;    // leveldigest of the level's record as loaded
    int32_t framebombs = 0; // bombsheld after the last play frame: what a cheat added since

    // Player
    double playerx = 0, playery = 0;
    double targetx = 0, targety = 0;
    int32_t pixelx = 0, pixely = 0;
    int32_t playerstate = 0;
    int32_t infotronsgot = 0, infotronsneeded = 0, bombsheld = 0, lives = 3;
    double levtime = 0;
    bool dying = false;
    int32_t deathtimer = 0;
    bool pushrightflag = false, pushleftflag = false, pushupflag = false, pushdownflag = false;
    int32_t snapcol = 0, snaprow = 0;
    int32_t idletimer = 0, idleanimtimer = 0;
    bool idling = false;
    PlayerSprite sprite;
    double worldx = 0, worldy = 0; // sprite engine's world offset (the camera)

    // Falling, rolling and pushed objects
    std::array<tfalling, kMaxFalling + 1> falling{}; // 1-based
    int32_t fallcount = 0;

    // Explosions and bombs
    std::array<Explosion, kMaxExplosions + 1> explosionlist{}; // 1-based
    int32_t explosioncount = 0;
    std::array<PlacedBomb, kMaxBombs + 1> bomblist{}; // 1-based
    int32_t bombcount = 0;
    bool explosionlock = false;

    // Outcome
    bool exitreached = false, gameover = false, aborted = false;
    int32_t levelresult = 2; // 1 made it, 2 killed, 3 aborted
    int32_t aborttimer = 0, gameovertimer = 0, exittimer = 0, endtimer = 0;
    bool paused = false;
};
