// Proving that a level can be won: a best-first search over the player's moves through the
// game's own simulation, within a budget of time, memory and states. A win is trusted only after
// its inputs, played again from a fresh load, win.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "game/script/script.h"
#include "shared/replayfile.h"

struct LevelRecord;

struct SolveBudget {
    double seconds = 60;
    uint64_t memorybytes = uint64_t(1) << 30; // a hard limit: the search stops before passing it
    uint64_t states = 0;                      // 0: no limit
};

// The search's counters, read from other threads while it runs; `cancel` stops it.
struct SolveProgress {
    std::atomic<uint64_t> states{0};
    std::atomic<uint64_t> memory{0};   // bytes held by the search
    std::atomic<int32_t> infotrons{0}; // the most infotrons any state collected
    std::atomic<int32_t> needed{0};
    std::atomic<bool> exitreached{false}; // some state reached the exit with enough infotrons
    std::atomic<bool> cancel{false};
};

enum class SolveOutcome { Won, NoWay, Undecided };

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Undecided;
    uint64_t states = 0;
    double seconds = 0;         // wall time of the search
    uint64_t memory = 0;        // the most bytes the search held
    uint64_t bytesperstate = 0; // what a state costs in the store, on average
    int32_t infotrons = 0, needed = 0;
    bool exitreached = false;
    bool cancelled = false; // undecided because `cancel` was set
    // Won: the winning script (its last command waits for the level's end), the moves in it,
    // and the replay of its confirming run (levels file and level as in SolveOptions).
    std::vector<ScriptCommand> solution;
    int32_t moves = 0;
    Replay replay;
};

struct SolveOptions {
    SolveBudget budget;
    uint64_t seed = 1;       // the level's random seed, as the scenario runner's default
    int32_t dt = 16;         // the frame time, as the scenario runner's default
    int32_t threads = 0;     // searching threads; 0: one a core, at most two
    int32_t levelnumber = 1; // named by the replay
    std::string levelsfile;  // named by the replay
};

// Searches level `record`. Throws LevelLoadError when the level cannot be set up (no start, a
// bad graphics name); std::bad_alloc never escapes the budget.
SolveResult solvelevel(const LevelRecord& record, const SolveOptions& options,
                       SolveProgress* progress = nullptr);

// Plays `script` on a fresh load of the level, recording it; true when the level is won.
bool confirmsolution(const LevelRecord& record, const SolveOptions& options,
                     const std::vector<ScriptCommand>& script, Replay& replay);
