// Replacing a file's content atomically: the old file survives any failure byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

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
