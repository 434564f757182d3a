// The two kinds of error the file readers and writers raise.
#pragma once

#include <stdexcept>

// An operating-system call on a file failed (open, read, write, rename...).
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file's content is damaged or exceeds what can be held; also a value a writer cannot store.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
