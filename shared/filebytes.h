// Reading a file's bytes whole or in part, with errors that name the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/fileerror.h"

// Every reader opens without blocking and refuses, before reading, anything but a regular file
// (a FIFO or a device would block or never end) and a file larger than maxbytes, the most its
// format can hold.

// The whole file; throws FileError "cannot open <path>: <reason>" and the like.
std::vector<uint8_t> readwholefile(const std::string& path, uint64_t maxbytes);

// The whole file, or nothing when the file cannot be opened (a missing one is not an error);
// something there that is not a regular file, and a failure after the file is open, throw
// FileError.
std::optional<std::vector<uint8_t>> readwholefileifpresent(const std::string& path,
                                                           uint64_t maxbytes);

struct FilePart {
    std::vector<uint8_t> bytes; // from offset, at most the requested count, fewer at the file's end
    uint64_t filesize = 0;
};

// Up to maxbytes from offset; an offset at or past the end gives no bytes. A file over
// maxfilesize is refused.
FilePart readfilepart(const std::string& path, uint64_t offset, size_t maxbytes,
                      uint64_t maxfilesize);
