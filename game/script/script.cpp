// Reading, writing and playing input scripts.
#include "script.h"

#include <charconv>
#include <stdexcept>

#include "game/core/game.h"

namespace {

// Turns script text into a list of commands, turns such a list back into text, and plays single
// commands as frames. parsescript cuts the text into lines and words and hands key names and
// durations to small parsers, which report a bad word by throwing with the source and line.
// formatscript goes the other way and gathers steps, snaps and bombs into shared lines.
// playcommand feeds a command's keys to a FramePlayer and watches the game state to see when a
// step has ended. Nothing is kept from one call to the next.
constexpr int32_t kMaxMs = 24 * 60 * 60 * 1000; // a day of play is more than any scenario needs

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Cuts the word off the front of `s`, so repeated calls walk along a line; an empty result means
// the line is used up. The word is a view into the caller's text, not a copy.
std::string_view nextword(std::string_view& s) {
    s = trim(s);
    size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t')
        ++end;
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

[[noreturn]] void fail(std::string_view source, int line, const std::string& problem) {
    throw std::runtime_error(std::string(source) + ", line " + std::to_string(line) + ": " +
                             problem);
}

int32_t parsems(std::string_view word, std::string_view source, int line) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end is compared
    // too: "12ms" reads 12 but is refused. A number too big for 32 bits arrives as an error code,
    // and "-5" parses but fails the range test.
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() || value < 0 ||
        value > kMaxMs)
        fail(source, line, "\"" + std::string(word) + "\" is not a number of milliseconds");
    return value;
}

// Collects the bits of names joined by '+': "up+space" gives 1 | 16 = 17. Naming a key twice
// changes nothing, while a stray '+' as in "up+" leaves an empty name, which matches no key and
// fails.
uint8_t parsekeys(std::string_view word, std::string_view source, int line) {
    static constexpr struct {
        std::string_view name;
        uint8_t bit;
    } kNames[] = {{"up", key::Up},       {"down", key::Down},   {"left", key::Left},
                  {"right", key::Right}, {"space", key::Space}, {"ctrl", key::Ctrl},
                  {"esc", key::Esc}};
    uint8_t keys = 0;
    while (true) {
        const size_t plus = word.find('+');
        const std::string_view name = word.substr(0, plus);
        bool found = false;
        for (const auto& k : kNames)
            if (k.name == name) {
                keys |= k.bit;
                found = true;
            }
        if (!found)
            fail(source, line,
                 "unknown key \"" + std::string(name) +
                     "\" (up, down, left, right, space, ctrl, esc)");
        if (plus == std::string_view::npos) break;
        word.remove_prefix(plus + 1);
    }
    return keys;
}

// No key has the bit value 0, so parsescript also uses the result to test whether a letter is a
// direction.
uint8_t directionkey(char c) {
    switch (c) {
    case 'U':
        return key::Up;
    case 'D':
        return key::Down;
    case 'L':
        return key::Left;
    case 'R':
        return key::Right;
    default:
        return 0;
    }
}

} // namespace

std::vector<ScriptCommand> parsescript(std::string_view text, std::string_view source) {
    std::vector<ScriptCommand> commands;
    int line = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view rest = trim(text.substr(pos, end - pos));
        // Moved on before the line is looked at, so that skipped lines advance too. After a last
        // line without a newline this lies one past the size, which ends the loop.
        pos = end + 1;
        ++line;
        if (rest.empty() || rest.starts_with("//")) continue;
        const std::string_view word = nextword(rest);
        if (word == "hold") {
            const std::string_view keys = nextword(rest);
            const std::string_view ms = nextword(rest);
            if (keys.empty() || ms.empty()) fail(source, line, "hold needs KEYS and MS");
            commands.push_back({ScriptCommand::Kind::Hold, parsekeys(keys, source, line),
                                parsems(ms, source, line), line});
        } else if (word == "wait") {
            const std::string_view ms = nextword(rest);
            if (ms.empty()) fail(source, line, "wait needs MS");
            commands.push_back({ScriptCommand::Kind::Wait, 0, parsems(ms, source, line), line});
        } else {
            // Runs of steps, snaps and bombs, in one word or several.
            for (std::string_view w = word; !w.empty(); w = nextword(rest))
                for (size_t k = 0; k < w.size(); ++k) {
                    const char c = w[k];
                    if (c == 'B') {
                        commands.push_back({ScriptCommand::Kind::Bomb, key::Ctrl, 0, line});
                    } else if (c == 'S' && k + 1 < w.size() && directionkey(w[k + 1]) != 0) {
                        // The direction must follow in the same word. "RSUB" gives a step right, a
                        // snap with keys 16 | 1 = 17 and a bomb; an S with no direction after it
                        // ends in the failure below.
                        commands.push_back(
                            {ScriptCommand::Kind::Snap,
                             static_cast<uint8_t>(key::Space | directionkey(w[k + 1])), 0, line});
                        // The direction letter belongs to the snap; without this it would be read
                        // again as a step.
                        ++k;
                    } else if (directionkey(c) != 0) {
                        commands.push_back({ScriptCommand::Kind::Step, directionkey(c), 0, line});
                    } else {
                        fail(source, line,
                             "unknown command \"" + std::string(w) +
                                 "\" (hold, wait, or steps U D L R SU SD SL SR B)");
                    }
                }
        }
        // Only hold and wait can leave words over, since a run of steps reads on until the line is
        // empty.
        if (!trim(rest).empty())
            fail(source, line, "unexpected \"" + std::string(trim(rest)) + "\"");
    }
    return commands;
}

