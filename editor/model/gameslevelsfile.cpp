// Which levels file the game plays: the check behind the Ok of the "levelsfile" dialog.
#include "editor/model/gameslevelsfile.h"

#include <filesystem>
#include <system_error>

#include "editor/model/datafiles.h"
#include "shared/dirlookup.h"

namespace fs = std::filesystem;

namespace {

bool isregularfile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool samedirectory(const fs::path& a, const fs::path& b) {
    std::error_code error;
    const fs::path ca = fs::weakly_canonical(a, error);
    if (error) return false;
    const fs::path cb = fs::weakly_canonical(b, error);
    if (error) return false;
    return ca == cb;
}

// The part after the last separator, as typed.
std::string namepart(const std::string& text) {
    const size_t slash = text.find_last_of('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

} // namespace

LevelsFileChoice checkgameslevelsfile(const std::string& text, const DataDirs& dirs,
                                      const std::string& currentdir) {
    LevelsFileChoice choice;
    auto refuse = [&choice](const char* message, int helpcontext) {
        choice.messages.push_back({message, helpcontext});
        return choice;
    };
    if (text.empty()) return refuse(kMissingFileMessage, 0);
    // The configuration file ends a value at ";" and an entry at the line's end.
    if (namepart(text).find_first_of(";\r\n") != std::string::npos)
        return refuse(kUnstorableNameMessage, kLevelsFileHelpContext);

    fs::path typed(text);
    const fs::path resolved = typed.is_absolute() ? typed : fs::path(currentdir) / typed;
    if (isregularfile(resolved) && !typed.parent_path().empty()) {
        const std::string name = resolved.filename().string();
        if (!samedirectory(resolved.parent_path(), fs::path(dirs.userdir))) {
            choice.messages.push_back({kOutsideDirectoryMessage, kLevelsFileHelpContext});
        } else if (isbarefilename(name)) { // a name the game can look up
            choice.value = name;
            return choice;
        }
    }

    // A bare name is looked up as the game looks it up.
    if (const auto found = finddatafile(dirs, text)) {
        choice.value = fs::path(*found).filename().string();
        return choice;
    }
    return refuse(kMissingFileMessage, 0);
}

LevelsFileChoice checkgameslevelsfile(const std::string& text, const std::string& exedir,
                                      const std::string& currentdir) {
    return checkgameslevelsfile(text, portabledirs(exedir), currentdir);
}
