// Bare names of regular files in the program directory, found without regard to letter case.
#include "editor/model/datafiles.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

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

namespace {
// True when path lies in dir or below it; both are resolved as far as they exist.
bool within(const std::filesystem::path& path, const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base = fs::weakly_canonical(fs::path(dir), error);
    if (error || base.empty()) return false;
    const fs::path full = fs::weakly_canonical(path, error);
    if (error) return false;
    const auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    return b == base.end() || (std::next(b) == base.end() && b->empty()); // a trailing separator
}
} // namespace

bool inshippedtree(const DataDirs& dirs, const std::string& path) {
    if (!dirs.installed() || path.empty()) return false;
    return within(path, dirs.gamedir) && !(dirs.userdir.size() && within(path, dirs.userdir));
}

std::string editorsettingsfile(const DataDirs& dirs) {
    return dirs.userdir.empty() ? std::string() : dirs.userdir + "Editor.ini";
}
