// The scenario runner's input script: held keys, waits, grid steps, snaps and bombs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace key {
constexpr uint8_t Up = 1, Down = 2, Left = 4, Right = 8, Space = 16, Ctrl = 32, Esc = 64;
}

struct ScriptCommand {
    enum class Kind { Hold, Wait, Step, Snap, Bomb };
    Kind kind = Kind::Wait;
    uint8_t keys = 0; // Hold, Step, Snap: the keys held
    int32_t ms = 0;   // Hold, Wait: how long
    int line = 0;     // in the script, for messages
};

// One command per line: "hold KEYS MS" (keys joined by '+': up, down, left, right, space, ctrl,
// esc), "wait MS", and runs of steps "U", "D", "L", "R", snaps "SU", "SD", "SL", "SR" and bombs
// "B", several on one line ("RRRDDL"). Blank lines and lines starting with "//" are skipped.
// Throws std::runtime_error naming `source`, the line and the problem.
std::vector<ScriptCommand> parsescript(std::string_view text, std::string_view source = "script");
