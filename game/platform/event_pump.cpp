// SDL events to the game's input events: keys by physical position, typed text as Latin-1,
// mouse positions in surface pixels, game controllers as the keys they stand for.
#include "game/platform/event_pump.h"

#include <SDL.h>

#include <array>

#include "game/platform/display.h"
#include "game/platform/music.h"

namespace {
// Translates SDL's queue into the game's own events, held in a ring of sixteen. The poll method
// hands out what the ring holds and asks SDL for more only when it is empty, so one SDL event may
// become several game events, delivered over successive calls. Keyboard keys go through a scancode
// table in which 0 means no code. Controller buttons and the left stick become key, character and
// direction events, and a table of open controllers remembers which stick directions are held. SDL
// must be initialised before the pump is built, since its constructor opens only what is already
// running.
int32_t keycodeof(SDL_Scancode sc) {
    // SDL numbers the letters in one unbroken run, so the distance from A carries over: C gives
    // LetterA + 2.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return vk::LetterA + (sc - SDL_SCANCODE_A);
    // SDL places 0 after 9, so the run covers 1 to 9 only (5 gives Digit0 + 5) and 0 has its own
    // case below. The keypad digits follow the same order.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return vk::Digit0 + 1 + (sc - SDL_SCANCODE_1);
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return vk::Numpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
    switch (sc) {
    case SDL_SCANCODE_0:
        return vk::Digit0;
    case SDL_SCANCODE_KP_0:
        return vk::Numpad0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return vk::Enter;
    case SDL_SCANCODE_ESCAPE:
        return vk::Esc;
    case SDL_SCANCODE_BACKSPACE:
        return vk::Backspace;
    case SDL_SCANCODE_TAB:
        return vk::Tab;
    case SDL_SCANCODE_SPACE:
        return vk::Space;
    case SDL_SCANCODE_PAUSE:
        return vk::Pause;
    case SDL_SCANCODE_INSERT:
        return vk::Insert;
    case SDL_SCANCODE_HOME:
        return vk::Home;
    case SDL_SCANCODE_PAGEUP:
        return vk::PageUp;
    case SDL_SCANCODE_DELETE:
        return vk::Delete;
    case SDL_SCANCODE_END:
        return vk::End;
    case SDL_SCANCODE_PAGEDOWN:
        return vk::PageDown;
    case SDL_SCANCODE_RIGHT:
        return vk::Right;
    case SDL_SCANCODE_LEFT:
        return vk::Left;
    case SDL_SCANCODE_DOWN:
        return vk::Down;
    case SDL_SCANCODE_UP:
        return vk::Up;
    // Both sides of a modifier share one code, so the game cannot tell left from right.
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return vk::Ctrl;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return vk::Shift;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return vk::Alt;
    case SDL_SCANCODE_KP_MULTIPLY:
        return 106;
    case SDL_SCANCODE_KP_PLUS:
        return 107;
    case SDL_SCANCODE_KP_MINUS:
        return 109;
    case SDL_SCANCODE_KP_PERIOD:
        return 110;
    case SDL_SCANCODE_KP_DIVIDE:
        return 111;
    case SDL_SCANCODE_SEMICOLON:
        return 186;
    case SDL_SCANCODE_EQUALS:
        return 187;
    case SDL_SCANCODE_COMMA:
        return 188;
    case SDL_SCANCODE_MINUS:
        return 189;
    case SDL_SCANCODE_PERIOD:
        return 190;
    case SDL_SCANCODE_SLASH:
        return 191;
    case SDL_SCANCODE_GRAVE:
        return 192;
    case SDL_SCANCODE_LEFTBRACKET:
        return 219;
    case SDL_SCANCODE_BACKSLASH:
        return 220;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 221;
    case SDL_SCANCODE_APOSTROPHE:
        return 222;
    // A key without a code: poll drops it and goes on to the next SDL event.
    default:
        return 0;
    }
}

// Next code point of UTF-8 text; advances i. Malformed bytes give 0xFFFD.
uint32_t nextcodepoint(const char* s, size_t& i) {
    // Read as unsigned, because a plain char may be signed and a byte above 0x7F would then pass
    // as ASCII in the test below.
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    // The lead byte tells how many continuation bytes follow. For 0xC3 0xA9 it is one: the lead
    // keeps its low five bits, 3, and the loop gives (3 << 6) | 0x29 = 0xE9.
    int extra = c < 0x80             ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    // Steps over the bad byte; without this the caller's loop would never end.
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    ++i;
    for (int k = 0; k < extra; ++k) {
        // The terminating zero is no continuation byte either, so a cut-off sequence stops here
        // and nothing past the end is read. The offending byte is not consumed: the next call
        // decodes it as a new start.
        if ((b(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b(i) & 0x3F);
        ++i;
    }
    return cp;
}

// A controller beyond this many finds no free slot and is ignored.
constexpr int kMaxControllers = 4;
// Two thresholds keep a stick resting near one of them from sending a stream of presses and
// releases.
constexpr Sint16 kStickPress = 16000, kStickRelease = 8000;

// One slot of the controller table, free while handle is null. The id is SDL's instance id, which
// later events carry, not the device index used for opening.
struct Controller {
    SDL_GameController* handle = nullptr;
    SDL_JoystickID id = -1;
    // The index is cast straight to InputStateId, so this order must match the values of that
    // enum.
    std::array<bool, 4> stick{}; // up, down, left, right held by the left stick
};
} // namespace

struct EventPumpData {
    std::array<InputEvent, 16> pending{};
    int head = 0, count = 0;
    std::array<Controller, kMaxControllers> controllers{};

    // Appends behind the newest event, wrapping round: with head 14 and count 3 the slot is 17 %
    // 16 = 1. When the ring is full the new event is dropped and the waiting ones stay.
    void push(const InputEvent& e) {
        if (count == static_cast<int>(pending.size())) return;
        pending[static_cast<size_t>((head + count) % static_cast<int>(pending.size()))] = e;
        ++count;
    }
    // Takes the oldest event; e is left untouched when there is none.
    bool pop(InputEvent& e) {
        if (count == 0) return false;
        e = pending[static_cast<size_t>(head)];
        head = (head + 1) % static_cast<int>(pending.size());
        --count;
        return true;
    }
    // Also carries the events that have no key, such as Quit and FocusLost, with code 0.
    void key(InputEventType type, int32_t code, bool ctrl = false) {
        InputEvent e;
        e.type = type;
        e.key = code;
        e.ctrl = ctrl;
        push(e);
    }
    void character(uint8_t ch) {
        InputEvent e;
        e.type = InputEventType::Char;
        e.ch = ch;
        push(e);
    }
    void state(bool down, InputStateId s) {
        InputEvent e;
        e.type = down ? InputEventType::StateDown : InputEventType::StateUp;
        e.state = s;
        push(e);
    }

    // Takes a device index, valid only for opening. The instance id is looked up first because a
    // controller opened by the constructor can be announced again by an SDL event, and must not
    // take a second slot.
    void opencontroller(int deviceindex) {
        if (!SDL_IsGameController(deviceindex)) return;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceindex);
        for (const Controller& c : controllers)
            if (c.handle && c.id == id) return;
        for (Controller& c : controllers) {
            if (c.handle) continue;
            c.handle = SDL_GameControllerOpen(deviceindex);
            // The id is stored only on success; after a failed opening the null handle leaves the
            // slot free.
            if (c.handle) c.id = id;
            c.stick = {};
            return;
        }
    }
    // Releases the stick directions still held before closing, or the game would keep moving that
    // way once the controller is unplugged.
    void closecontroller(SDL_JoystickID id) {
        for (Controller& c : controllers) {
            if (!c.handle || c.id != id) continue;
            for (int k = 0; k < 4; ++k)
                if (c.stick[static_cast<size_t>(k)]) state(false, static_cast<InputStateId>(k));
            SDL_GameControllerClose(c.handle);
            // Resetting the slot makes it free for the next controller.
            c = Controller{};
        }
    }
    Controller* controller(SDL_JoystickID id) {
        for (Controller& c : controllers)
            if (c.handle && c.id == id) return &c;
        return nullptr;
    }

    // The directional pad sends direction states like the stick, while the other mapped buttons
    // pose as keyboard keys. Unmapped buttons send nothing.
    void button(Uint8 b, bool down) {
        InputEventType type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            state(down, InputStateId::Up);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            state(down, InputStateId::Down);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            state(down, InputStateId::Left);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            state(down, InputStateId::Right);
            break;
        case SDL_CONTROLLER_BUTTON_A:
            key(type, vk::Space);
            break;
        case SDL_CONTROLLER_BUTTON_X:
            // The ctrl flag follows the button itself, just as poll sets it for the keyboard's own
            // Ctrl key.
            key(type, vk::Ctrl, down);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            key(type, vk::Enter);
            // The keyboard's Enter gives a key event and then a character, so Start does the same;
            // Back does so for Esc.
            if (down) character(13);
            break;
        case SDL_CONTROLLER_BUTTON_BACK:
            key(type, vk::Esc);
            if (down) character(27);
            break;
        default:
            break;
        }
    }

