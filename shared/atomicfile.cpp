// Replacing a file's content atomically: the old file survives any failure byte for byte.
#include "shared/atomicfile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const char* what, const std::string& path, int error) {
    throw FileError(std::string("cannot ") + what + " " + path + ": " + std::strerror(error));
}

std::string directoryof(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    return dir.empty() ? "." : dir;
}

// Creates a new, uniquely named file in the target's directory, readable as the target was.
int createtemporary(const std::string& path, std::string& temppath) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                           "-" + std::to_string(counter++);
        temppath = (target.parent_path() / name).string();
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

} // namespace

void replacefileatomically(const std::string& path, std::span<const uint8_t> bytes,
                           const WriteCall& write) {
    std::string temppath;
    int fd = createtemporary(path, temppath);
    try {
        // A replaced file keeps its permissions.
        struct stat old {};
        if (::stat(path.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0)
            fail("set the permissions of", temppath, errno);
        writeall(fd, bytes, write, path);
        if (::fsync(fd) != 0) fail("flush to disk", path, errno);
        int closing = ::close(fd);
        fd = -1;
        if (closing != 0) fail("close", path, errno);
        if (::rename(temppath.c_str(), path.c_str()) != 0) fail("replace", path, errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temppath.c_str());
        throw;
    }
    // The new content is in place; syncing the directory only makes the rename durable sooner,
    // and some file systems refuse it, so its failure is not reported as a failed write.
    int dir = ::open(directoryof(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void replacefileatomically(const std::string& path, std::string_view text, const WriteCall& write) {
    replacefileatomically(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
        write);
}
