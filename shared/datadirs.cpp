// Portable and installed layouts, the search order of the data files and the user's folder.
#include "shared/datadirs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "shared/atomicfile.h"
#include "shared/config.h"
#include "shared/dirlookup.h"
#include "shared/filebytes.h"
#include "shared/printable.h"

namespace fs = std::filesystem;

namespace {

std::string withseparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string envvalue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string passwordhome() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// Writing the configuration copy is not enough to know: a folder that already holds one may still
// refuse new files (read-only mount, lost permissions).
std::string probewrite(const std::string& dir) {
    std::string pattern = dir + ".quillnest-probe-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(pattern.c_str());
    return {};
}

std::string copyconfiguration(const DataDirs& dirs) {
    if (findfilenocase(dirs.userdir, kConfigurationFile)) return {};
    const auto shipped = findfilenocase(dirs.gamedir, kConfigurationFile);
    if (!shipped) return {}; // the start-up reports the missing configuration
    try {
        const std::vector<uint8_t> bytes = readwholefile(*shipped, kMaxConfigurationBytes);
        replacefileatomically(dirs.userdir + kConfigurationFile, std::span<const uint8_t>(bytes));
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Why a folder could not be made: a component of its path that is a dangling link or no folder
// says more than the call's "File exists".
std::string whynotmade(const fs::path& dir, const std::error_code& failure) {
    fs::path partial;
    for (const fs::path& part : dir) {
        if (part.empty()) break;
        partial /= part;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(partial, error);
        if (error || status.type() == fs::file_type::not_found) break;
        if (status.type() == fs::file_type::symlink && !fs::exists(partial, error))
            return printablepath(partial.string()) + " is a link to " +
                   printablepath(fs::read_symlink(partial, error).string()) +
                   ", which does not exist";
        if (!fs::is_directory(partial, error))
            return printablepath(partial.string()) + " is not a folder";
    }
    return failure.message();
}

} // namespace

DataDirs portabledirs(std::string dir) {
    dir = withseparator(std::move(dir));
    return DataDirs{dir, dir};
}

DataDirs decidedatadirs(const std::string& exedir, const std::string& xdgdatahome,
                        const std::string& home) {
    const std::string exe = withseparator(exedir);
    if (findfilenocase(exe, kPortableMarker)) return portabledirs(exe);
    const fs::path shared = (fs::path(exe) / ".." / "share" / "quillnest").lexically_normal();
    std::error_code error;
    if (!fs::is_directory(shared, error)) return portabledirs(exe);
    // A relative $XDG_DATA_HOME is invalid and must be ignored.
    std::string base;
    if (!xdgdatahome.empty() && xdgdatahome.front() == '/')
        base = xdgdatahome;
    else if (!home.empty())
        base = withseparator(home) + ".local/share";
    // No folder at all for the user's files: an empty userdir, which prepareuserdir refuses.
    return DataDirs{withseparator(shared.string()),
                    base.empty() ? std::string() : withseparator(base) + "quillnest/"};
}

DataDirs datadirsfor(const std::string& exedir) {
    std::string home = envvalue("HOME");
    if (home.empty()) home = passwordhome();
    return decidedatadirs(exedir, envvalue("XDG_DATA_HOME"), home);
}

std::optional<std::string> lookupdatafile(const std::string& userdir, const std::string& gamedir,
                                          const std::string& name) {
    if (!userdir.empty() && userdir != gamedir)
        if (auto found = findfilenocase(userdir, name)) return found;
    return findfilenocase(gamedir, name);
}

std::string userfilepath(const std::string& userdir, const std::string& name) {
    auto found = findfilenocase(userdir, name);
    return found ? *found : userdir + name;
}

std::string prepareuserdir(const DataDirs& dirs) {
    if (!dirs.installed()) return {};
    if (dirs.userdir.empty())
        return "Cannot keep your files: neither XDG_DATA_HOME nor HOME names a folder for them";
    const std::string problem = "Cannot keep your files in the folder " + dirs.userdir + ": ";
    std::error_code error;
    fs::create_directories(dirs.userdir, error);
    if (error) return problem + whynotmade(dirs.userdir, error);
    if (!fs::is_directory(dirs.userdir, error)) return problem + "it is not a folder";
    if (std::string failed = probewrite(dirs.userdir); !failed.empty()) return problem + failed;
    if (std::string failed = copyconfiguration(dirs); !failed.empty()) return problem + failed;
    return {};
}
