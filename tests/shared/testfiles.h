// Helpers for the file-format tests: a private temporary directory and byte builders.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// A fresh directory under /tmp, removed with its content when the test ends.
class TempDir {
  public:
    TempDir() {
        std::string pattern = "/tmp/quillnest-test-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary directory");
        dir_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& dir() const { return dir_; }
    std::string path(std::string_view name) const { return dir_ + "/" + std::string(name); }

    // Names of the directory's entries, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string dir_;
};

inline void writebytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::vector<uint8_t> readbytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<uint8_t> asbytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Appends a 32-bit little-endian integer.
inline void putint(std::vector<uint8_t>& out, int32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(uint32_t(value) >> shift));
}

inline void putstring(std::vector<uint8_t>& out, std::string_view text) {
    out.push_back(uint8_t(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

inline void setint(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + size_t(i)) = uint8_t(uint32_t(value) >> (8 * i));
}

inline int32_t getint(const std::vector<uint8_t>& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(bytes.at(at + size_t(i))) << (8 * i);
    return int32_t(value);
}

// Runs f and returns the message of the exception of type E it throws; fails the test if none.
template <typename E, typename F> std::string errorof(F&& f) {
    try {
        f();
    } catch (const E& error) {
        return error.what();
    }
    ADD_FAILURE() << "no error was raised";
    return {};
}
