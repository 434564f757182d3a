// Which levels file the game plays: the check behind the Ok of the "levelsfile" dialog.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/datadirs.h"

constexpr const char* kOutsideDirectoryMessage =
    "The current levels file must be in the Quillnest directory!";
constexpr const char* kMissingFileMessage = "The file you choosed dosen't exist!";
constexpr const char* kUnstorableNameMessage =
    "A levels file name can't hold \";\" or a line break: the configuration file couldn't "
    "store it. Please rename the file.";
// The help topic about choosing the game's levels file.
constexpr int kLevelsFileHelpContext = 9;

struct LevelsFileMessage {
    std::string text;
    int helpcontext = 0; // topic of the editor's help behind the box's Help button; 0 for none
};

struct LevelsFileChoice {
    std::optional<std::string> value;        // the bare file name to store; nothing when refused
    std::vector<LevelsFileMessage> messages; // error boxes to show, in this order
};

// The typed text names a file as an absolute path, relative to currentdir, or as a bare name
// looked up without regard to letter case as the game looks it up (the user's folder, then the
// shipped one). A path is accepted only when it is a regular file whose directory is the user's
// folder (the program directory in portable mode), both made canonical and compared exactly; the
// value is then its bare name. A file elsewhere gets both messages, one after the other.
LevelsFileChoice checkgameslevelsfile(const std::string& text, const DataDirs& dirs,
                                      const std::string& currentdir);
// The same for a portable program directory.
LevelsFileChoice checkgameslevelsfile(const std::string& text, const std::string& exedir,
                                      const std::string& currentdir);
