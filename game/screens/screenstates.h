// The screens' own animation and input state; `resetgame` puts the reset values back.
#pragma once

#include <cstdint>
#include <string>

// Intro, main menu, information, credits and end screens.
struct MenuState {
    double introtime = 0;
    bool introsound = false;
    // Set once per run at start-up.
    double smx = -400.0, m2x = 640.0, bombay = -600.0;
    bool smarrived = false, m2arrived = false, bombaarrived = false;
    int32_t menuchoice = 1;
    bool menuleaving = false;
    int32_t blinkcounter = 0;
    int32_t blinkremainder = 0; // ms not yet counted by the blink (it counts every 3 ms)
    // Reset by `resetgame`.
    double menuitemsy = 480.0;
    bool itemsarrived = false;
    int32_t infopage = 1;
    int32_t pagebutton = 0;
    double creditsy = 480.0;
    double endy = 480.0;
};

// The players screen.
struct PlayersScreenState {
    double namepanelx = -271.0, levelpanelx = 640.0, buttonsy = 480.0;
    bool nameinplace = false, levelinplace = false, buttonsinplace = false;
    bool nameslidingout = true, levelslidingout = true, buttonsslidingout = true;
    bool leaving = false;
    int32_t playerschoice = 0; // 0 none, 1 back, 2 play
    bool typing = false;
    std::string typedname;
    bool editingname = false;
    bool namefits = true;
    int32_t cursortimer = 0;
    int32_t playerarrowhover = 0; // 0 none, 1 upper arrow, 2 between, 3 lower arrow
    bool playerarrowclick = false;
    int32_t levelarrowhover = 0;
    bool levelarrowclick = false;
    bool upheld = false, downheld = false;
    uint16_t upcounter = 0, downcounter = 0;
    int32_t mouserepeat = 0; // held mouse button timer; zeroed by every mouse press
    bool addpressed = false;
    double addtimer = 0;
    int32_t editdeletepressed = 0; // the pressed picture shown: 1 edit, 2 delete
    double editdeletetimer = 0;
};

// The character selection screen.
struct CharacterScreenState {
    int32_t leftpicturex = -92, rightpicturex = 640, titley = 480;
    bool leftin = false, rightin = false, titlein = false;
    bool leftout = true, rightout = true, titleout = true;
    int32_t selection = 0; // 0 nothing chosen, 1 back, 2 a character chosen
    int32_t highlight = 0; // the picture the keys choose: 1 left ("ball"), 2 right; 0 not yet set
};
