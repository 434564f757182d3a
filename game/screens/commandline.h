// The game's command-line options: reading them, checking a test run's levels file and level, and
// the line a test run prints when its level ends.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "shared/datadirs.h"

struct StartChoice {
    int exitstatus = -1;    // >= 0: end at once with this status; -1: start the game
    bool window = false;    // start in the 640 x 480 window
    std::string levelsfile; // a levels file for this run only; empty: the configured one
    int32_t level = 0;      // > 0: a test run of this level
    std::string replay;     // a replay to watch, then end
};

// Reads the arguments after the program name. --help and --version print to out; a bad option or
// value prints to err. A test run's levels file and level are checked against the data folders'
// configuration before any window opens.
StartChoice readcommandline(const std::vector<std::string>& args, const DataDirs& dirs,
                            std::ostream& out, std::ostream& err);
// The same for a portable folder.
StartChoice readcommandline(const std::vector<std::string>& args, const std::string& gamedir,
                            std::ostream& out, std::ostream& err);

// The word a test run prints for how its level ended: "won", "lost" or "aborted".
const char* testrunoutcome(int32_t levelresult);
