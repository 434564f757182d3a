// Reading a file's bytes whole or in part, with errors that name the file.
#include "shared/filebytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failcall(const char* what, const std::string& path, int error) {
    throw FileError(std::string("cannot ") + what + " " + path + ": " + std::strerror(error));
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

int openforreading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

uint64_t filesizeof(int fd, const std::string& path) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) failcall("examine", path, errno);
    if (S_ISDIR(info.st_mode)) failcall("read", path, EISDIR);
    return info.st_size > 0 ? uint64_t(info.st_size) : 0;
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

std::vector<uint8_t> readopened(int fd, const std::string& path) {
    std::vector<uint8_t> bytes(filesizeof(fd, path));
    bytes.resize(readat(fd, path, 0, bytes.data(), bytes.size()));
    return bytes;
}

} // namespace

std::vector<uint8_t> readwholefile(const std::string& path) {
    Descriptor file{openforreading(path)};
    if (file.fd < 0) failcall("open", path, errno);
    return readopened(file.fd, path);
}

std::optional<std::vector<uint8_t>> readwholefileifpresent(const std::string& path) {
    Descriptor file{openforreading(path)};
    if (file.fd < 0) return std::nullopt;
    return readopened(file.fd, path);
}

FilePart readfilepart(const std::string& path, uint64_t offset, size_t maxbytes) {
    Descriptor file{openforreading(path)};
    if (file.fd < 0) failcall("open", path, errno);
    FilePart part;
    part.filesize = filesizeof(file.fd, path);
    if (offset >= part.filesize) return part;
    part.bytes.resize(size_t(std::min<uint64_t>(maxbytes, part.filesize - offset)));
    part.bytes.resize(readat(file.fd, path, offset, part.bytes.data(), part.bytes.size()));
    return part;
}
