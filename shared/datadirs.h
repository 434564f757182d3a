// Where both programs find their data files and the one folder they write the player's files to.
#pragma once

#include <optional>
#include <string>

// The folder marker of a portable copy: the shipped pictures beside the executable.
constexpr const char* kPortableMarker = "quillnest.dxg";

struct DataDirs {
    std::string gamedir; // the shipped data files, with its trailing separator
    std::string userdir; // every file the programs write, with its trailing separator; the same
                         // as gamedir in portable mode
    bool installed() const { return userdir != gamedir; }
};

// Portable mode: dir holds the data files and takes every file written.
DataDirs portabledirs(std::string dir);

// Portable when the marker sits beside the executable or when there is no
// "<exedir>/../share/quillnest/" (the start-up then reports the missing files as it always has);
// installed otherwise, writing into xdgdatahome + "/quillnest/", or home +
// "/.local/share/quillnest/" when xdgdatahome is empty or relative; with neither, userdir is empty.
DataDirs decidedatadirs(const std::string& exedir, const std::string& xdgdatahome,
                        const std::string& home);
// The same from the environment ($XDG_DATA_HOME, $HOME, else the password database's home).
DataDirs datadirsfor(const std::string& exedir);

// The file named name in any letter case: the user's folder first, then the shipped one. Nothing
// when it is in neither or when name is not a bare file name. An empty userdir is not searched.
std::optional<std::string> lookupdatafile(const std::string& userdir, const std::string& gamedir,
                                          const std::string& name);
inline std::optional<std::string> lookupdatafile(const DataDirs& dirs, const std::string& name) {
    return lookupdatafile(dirs.userdir, dirs.gamedir, name);
}

// Where a file of the user's folder is written: the existing one in any letter case, else
// userdir + name.
std::string userfilepath(const std::string& userdir, const std::string& name);

// In installed mode creates the user's folder and, when it has no configuration yet, copies the
// shipped one into it. Empty when the folder is ready to take files; else a message naming the
// folder and what failed (also for an empty userdir). Nothing is written anywhere else.
std::string prepareuserdir(const DataDirs& dirs);
