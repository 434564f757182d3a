// Finding the editor's data files in the program directory.
#pragma once

#include <optional>
#include <string>

// The full path of a regular file named name (any letter case) in dir; nothing when name is not
// a bare file name or no such regular file exists.
std::optional<std::string> finddatafile(const std::string& dir, const std::string& name);
