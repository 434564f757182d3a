// Replacing a file's content atomically: the old file survives any failure byte for byte.
#include "shared/atomicfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/filebytes.h"
#include "shared/printable.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& path, int error) {
    throw FileError(std::string("cannot ") + what + " " + printablepath(path) + ": " +
                    std::strerror(error));
}

std::string directoryof(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// The file a save must change: a symbolic link is followed to its target, so the link stays and
// its target sees the change. A dangling link gives the path its target would have.
std::string resolvelinks(const std::string& path) {
    std::filesystem::path current(path);
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current.string();
        std::error_code error;
        std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) fail("follow the link", path, error.value());
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    fail("follow the link", path, ELOOP);
}

// Only a regular file is replaced: a FIFO, device or directory standing there is not ours.
void checkreplaceable(const std::string& target, const std::string& path) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return;
    const char* kind = S_ISDIR(info.st_mode) ? "it is a directory" : "it is not a regular file";
    throw FileError("cannot replace " + printablepath(path) + ": " + kind);
}

// The one temporary file of a target, ".NAME.tmp" beside it, made afresh: a save cut short
// leaves at most this one file, which the next save replaces.
int createtemporary(const std::string& target, const std::string& path, std::string& temppath) {
    std::filesystem::path where(target);
    temppath = (where.parent_path() / ("." + where.filename().string() + ".tmp")).string();
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Removed rather than opened: whatever stands there (a link included) is not followed.
        if (::unlink(temppath.c_str()) != 0 && errno != ENOENT)
            fail("create a temporary file for", path, errno);
        int fd = ::open(temppath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) fail("create a temporary file for", path, errno);
    }
    fail("create a temporary file for", path, EEXIST);
}

void writeall(int fd, std::span<const uint8_t> bytes, const WriteCall& write,
              const std::string& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = write ? write(fd, bytes.data() + done, bytes.size() - done)
                              : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            fail("write", path, errno);
        }
        if (wrote == 0) fail("write", path, EIO);
        done += size_t(wrote);
    }
}

// Saves into one directory take turns: with one fixed temporary name, a second program saving
// the same file (the editor and the game both write the configuration) would otherwise remove
// the first one's temporary file under it. Where locks are unsupported a save goes ahead alone.
class DirectoryTurn {
public:
    explicit DirectoryTurn(const std::string& dir)
        : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~DirectoryTurn() {
        if (fd_ >= 0) ::close(fd_);
    }
    DirectoryTurn(const DirectoryTurn&) = delete;
    DirectoryTurn& operator=(const DirectoryTurn&) = delete;

private:
    int fd_;
};

// Writes and renames into place; the caller holds the directory's turn.
void replacelocked(const std::string& target, const std::string& path,
                   std::span<const uint8_t> bytes, const WriteCall& write) {
    std::string temppath;
    int fd = createtemporary(target, path, temppath);
    try {
        // A replaced file keeps its permissions.
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
            fail("set the permissions of", temppath, errno);
        writeall(fd, bytes, write, path);
        if (::fsync(fd) != 0) fail("flush to disk", path, errno);
        int closing = ::close(fd);
        fd = -1;
        if (closing != 0) fail("close", path, errno);
        if (::rename(temppath.c_str(), target.c_str()) != 0) fail("replace", path, errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temppath.c_str());
        throw;
    }
    // The new content is in place; syncing the directory only makes the rename durable sooner,
    // and some file systems refuse it, so its failure is not reported as a failed write.
    int dir = ::open(directoryof(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace

void replacefileatomically(const std::string& path, std::span<const uint8_t> bytes,
                           const WriteCall& write) {
    const std::string target = resolvelinks(path);
    checkreplaceable(target, path);
    const DirectoryTurn turn(directoryof(target));
    replacelocked(target, path, bytes, write);
}

void updatefileatomically(const std::string& path, uint64_t maxbytes, const FileChange& change,
                          const WriteCall& write) {
    const std::string target = resolvelinks(path);
    checkreplaceable(target, path);
    const DirectoryTurn turn(directoryof(target));
    std::optional<std::vector<uint8_t>> current;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 || errno != ENOENT)
        current = readwholefile(target, maxbytes);
    const std::vector<uint8_t> bytes = change(current);
    replacelocked(target, path, bytes, write);
}

void replacefileatomically(const std::string& path, std::string_view text, const WriteCall& write) {
    replacefileatomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        write);
}