    // Turns a stick position into presses and releases, sending an event only when a direction
    // changes.
    void axis(Controller& c, Uint8 axis, Sint16 value) {
        auto update = [&](int index, bool pressednow) {
            bool& held = c.stick[static_cast<size_t>(index)];
            if (pressednow != held) {
                held = pressednow;
                state(held, static_cast<InputStateId>(index));
            }
        };
        // Handles the two opposite directions of one axis, each with the threshold that fits its
        // present state. From rest, -10000 does nothing and -20000 presses the negative side; back
        // at -10000 it stays held, and -7000 releases it.
        auto side = [&](int neg, int pos) {
            bool negheld = c.stick[static_cast<size_t>(neg)],
                 posheld = c.stick[static_cast<size_t>(pos)];
            update(neg, negheld ? value < -kStickRelease : value < -kStickPress);
            update(pos, posheld ? value > kStickRelease : value > kStickPress);
        };
        // SDL's vertical axis is negative upwards, hence up (0) on the negative side. Axes other
        // than the left stick's are ignored.
        if (axis == SDL_CONTROLLER_AXIS_LEFTY) side(0, 1);
        if (axis == SDL_CONTROLLER_AXIS_LEFTX) side(2, 3);
    }
};

// Opens the controllers already plugged in and turns text input on, each only if its SDL subsystem
// is running.
EventPump::EventPump() : data_(std::make_unique<EventPumpData>()) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int k = 0; k < SDL_NumJoysticks(); ++k)
            data_->opencontroller(k);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

