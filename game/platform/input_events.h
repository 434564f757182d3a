// The game's own input events and key codes, as the event pump hands them to the shell.
#pragma once

#include <cstdint>

// Key codes are the classic virtual-key numbers; letters and digits by their position on the
// keyboard (the key where a US layout has "K" is 75 on every layout).
namespace vk {
constexpr int32_t Backspace = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Enter = 13;
constexpr int32_t Shift = 16;
constexpr int32_t Ctrl = 17;
constexpr int32_t Alt = 18;
constexpr int32_t Pause = 19;
constexpr int32_t Esc = 27;
constexpr int32_t Space = 32;
constexpr int32_t PageUp = 33;
constexpr int32_t PageDown = 34;
constexpr int32_t End = 35;
constexpr int32_t Home = 36;
constexpr int32_t Left = 37;
constexpr int32_t Up = 38;
constexpr int32_t Right = 39;
constexpr int32_t Down = 40;
constexpr int32_t Insert = 45;
constexpr int32_t Delete = 46;
constexpr int32_t Digit0 = 48;  // .. 57
constexpr int32_t LetterA = 65; // .. 90
constexpr int32_t Numpad0 = 96; // .. 105
constexpr int32_t F1 = 112;     // .. F12 = 123
constexpr int32_t F2 = 113;
constexpr int32_t F12 = 123;
} // namespace vk

// The states of the keyboard reader that the screens read.
enum class InputStateId : uint8_t { Up, Down, Left, Right, Button1 };

enum class InputEventType : uint8_t {
    None,
    KeyDown,    // key, alt, ctrl, shift, repeat; repeated while held
    KeyUp,      // key, alt, ctrl, shift
    Char,       // ch: a typed 8-bit Latin-1 character (also 8, 13 and 27 for Backspace, Enter, Esc)
    StateDown,  // state: a controller direction pressed
    StateUp,    // state: released
    MouseDown,  // x, y in surface pixels
    MouseUp,    // x, y
    MouseMove,  // x, y
    FocusLost,  // the window lost the keyboard
    MusicEnded, // generation: the song that ended (see MusicPlayer)
    Exposed,    // the window needs to be drawn again
    Quit,       // the window's close button or the system asks the program to end
};

struct InputEvent {
    InputEventType type = InputEventType::None;
    int32_t key = 0;
    bool alt = false, ctrl = false, shift = false;
    bool repeat = false; // a key-down sent again by the system's auto-repeat
    uint8_t ch = 0;
    InputStateId state = InputStateId::Up;
    int32_t x = 0, y = 0;
    uint32_t generation = 0;
};
