// The play of a level without its drawing: the simulation step of a play frame, the level's
// outcome and the level-end screen's clock. The play screens add the drawing and screen switches;
// the headless runner calls these directly.
#pragma once

#include <array>
#include <cstdint>

struct Game;

// The screens the play of a level hands over to.
namespace nextscreen {
constexpr int32_t Stay = -1;
constexpr int32_t Players = 3;
constexpr int32_t Information = 6;
constexpr int32_t LevelEnd = 10;
constexpr int32_t CharacterSelection = 11;
} // namespace nextscreen

constexpr int32_t kExitDelay = 500;      // ms from reaching the exit to the level-end screen
constexpr int32_t kGameOverDelay = 1000; // ms from the last life lost
constexpr int32_t kAbortDelay = 1000;    // ms from Esc
constexpr int32_t kLevelEndShown = 2000; // ms the level-end screen shows its picture

// Unless paused: the player's move, the world update, the creatures, explosions, bombs, level time.
void simulationstep(Game& g, int32_t elapsed);

// The screens asked for in one play frame, in the order asked; the last one decides.
struct ScreenRequests {
    std::array<int32_t, 5> screens{};
    int32_t count = 0;
    void add(int32_t n) {
        if (count < static_cast<int32_t>(screens.size())) screens[count++] = n;
    }
    int32_t last() const { return count > 0 ? screens[count - 1] : nextscreen::Stay; }
};

// The play frame's decisions after drawing: abort on Esc, out of lives, the three outcome timers
// and the change-character and help requests.
ScreenRequests playoutcome(Game& g, int32_t elapsed);

// Adds the frame to the level-end screen's clock; true once it has shown for more than 2000 ms.
bool levelendexpired(Game& g, int32_t elapsed);
// A won level moves the player's progress and the level number on.
void recordprogress(Game& g);