// SDL must still be running here, since closing a controller calls into it.
EventPump::~EventPump() {
    for (Controller& c : data_->controllers)
        if (c.handle) SDL_GameControllerClose(c.handle);
}

int EventPump::controllers() const {
    int n = 0;
    for (const Controller& c : data_->controllers)
        n += c.handle ? 1 : 0;
    return n;
}

bool EventPump::poll(InputEvent& out, const Display* display) {
    EventPumpData& d = *data_;
    SDL_Event e;
    // Goes on past SDL events that yield nothing, such as unmapped keys. The ring is empty
    // whenever an SDL event is fetched, so each one has all its slots to fill.
    while (d.count == 0 && SDL_PollEvent(&e)) {
        // Without an open display there is no scaling to undo, so the window coordinates go
        // through as they are.
        auto mouse = [&](InputEventType type, int wx, int wy) {
            InputEvent m;
            m.type = type;
            if (display && display->isopen()) {
                display->tosurface(wx, wy, m.x, m.y);
            } else {
                m.x = wx;
                m.y = wy;
            }
            d.push(m);
        };
        switch (e.type) {
        case SDL_QUIT:
            d.key(InputEventType::Quit, 0);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int32_t code = keycodeof(e.key.keysym.scancode);
            if (code == 0) break;
            InputEvent k;
            k.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            k.key = code;
            Uint16 mod = e.key.keysym.mod;
            k.alt = (mod & KMOD_ALT) != 0;
            k.ctrl = (mod & KMOD_CTRL) != 0;
            k.shift = (mod & KMOD_SHIFT) != 0;
            k.repeat = e.type == SDL_KEYDOWN && e.key.repeat != 0;
            // The modifier's own event must say whether it is now held.
            if (code == vk::Ctrl) k.ctrl = e.type == SDL_KEYDOWN;
            if (code == vk::Alt) k.alt = e.type == SDL_KEYDOWN;
            if (code == vk::Shift) k.shift = e.type == SDL_KEYDOWN;
            d.push(k);
            // Keys that type a control character, which text input does not report. Only
            // Backspace types again while held: a held Enter or Esc must act once.
            if (e.type == SDL_KEYDOWN && !k.ctrl) {
                // Alt+Enter still sends its key event but types no character.
                if (code == vk::Enter && !k.alt && !k.repeat) d.character(13);
                if (code == vk::Backspace) d.character(8);
                if (code == vk::Esc && !k.repeat) d.character(27);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            size_t i = 0;
            while (e.text.text[i] != '\0') {
                uint32_t cp = nextcodepoint(e.text.text, i);
                // Only printable Latin-1 passes: 0xE9 becomes one character, while the euro sign
                // (0x20AC) and the 0xFFFD of malformed text are dropped. Control characters come
                // from the key events above, so none is typed twice.
                if (cp >= 32 && cp <= 0xFF && cp != 0x7F) d.character(static_cast<uint8_t>(cp));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            mouse(InputEventType::MouseDown, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            mouse(InputEventType::MouseUp, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            mouse(InputEventType::MouseMove, e.motion.x, e.motion.y);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) d.key(InputEventType::FocusLost, 0);
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) d.key(InputEventType::Exposed, 0);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL gives the device index, for a removed one the instance id;
            // the two are not interchangeable.
            d.opencontroller(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            d.closecontroller(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Buttons and axes of controllers that hold no slot are ignored.
            if (d.controller(e.cbutton.which))
                d.button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (Controller* c = d.controller(e.caxis.which))
                d.axis(*c, e.caxis.axis, e.caxis.value);
            break;
        default:
            // The event type comes from a function call, so it cannot be a case label.
            if (e.type == musicendedeventtype()) {
                InputEvent m;
                m.type = InputEventType::MusicEnded;
                m.generation = static_cast<uint32_t>(e.user.code);
                d.push(m);
            }
            break;
        }
    }
    // False only when both the ring and SDL's queue have run dry.
    return d.pop(out);
}
