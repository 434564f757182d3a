// Finding a file in a directory without regard to letter case, and checking bare file names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The full path of the entry of dir named name in any letter case; an exact match wins,
// otherwise the first case-insensitive match in byte order. Nothing when there is none, when
// the directory cannot be read or when name is not a bare file name.
std::optional<std::string> findfilenocase(const std::string& dir, const std::string& name);

// True for a plain file name: not empty, not "." or "..", no directory separators, no NUL
// ("my..set.dxg" is plain).
bool isbarefilename(std::string_view name);

// ASCII letters compared without regard to case; other bytes compared as they are.
bool equalsnocase(std::string_view a, std::string_view b);
