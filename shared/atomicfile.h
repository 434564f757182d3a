// Replacing a file's content atomically: the old file survives any failure byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "shared/fileerror.h"

// Writes up to count bytes to fd; behaves as ::write (returns -1 and sets errno on failure).
using WriteCall = std::function<ssize_t(int fd, const void* data, size_t count)>;

// Writes bytes to the temporary file ".NAME.tmp" beside path, flushes it to disk and renames it
// over path. A symbolic link at path is kept and its target replaced. Something other than a
// regular file at path is refused. On failure the temporary file is removed, the old file is
// left as it was, and a FileError names the file and what failed. Saves into one directory take
// turns (a lock on the directory), so two programs saving one file cannot mix their temporary
// files. write lets tests put a failing write in place of ::write.
void replacefileatomically(const std::string& path, std::span<const uint8_t> bytes,
                           const WriteCall& write = {});
void replacefileatomically(const std::string& path, std::string_view text,
                           const WriteCall& write = {});

// What an update writes, from the file's bytes at that moment (nothing when there is no file).
using FileChange =
    std::function<std::vector<uint8_t>(const std::optional<std::vector<uint8_t>>& current)>;

// Reads the file (at most maxbytes), hands its bytes to change and replaces the file with what
// change returns, as replacefileatomically does, holding the directory's lock from before the
// read until after the rename: two programs updating one file take turns, so neither writes over
// a change it has not seen. A missing file (or a dangling link) gives nothing; one that cannot be
// read throws FileError. When change throws, the file is left as it was.
void updatefileatomically(const std::string& path, uint64_t maxbytes, const FileChange& change,
                          const WriteCall& write = {});
