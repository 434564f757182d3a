// The key and mouse handlers of the main window, and the keyboard reader's input states.
#include "game/screens/input.h"

#include <algorithm>
#include <cstring>

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/messages.h"
#include "game/screens/saving.h"
#include "game/screens/shell.h"

namespace {
constexpr int32_t kSpeedStep = 50, kSlowest = 200, kFastest = 400;

bool& statefield(InputState& in, InputStateId s) {
    switch (s) {
    case InputStateId::Up:
        return in.up;
    case InputStateId::Down:
        return in.down;
    case InputStateId::Left:
        return in.left;
    case InputStateId::Right:
        return in.right;
    case InputStateId::Button1:
        break;
    }
    return in.button1;
}

// The flags a key holds down until it goes up: the keyboard reader's states and the keys of their
// own.
enum class HeldKey : uint8_t {
    Up,
    Down,
    Left,
    Right,
    Button1,
    Snap,
    Bomb,
    PageUp,
    PageDown,
    Enter
};

static_assert(static_cast<int>(HeldKey::Button1) == static_cast<int>(InputStateId::Button1),
              "the first held keys are the keyboard reader's states, in their order");

uint16_t bit(HeldKey k) {
    return static_cast<uint16_t>(1u << static_cast<unsigned>(k));
}

HeldKey heldkeyof(InputStateId s) {
    return static_cast<HeldKey>(static_cast<uint8_t>(s));
}

// Lets the flag go, or, when no frame has seen it since it went down, after the next frame.
void letgo(App& app, HeldKey k) {
    ShellInput& sh = app.shell.input;
    InputState& in = app.game->input;
    if (sh.pressedsinceframe & bit(k)) {
        sh.releaseafterframe |= bit(k);
        return;
    }
    switch (k) {
    case HeldKey::Up:
    case HeldKey::Down:
    case HeldKey::Left:
    case HeldKey::Right:
    case HeldKey::Button1:
        statefield(in, static_cast<InputStateId>(k)) = false;
        break;
    case HeldKey::Snap:
        in.snapkey = false;
        break;
    case HeldKey::Bomb:
        in.bombkey = false;
        break;
    case HeldKey::PageUp:
        in.pageup = false;
        break;
    case HeldKey::PageDown:
        in.pagedown = false;
        break;
    case HeldKey::Enter:
        in.button1 = false;
        in.enterrequest = false;
        break;
    }
}

void pressed(App& app, HeldKey k) {
    ShellInput& sh = app.shell.input;
    sh.pressedsinceframe |= bit(k);
    sh.releaseafterframe &= static_cast<uint16_t>(~bit(k));
}

// The keyboard reader's key assignments of the states the game reads.
bool stateofkey(int32_t key, InputStateId& s) {
    switch (key) {
    case 75:
    case vk::Up:
    case 104:
        s = InputStateId::Up;
        return true;
    case 74:
    case vk::Down:
    case 98:
        s = InputStateId::Down;
        return true;
    case 72:
    case vk::Left:
    case 100:
        s = InputStateId::Left;
        return true;
    case 76:
    case vk::Right:
    case 102:
        s = InputStateId::Right;
        return true;
    case 90:
    case vk::Space:
        s = InputStateId::Button1;
        return true;
    default:
        return false;
    }
}

// Keys that type into a name: letters, digits (also the keypad's) and Space.
bool typeskey(int32_t key) {
    return (key >= vk::LetterA && key <= vk::LetterA + 25) ||
           (key >= vk::Digit0 && key <= vk::Digit0 + 9) ||
           (key >= vk::Numpad0 && key <= vk::Numpad0 + 9) || key == vk::Space;
}

// The letters that move the player; during a level they do nothing else.
bool movementletter(char c) {
    return c == 'h' || c == 'j' || c == 'k' || c == 'l';
}

char lower(uint8_t ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : static_cast<char>(ch);
}

void cheatcharacter(App& app, uint8_t ch) {
    ShellInput& in = app.shell.input;
    if (in.cheatlength == kCheatLength) {
        std::memmove(in.cheatbuffer.data(), in.cheatbuffer.data() + 1, kCheatLength - 1);
        --in.cheatlength;
    }
    in.cheatbuffer[static_cast<size_t>(in.cheatlength++)] = static_cast<char>(ch);
    if (in.cheatlength == kCheatLength &&
        std::memcmp(in.cheatbuffer.data(), kCheatCode, kCheatLength) == 0) {
        app.game->shell.cheatmode = true;
        showmessage(app, 37);
        in.cheatentry = false;
    }
}

// The music and sound keys switch the player's choice, which is saved at once; this run follows it
// as far as the audio device allows.
void musickey(App& app) {
    Game& g = *app.game;
    app.shell.musicwanted = !app.shell.musicwanted;
    savesettings(app);
    g.config.musicenabled = app.shell.musicwanted;
    if (!g.config.musicenabled) {
        stopmusic(app);
        g.shell.currentsong = -1;
        showmessage(app, 13);
        return;
    }
    const bool inlevel = g.shell.screen == screen::Play || g.shell.screen == screen::Character;
    if (playsong(app, inlevel ? levelsong(g) : 1))
        showmessage(app, 12);
    else
        g.config.musicenabled = false;
}

void soundkey(App& app) {
    Game& g = *app.game;
    app.shell.soundswanted = !app.shell.soundswanted;
    savesettings(app);
    g.config.soundsenabled = app.shell.soundswanted;
    if (!g.config.soundsenabled) {
        showmessage(app, 15);
        return;
    }
    if (initsounds(app)) {
        showmessage(app, 14);
    } else {
        g.config.soundsenabled = false;
        showmessage(app, 20);
    }
}
} // namespace

