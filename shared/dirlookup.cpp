// Finding a file in a directory without regard to letter case, and checking bare file names.
#include "shared/dirlookup.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Resolves a file name inside one directory whatever its letter case: the name must be bare, an
// exact match is tried first, and the directory is scanned only when that fails.
char lowerascii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

bool equalsnocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerascii(a[i]) != lowerascii(b[i])) return false;
    return true;
}

bool isbarefilename(std::string_view name) {
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before
    // it.
    return !name.empty() && name != "." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == name.npos && name != "..";
}

std::optional<std::string> findfilenocase(const std::string& dir, const std::string& name) {
    if (!isbarefilename(name)) return std::nullopt;
    fs::path base = dir.empty() ? fs::path(".") : fs::path(dir);
    std::error_code error;
    if (fs::exists(base / name, error)) return (base / name).string();
    std::optional<std::string> best;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        std::string entry = it->path().filename().string();
        // Directory order is unspecified, so the smallest name wins: Set.dxg beats set.dxg, as 'S'
        // sorts before 's'.
        if (equalsnocase(entry, name) && (!best || entry < *best)) best = entry;
    }
    if (!best) return std::nullopt;
    return (base / *best).string();
}
