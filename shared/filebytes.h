// Reading a file's bytes whole or in part, with errors that name the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/fileerror.h"

// The whole file; throws FileError "cannot open <path>: <reason>" and the like.
std::vector<uint8_t> readwholefile(const std::string& path);

// The whole file, or nothing when the file cannot be opened (a missing file is not an error);
// a failure after the file is open throws FileError.
std::optional<std::vector<uint8_t>> readwholefileifpresent(const std::string& path);

struct FilePart {
    std::vector<uint8_t> bytes; // from offset, at most the requested count, fewer at the file's end
    uint64_t filesize = 0;
};

// Up to maxbytes from offset; an offset at or past the end gives no bytes.
FilePart readfilepart(const std::string& path, uint64_t offset, size_t maxbytes);