bool editingname(const App& app) {
    return app.shell.players.typing;
}

void inputstatedown(App& app, InputStateId s) {
    statefield(app.game->input, s) = true;
    pressed(app, heldkeyof(s));
}
void inputstateup(App& app, InputStateId s) {
    letgo(app, heldkeyof(s));
}

bool pressedsinceframe(const App& app, InputStateId s) {
    return (app.shell.input.pressedsinceframe & bit(heldkeyof(s))) != 0;
}

void releaselatchedkeys(App& app) {
    ShellInput& sh = app.shell.input;
    const uint16_t waiting = sh.releaseafterframe;
    sh.pressedsinceframe = 0;
    sh.releaseafterframe = 0;
    for (uint8_t k = 0; k <= static_cast<uint8_t>(HeldKey::Enter); ++k)
        if (waiting & bit(static_cast<HeldKey>(k))) letgo(app, static_cast<HeldKey>(k));
}

void releaseheldinput(App& app) {
    InputState& in = app.game->input;
    in.up = in.down = in.left = in.right = in.button1 = false;
    in.snapkey = in.bombkey = in.pageup = in.pagedown = false;
    app.shell.input.mouseheld = false;
    app.shell.input.pressedsinceframe = app.shell.input.releaseafterframe = 0;
}

void FormKeyDown(App& app, int32_t key, KeyShift shift) {
    InputState& in = app.game->input;
    ShellInput& sh = app.shell.input;
    const bool editing = editingname(app);
    // While a name is typed its letters, digits and spaces go into the name only.
    const bool typed = editing && typeskey(key);
    InputStateId s;
    if (!typed && stateofkey(key, s)) {
        inputstatedown(app, s);
        if (s == InputStateId::Button1) sh.buttonbykey = true;
    }

    if (key == vk::Esc) in.escrequest = true;
    if (key == vk::Enter && !shift.alt && !editing) {
        in.button1 = true;
        in.enterrequest = true;
        sh.buttonbykey = true;
        pressed(app, HeldKey::Enter);
    }
    if (key == vk::Space && !typed) {
        in.snapkey = true;
        pressed(app, HeldKey::Snap);
    }
    if (shift.ctrl) {
        in.bombkey = true;
        pressed(app, HeldKey::Bomb);
    }
    if (key == vk::PageUp) {
        in.pageup = true;
        pressed(app, HeldKey::PageUp);
    }
    if (key == vk::PageDown) {
        in.pagedown = true;
        pressed(app, HeldKey::PageDown);
    }
    if (key == vk::Up) sh.uprequest = true;
    if (key == vk::Down) sh.downrequest = true;
    // Help only means something during a level: anywhere else it would wait and later divert
    // the information screen's Esc into a play screen with no level.
    if (key == vk::F1 && !editing && !in.helprequest && app.game->shell.screen == screen::Play)
        in.helprequest = true;
    if (key == vk::Enter && shift.alt) togglefullscreen(app);
}

