// Bare names of regular files in the program directory, found without regard to letter case.
#include "editor/model/datafiles.h"

#include <filesystem>

#include "shared/dirlookup.h"

std::optional<std::string> finddatafile(const std::string& dir, const std::string& name) {
    if (!isbarefilename(name)) return std::nullopt;
    std::optional<std::string> path = findfilenocase(dir, name);
    std::error_code error;
    if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
    return path;
}

std::optional<std::string> finddatafile(const DataDirs& dirs, const std::string& name) {
    if (dirs.installed())
        if (auto path = finddatafile(dirs.userdir, name)) return path;
    return finddatafile(dirs.gamedir, name);
}
