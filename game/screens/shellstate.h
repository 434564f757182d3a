// The shell's own state: the screen table, the message queue, the menu-facing input flags and
// the screens' private states.
#pragma once

#include <array>
#include <cstdint>

#include "game/core/effects.h"
#include "game/screens/screenstates.h"

struct App;

// A screen's per-frame handler, called with the elapsed milliseconds of the frame.
using ScreenHandler = void (*)(App& app, int32_t elapsed);

constexpr int kScreenCount = 13; // screens 0..12

constexpr int kMaxMessages = 37;   // message numbers 1..37
constexpr int kMessageMarks = 100; // `messageshown` 1..100
constexpr int kMessageQueueSize = 10;
constexpr int32_t kMessageLifetime = 5000; // ms

struct QueuedMessage {
    int32_t number = 0;
    int32_t age = 0;   // ms
    int32_t width = 0; // of the text in pixels, measured when queued, so no frame measures it
};

struct MessageQueue {
    std::array<QueuedMessage, kMessageQueueSize> entries{}; // oldest first
    int32_t count = 0;
    std::array<bool, kMessageMarks + 1> messageshown{}; // 1-based
};

constexpr int32_t kNoKey = -1;
constexpr int kCheatLength = 10;

// Flags of the key and mouse handlers that only the menus read (the rest are in InputState).
struct ShellInput {
    bool uprequest = false, downrequest = false;
    bool addrequest = false;
    bool editdeleterequest = false;
    int32_t editdeletekind = 0; // 1 edit, 2 delete
    bool previousplayerrequest = false, nextplayerrequest = false;
    int32_t lastkey = kNoKey; // the last typed character (0..255), kNoKey once consumed
    bool mousemoved = false;
    bool mouseheld = false;
    bool buttonbykey = false; // button 1 was last added by a key (Z, Space, Enter), not the mouse
    // Held keys that went down since the last frame, and those of them let go already: their
    // release waits until a frame has seen them, so a tap shorter than a frame still counts once.
    uint16_t pressedsinceframe = 0, releaseafterframe = 0; // bits of HeldKey (input.cpp)
    bool cheatentry = false;
    std::array<char, kCheatLength> cheatbuffer{}; // its last cheatlength characters
    int32_t cheatlength = 0;
};

struct ShellState {
    std::array<ScreenHandler, kScreenCount> screens{}; // handler installed by `setscreen` n
    ScreenHandler screenhandler = nullptr;             // the current screen's handler
    bool surfaceready = false;    // between DXDrawInitialize and DXDrawFinalize
    bool levelinprogress = false; // from entering the play screen until the level-end screen
    bool musicopen = false;
    // Music and sounds as the player chose them (the configuration's switches): a device that
    // fails turns them off for this run only.
    bool musicwanted = true, soundswanted = true;
    Rng rng; // random songs and demos: the level's own random source stays untouched
    bool closerequested = false;               // the program ends after this frame
    const char* caption = "Quillnest [Pause]"; // the window's caption, kept also when headless
    MessageQueue messages;
    ShellInput input;
    MenuState menu;
    PlayersScreenState players;
    CharacterScreenState character;
};
