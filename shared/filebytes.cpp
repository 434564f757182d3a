// Reading a file's bytes whole or in part, with errors that name the file.
#include "shared/filebytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shared/printable.h"

namespace {

[[noreturn]] void failcall(const char* what, const std::string& path, int error) {
    throw FileError(std::string("cannot ") + what + " " + printablepath(path) + ": " +
                    std::strerror(error));
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

int openforreading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// What stands at the path when it is not a regular file; nullptr for a regular file.
const char* notregular(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

[[noreturn]] void failkind(const std::string& path, const char* kind) {
    throw FileError("cannot read " + printablepath(path) + ": it " + kind);
}

uint64_t filesizeof(int fd, const std::string& path, uint64_t maxbytes) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) failcall("examine", path, errno);
    if (const char* kind = notregular(info.st_mode)) failkind(path, kind);
    const uint64_t size = info.st_size > 0 ? uint64_t(info.st_size) : 0;
    if (size > maxbytes)
        throw FileError("cannot read " + printablepath(path) + ": it is " + std::to_string(size) +
                        " bytes, larger than any file of its kind (at most " +
                        std::to_string(maxbytes) + ")");
    return size;
}

// Reads count bytes at offset into out; stops early only at the end of the file.
size_t readat(int fd, const std::string& path, uint64_t offset, uint8_t* out, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t got = ::pread(fd, out + done, count - done, off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            failcall("read", path, errno);
        }
        if (got == 0) break;
        done += size_t(got);
    }
    return done;
}

std::vector<uint8_t> readopened(int fd, const std::string& path, uint64_t maxbytes) {
    std::vector<uint8_t> bytes(filesizeof(fd, path, maxbytes));
    bytes.resize(readat(fd, path, 0, bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

std::vector<uint8_t> readwholefile(const std::string& path, uint64_t maxbytes) {
    Descriptor file{openforreading(path)};
    if (file.fd < 0) failcall("open", path, errno);
    return readopened(file.fd, path, maxbytes);
}

std::optional<std::vector<uint8_t>> readwholefileifpresent(const std::string& path,
                                                           uint64_t maxbytes) {
    Descriptor file{openforreading(path)};
    if (file.fd < 0) {
        // A socket cannot be opened at all; it is still no missing file, and must not be
        // replaced by one.
        const int error = errno;
        struct stat info {};
        if (error != ENOENT && ::stat(path.c_str(), &info) == 0)
            if (const char* kind = notregular(info.st_mode)) failkind(path, kind);
        return std::nullopt;
    }
    return readopened(file.fd, path, maxbytes);
}

FilePart readfilepart(const std::string& path, uint64_t offset, size_t maxbytes,
                      uint64_t maxfilesize) {
    Descriptor file{openforreading(path)};
    if (file.fd < 0) failcall("open", path, errno);
    FilePart part;
    part.filesize = filesizeof(file.fd, path, maxfilesize);
    if (offset >= part.filesize) return part;
    part.bytes.resize(size_t(std::min<uint64_t>(maxbytes, part.filesize - offset)));
    part.bytes.resize(readat(file.fd, path, offset, part.bytes.data(), part.bytes.size()));
    return part;
}
