// The key and mouse handlers: they set flags, states and settings that the screens read.
#pragma once

#include <cstdint>

#include "game/platform/input_events.h"

struct App;

struct KeyShift {
    bool alt = false, ctrl = false, shift = false;
};

constexpr const char* kCheatCode = "lobarinzup";

void FormKeyDown(App& app, int32_t key, KeyShift shift);
void FormKeyUp(App& app, int32_t key, KeyShift shift);
void FormKeyPress(App& app, uint8_t ch);
void DXDrawMouseDown(App& app, int32_t x, int32_t y);
void dxdrawMouseUp(App& app, int32_t x, int32_t y);
void DXDrawMouseMove(App& app, int32_t x, int32_t y);

// The keyboard reader's states: a key of the state going down or up.
void inputstatedown(App& app, InputStateId state);
void inputstateup(App& app, InputStateId state);
// The held states and keys let go at once (the window lost the keyboard).
void releaseheldinput(App& app);
// After each frame: keys let go before the frame saw them are released now.
void releaselatchedkeys(App& app);
// True when the state's key went down since the last frame: a new press, even where the state
// looks held because its release came between two frames.
bool pressedsinceframe(const App& app, InputStateId state);
// True when the players screen is editing a name: typed commands, Enter and F1 are ignored, and
// the letter, digit and Space keys set no input state.
bool editingname(const App& app);
