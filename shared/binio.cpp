// Checked reading and writing of little-endian integers and length-prefixed strings.
#include "shared/binio.h"

#include "shared/printable.h"

// Decodes and encodes byte buffers through a single moving position. The reads and skip pass
// through need before they touch bytes_ or advance pos_, so a failed check leaves the position
// where it was. seek checks its own target, and both end in fail, which puts the source's name
// before the problem.
void BinaryReader::fail(std::string_view problem) const {
    throw FormatError(printable(source_ + ": " + std::string(problem)));
}

void BinaryReader::need(size_t count, std::string_view what) const {
    if (count > remaining()) fail("file ends while reading " + std::string(what));
}

void BinaryReader::seek(size_t pos, std::string_view what) {
    if (pos > bytes_.size()) fail(std::string(what) + " lies past the end of the file");
    pos_ = pos;
}

void BinaryReader::skip(size_t count, std::string_view what) {
    need(count, what);
    pos_ += count;
}

uint8_t BinaryReader::readbyte(std::string_view what) {
    need(1, what);
    return bytes_[pos_++];
}

int32_t BinaryReader::readint32(std::string_view what) {
    need(4, what);
    // Widened before shifting, as a byte of 128 or more shifted by 24 would not fit an int. FE FF
    // FF FF gives -2.
    uint32_t value = uint32_t(bytes_[pos_]) | uint32_t(bytes_[pos_ + 1]) << 8 |
                     uint32_t(bytes_[pos_ + 2]) << 16 | uint32_t(bytes_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<int32_t>(value);
}

std::string BinaryReader::readstring(std::string_view what) {
    size_t length = readbyte(what);
    need(length, what);
    // The length is explicit, so zero bytes inside the string are kept.
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
}

void BinaryWriter::writeint32(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out_.push_back(uint8_t(bits >> shift));
}

void BinaryWriter::writestring(std::string_view text, std::string_view what) {
    // Checked before anything is appended, so a refused string leaves the output unchanged.
    if (text.size() > 255)
        throw FormatError(std::string(what) + " is " + std::to_string(text.size()) +
                          " characters long; at most 255 can be stored");
    out_.push_back(uint8_t(text.size()));
    out_.insert(out_.end(), text.begin(), text.end());
}
