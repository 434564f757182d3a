// Input scripts: held keys, waits, grid steps, snaps and bombs; read, written and played as
// frames. The scenario runner and the solver play them alike.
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
// The script text of `commands`, which parsescript reads back as the same commands: steps, snaps
// and bombs run together in lines of moderate length, holds and waits one to a line.
std::string formatscript(const std::vector<ScriptCommand>& commands);

struct Game;
struct InputState;

// The held keys of a frame (bits of key::) in the keyboard state; Esc is a request, not held.
void setkeys(InputState& input, uint8_t keys);

// What plays frames for a command: the scenario runner with its drawing, the solver without.
class FramePlayer {
  public:
    virtual ~FramePlayer() = default;
    // False once the play screen has handed over to another screen: nothing advances any more.
    virtual bool playing() const = 0;
    // One frame of the frame time with these keys held.
    virtual void frame(uint8_t keys) = 0;
};

// A step or snap that has not ended after this long is given up (a player frozen for good).
constexpr int64_t kStepLimitMs = 60 * 1000;

// Plays one command on `g` through `player`, `dt` ms a frame. Holds and waits last whole frames,
// rounded up; a step or snap holds its keys until the player has left its rest and come back to
// it (or a frame in which it was free to act left it at rest: nothing gave way); a bomb is one
// frame.
void playcommand(FramePlayer& player, Game& g, const ScriptCommand& c, int32_t dt);
