// Finding the editor's data files in the program directory, or the user's and the shipped folder.
#pragma once

#include <optional>
#include <string>

#include "shared/datadirs.h"

// The full path of a regular file named name (any letter case) in dir; nothing when name is not
// a bare file name or no such regular file exists.
std::optional<std::string> finddatafile(const std::string& dir, const std::string& name);
// The same in the user's folder first, then in the shipped one.
std::optional<std::string> finddatafile(const DataDirs& dirs, const std::string& name);

// True for a path in the shipped data tree of an installed editor (and not in the user's folder):
// such a file is read as a template and never written.
bool inshippedtree(const DataDirs& dirs, const std::string& path);

// Where the editor keeps its own settings: beside the files it writes (the user's folder when
// installed, the programs' folder when portable); empty when there is no such folder.
std::string editorsettingsfile(const DataDirs& dirs);