void FormKeyUp(App& app, int32_t key, KeyShift shift) {
    InputState& in = app.game->input;
    InputStateId s;
    if (stateofkey(key, s)) inputstateup(app, s);

    if (key == vk::Space) letgo(app, HeldKey::Snap);
    if (!shift.ctrl && in.bombkey) letgo(app, HeldKey::Bomb);
    if (key == vk::Enter && !shift.alt && !editingname(app)) letgo(app, HeldKey::Enter);
    if (key == vk::PageUp) letgo(app, HeldKey::PageUp);
    if (key == vk::PageDown) letgo(app, HeldKey::PageDown);
}

void FormKeyPress(App& app, uint8_t ch) {
    Game& g = *app.game;
    ShellInput& sh = app.shell.input;
    const bool editing = editingname(app);

    sh.lastkey = ch;
    if (editing) return; // the name takes every character

    const char c = lower(ch);
    // During a level the cheat entry would swallow the hotkeys until the next "l" (a move).
    const bool play = g.shell.screen == screen::Play;
    if (play && movementletter(c)) return;
    if (!play && ch == static_cast<uint8_t>(kCheatCode[0]) && !g.shell.cheatmode)
        sh.cheatentry = !sh.cheatentry;
    if (sh.cheatentry && !play) {
        cheatcharacter(app, ch);
        return;
    }

    if (c == 'r') g.shell.showfps = !g.shell.showfps;
    if (c == 'c' && g.shell.screen == screen::Play) g.input.characterrequest = true;
    if (c == 'p') g.play.paused = !g.play.paused;
    if (c == 't') {
        g.config.showtips = !g.config.showtips;
        showmessage(app, g.config.showtips ? 25 : 26);
        savesettings(app);
    }
    if (c == 'd' && g.shell.cheatmode) {
        g.shell.vulnerable = !g.shell.vulnerable;
        showmessage(app, g.shell.vulnerable ? 24 : 23);
    }
    if (c == 'b' && g.shell.cheatmode) g.play.bombsheld += 1;
    if (c == 'a') sh.addrequest = true;
    if (c == ';' || c == ':') sh.previousplayerrequest = true;
    if (c == '.' || c == '>') sh.nextplayerrequest = true;
    if (c == 'e') {
        sh.editdeleterequest = true;
        sh.editdeletekind = 1;
    }
    if (c == 'd') {
        sh.editdeleterequest = true;
        sh.editdeletekind = 2;
    }
    if (c == 'k' && g.shell.cheatmode) {
        const int32_t p = std::clamp(g.players.currentplayer, 1, kMaxPlayers);
        const int32_t count = g.play.levels.levelcount;
        int32_t& reached = g.players.levelreached[static_cast<size_t>(p)];
        if (reached < count) {
            reached += 1;
            if (reached == g.play.levelnumber)
                g.play.levelnumber = std::min(g.play.levelnumber + 1, count);
            saveplayers(app);
        }
    }
    if (c == '-' || c == '_' || c == '+' || c == '=') {
        const int32_t before = g.config.speed;
        g.config.speed = c == '-' || c == '_' ? std::max(before - kSpeedStep, kSlowest)
                                              : std::min(before + kSpeedStep, kFastest);
        setspeedframerates(g.tables, g.config.speed);
        if (g.config.speed != before) savesettings(app);
    }
    if (c == 'm') musickey(app);
    if (c == 's') soundkey(app);
}

void DXDrawMouseDown(App& app, int32_t x, int32_t y) {
    // A press says where the player points, as a move does.
    app.game->input.mousex = x;
    app.game->input.mousey = y;
    app.shell.input.mousemoved = true;
    app.game->input.button1 = true;
    app.shell.input.buttonbykey = false;
    app.shell.input.mouseheld = true;
    app.shell.players.mouserepeat = 0;
}

void dxdrawMouseUp(App& app, int32_t, int32_t) {
    app.shell.input.mouseheld = false;
}

void DXDrawMouseMove(App& app, int32_t x, int32_t y) {
    // The window system reports a pointer that appears under a new window or mode without moving:
    // only a change of place is a move.
    if (x == app.game->input.mousex && y == app.game->input.mousey) return;
    app.game->input.mousex = x;
    app.game->input.mousey = y;
    app.shell.input.mousemoved = true;
}
