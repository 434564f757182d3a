// Bytes from files made safe to show in a message.
#include "shared/printable.h"

namespace {

// Both public functions share this single pass: bytes 0x20 to 0x7E are copied and the rest become
// \x and two hex digits, high nibble first, so a line feed gives \x0A. Only the path form lets
// bytes from 0x80 up through.
std::string escaped(std::string_view bytes, bool keephigh) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 0x20 && c < 0x7F) || (keephigh && c >= 0x80)) {
            out += ch;
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

} // namespace

std::string printable(std::string_view bytes) {
    return escaped(bytes, false);
}

std::string printablepath(std::string_view path) {
    return escaped(path, true);
}
