// Checked reading and writing of little-endian integers and length-prefixed strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fileerror.h"

// Reads from a byte buffer; every read checks that its bytes exist and otherwise throws a
// FormatError "<source>: file ends while reading <what>".
class BinaryReader {
  public:
    BinaryReader(std::span<const uint8_t> bytes, std::string_view source)
        : bytes_(bytes), source_(source) {}

    size_t size() const { return bytes_.size(); }
    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    std::string_view source() const { return source_; }

    // Moves to pos, which may be the end of the buffer but not beyond it.
    void seek(size_t pos, std::string_view what);
    void skip(size_t count, std::string_view what);
    uint8_t readbyte(std::string_view what);
    int32_t readint32(std::string_view what);
    // One length byte, then that many 8-bit characters.
    std::string readstring(std::string_view what);

    // Throws FormatError "<source>: <problem>".
    [[noreturn]] void fail(std::string_view problem) const;

  private:
    void need(size_t count, std::string_view what) const;

    std::span<const uint8_t> bytes_;
    std::string source_;
    size_t pos_ = 0;
};

// Appends to a byte vector.
class BinaryWriter {
  public:
    explicit BinaryWriter(std::vector<uint8_t>& out) : out_(out) {}

    void writebyte(uint8_t value) { out_.push_back(value); }
    void writeint32(int32_t value);
    // Refuses (FormatError naming what) a string longer than 255 characters.
    void writestring(std::string_view text, std::string_view what);

  private:
    std::vector<uint8_t>& out_;
};