namespace {

// Names come out in table order, joined by '+', in the spelling parsekeys accepts. No keys give an
// empty string, which could not be read back.
std::string keynames(uint8_t keys) {
    static constexpr struct {
        const char* name;
        uint8_t bit;
    } kNames[] = {{"up", key::Up},       {"down", key::Down},   {"left", key::Left},
                  {"right", key::Right}, {"space", key::Space}, {"ctrl", key::Ctrl},
                  {"esc", key::Esc}};
    std::string out;
    for (const auto& k : kNames)
        if (keys & k.bit) {
            if (!out.empty()) out += '+';
            out += k.name;
        }
    return out;
}

// Looks at the direction bits alone, so the Space bit of a snap does not matter. Right is the
// answer when none of the other three is set.
char directionletter(uint8_t keys) {
    if (keys & key::Up) return 'U';
    if (keys & key::Down) return 'D';
    if (keys & key::Left) return 'L';
    return 'R';
}

} // namespace

std::string formatscript(const std::vector<ScriptCommand>& commands) {
    constexpr size_t kLineLength = 60;
    std::string out, line;
    // Ends the pending line of steps. Holds and waits call it before writing themselves, as they
    // go straight to `out` and would otherwise overtake the steps gathered earlier.
    auto flush = [&] {
        if (line.empty()) return;
        out += line;
        out += '\n';
        line.clear();
    };
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
        case ScriptCommand::Kind::Hold:
            flush();
            // A hold of no key is a wait: "hold" needs a key name.
            out += c.keys == 0 ? "wait " + std::to_string(c.ms)
                               : "hold " + keynames(c.keys) + ' ' + std::to_string(c.ms);
            out += '\n';
            break;
        case ScriptCommand::Kind::Wait:
            flush();
            out += "wait " + std::to_string(c.ms) + '\n';
            break;
        case ScriptCommand::Kind::Step:
            line += directionletter(c.keys);
            break;
        case ScriptCommand::Kind::Snap:
            // Snaps are set apart by single blanks, as in "RR SU SL DD"; the test keeps two snaps
            // in a row from doubling the blank.
            if (!line.empty() && line.back() != ' ') line += ' ';
            line += 'S';
            line += directionletter(c.keys);
            line += ' ';
            break;
        case ScriptCommand::Kind::Bomb:
            line += 'B';
            break;
        }
        // Checked after a whole command, so a snap is never split. A line can run slightly over:
        // 59 letters followed by a snap make 62 once the last blank is dropped.
        if (line.size() >= kLineLength) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            flush();
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    flush();
    return out;
}

void setkeys(InputState& input, uint8_t keys) {
    // All six held keys are assigned on each call, so a key missing from `keys` is let go.
    input.up = keys & key::Up;
    input.down = keys & key::Down;
    input.left = keys & key::Left;
    input.right = keys & key::Right;
    input.snapkey = keys & key::Space;
    input.bombkey = keys & key::Ctrl;
}

// `player` has to advance this same `g`, because the end of a step is read from its play state.
// `dt` must be above zero or the loops would not move on.
void playcommand(FramePlayer& player, Game& g, const ScriptCommand& c, int32_t dt) {
    const PlayState& p = g.play;
    switch (c.kind) {
    case ScriptCommand::Kind::Hold:
    case ScriptCommand::Kind::Wait:
        // The Esc key sets its request once, when it goes down.
        if (c.keys & key::Esc) g.input.escrequest = true;
        // With 16 ms a frame, a wait of 100 ms plays at t = 0, 16 up to 96: seven frames, 112 ms.
        // A length of 0 plays none.
        for (int64_t t = 0; player.playing() && t < c.ms; t += dt)
            player.frame(c.keys);
        break;
    case ScriptCommand::Kind::Bomb:
        if (player.playing()) player.frame(c.keys);
        break;
    case ScriptCommand::Kind::Step:
    case ScriptCommand::Kind::Snap: {
        bool moved = false;
        for (int64_t t = 0; player.playing() && t < kStepLimitMs; t += dt) {
            // Taken before the frame, which may change it. If the player was still busy or dying,
            // a frame that ends at rest does not prove the way was blocked, so the keys stay held
            // for another try.
            const bool free = p.playerstate == 0 && !p.dying;
            player.frame(c.keys);
            if (p.playerstate != 0)
                moved = true;
            else if (moved || free)
                break;
        }
        break;
    }
    }
}
