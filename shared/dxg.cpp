// Reading, validating and writing ".dxg" image and wave lists (layout in docs/dxg-format.md).
#include "shared/dxg.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "shared/atomicfile.h"
#include "shared/filebytes.h"
#include "shared/fileerror.h"
#include "shared/printable.h"

namespace dxg {
namespace {

// Turns .dxg bytes into a list of checked items and back. Parsing walks a bounds-checked reader
// through the header and then item by item, also limiting the item count and the total pixels.
// Parsing and adding pass items through the same validation before storing them, so serializing
// can write the fields without checking them again. Pictures are not decoded here: only the PNG
// signature and IHDR chunk are examined. Format errors are thrown with a source prefix, to which
// parsing adds the item's label.
constexpr char kMagic[6] = {'Q', 'N', 'D', 'X', 'G', '1'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 6 + 2 + 4;
// name length, kind, transparency, six 32-bit fields, payload length: an item with no name and
// no payload.
constexpr size_t kMinItemBytes = 1 + 1 + 1 + 6 * 4 + 4;

// The joined text goes through printable as a whole, because it can hold a path or an item name
// taken from the file.
[[noreturn]] void fail(const std::string& source, const std::string& what) {
    throw FormatError(printable(source + ": " + what));
}

std::string itemlabel(size_t index, const std::string& name) {
    std::string label = "item " + std::to_string(index);
    if (!name.empty()) label += " (\"" + name + "\")";
    return label;
}

// Bounds-checked little-endian reader over the file's bytes.
class Reader {
public:
    // Keeps a view of the bytes and a reference to source, copying neither, so both must outlive
    // the reader. In parse they are the caller's arguments.
    Reader(std::span<const uint8_t> bytes, const std::string& source)
        : bytes_(bytes), source_(source) {}

    size_t left() const { return bytes_.size() - pos_; }

    std::span<const uint8_t> take(size_t count, const std::string& what) {
        // Comparing count with what is left, not pos_ + count with the size, cannot overflow. pos_
        // never passes the end, so left() cannot wrap below zero.
        if (count > left())
            fail(source_, "file ends inside " + what + " (needs " + std::to_string(count) +
                              " bytes at offset " + std::to_string(pos_) + ", " +
                              std::to_string(left()) + " left)");
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }
    uint8_t u8(const std::string& what) { return take(1, what)[0]; }
    uint16_t u16(const std::string& what) {
        auto b = take(2, what);
        return static_cast<uint16_t>(b[0] | (b[1] << 8));
    }
    uint32_t u32(const std::string& what) {
        auto b = take(4, what);
        // Each byte is widened to uint32_t first; as a plain int, a top byte of 0x80 or more would
        // be shifted into the sign bit.
        return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
               (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    // Keeps the bit pattern, so FF FF FF FF reads as -1 and negative skips survive; serialize
    // casts the other way.
    int32_t i32(const std::string& what) { return static_cast<int32_t>(u32(what)); }

private:
    std::span<const uint8_t> bytes_;
    const std::string& source_;
    size_t pos_ = 0;
};

void putu8(std::vector<uint8_t>& out, uint8_t v) { out.push_back(v); }
void putu16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void putu32(std::vector<uint8_t>& out, uint32_t v) {
    // Low byte first, matching u32: 0x120 is written as 20 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t bigendian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

uint32_t crc32(const uint8_t* data, size_t size) {
    // Built once, on the first call. Each entry holds the result of eight single-bit steps for one
    // byte value, which lets the loop below advance a whole byte at a time.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool validpngdepth(uint8_t colourtype, uint8_t depth) {
    switch (colourtype) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    // A palette index has at most 8 bits, so 16 is refused here although greyscale allows it.
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
    }
}

} // namespace

int Item::patterncount() const {
    // The size tests prevent a division by zero for an item that has not been checked. A 96 x 64
    // picture with 32 x 32 patterns gives 3 * 2 = 6.
    if (kind != ItemKind::Image || patternwidth <= 0 || patternheight <= 0) return 0;
    return (width / patternwidth) * (height / patternheight);
}

PictureSize pngsize(std::span<const uint8_t> png, const std::string& source) {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // signature, chunk length, "IHDR", 13 bytes of data, CRC
    if (png.size() < 8 + 4 + 4 + 13 + 4) fail(source, "PNG too short for its header");
    if (std::memcmp(png.data(), signature, 8) != 0) fail(source, "not a PNG (bad signature)");
    // The 33-byte minimum tested above covers every fixed offset used from here on: length at 8,
    // type at 12, data at 16 and checksum at 29.
    const uint8_t* chunk = png.data() + 8;
    if (bigendian32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0)
        fail(source, "PNG does not start with a 13-byte IHDR chunk");
    const uint8_t* data = chunk + 8;
    // The checksum covers the chunk's type and data, 17 bytes, but not its length field.
    if (crc32(chunk + 4, 4 + 13) != bigendian32(data + 13)) fail(source, "PNG IHDR checksum wrong");
    uint32_t w = bigendian32(data), h = bigendian32(data + 4);
    // Tested while still unsigned: a side of 2^31 or more would turn negative in int32_t. Past
    // this point both casts in the return value are lossless.
    if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxPictureSide) ||
        h > static_cast<uint32_t>(kMaxPictureSide))
        fail(source, "PNG size " + std::to_string(w) + " x " + std::to_string(h) +
                         " outside 1.." + std::to_string(kMaxPictureSide));
    uint8_t depth = data[8], colourtype = data[9];
    if (!validpngdepth(colourtype, depth))
        fail(source, "PNG colour type " + std::to_string(colourtype) + " with bit depth " +
                         std::to_string(depth) + " is not valid");
    if (data[10] != 0 || data[11] != 0 || data[12] > 1)
        fail(source, "PNG compression, filter or interlace method unknown");
    return {static_cast<int32_t>(w), static_cast<int32_t>(h)};
}

bool iswave(std::span<const uint8_t> bytes) {
    // Bytes 4 to 7, the RIFF size field, lie between the two tags and are not compared.
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

// source becomes the start of the message: parse passes the file and the item label, add only the
// label. Name and payload size are tested for both kinds before the rules split by kind.
void checkitem(const Item& item, const std::string& source) {
    if (item.name.size() > kMaxNameLength)
        fail(source, "name longer than " + std::to_string(kMaxNameLength) + " bytes");
    // The unsigned type matters: as negative chars, bytes from 0x80 up would fall below 0x20 and
    // names with UTF-8 letters would be refused.
    for (unsigned char ch : item.name)
        if (ch < 0x20 || ch == 0x7F || ch == '|')
            fail(source, "name \"" + item.name + "\" holds a control character or '|'");
    // Names must survive a trip through a manifest line, which trims fields and skips comments.
    if (!item.name.empty() &&
        (item.name.front() == ' ' || item.name.back() == ' ' || item.name.front() == '#'))
        fail(source, "name \"" + item.name + "\" starts or ends with a space or starts with '#'");
    if (item.payload.size() > kMaxPayload)
        fail(source, "payload of " + std::to_string(item.payload.size()) + " bytes is too large");
    if (item.kind == ItemKind::Wave) {
        if (item.transparency != Transparency::None || item.width != 0 || item.height != 0 ||
            item.patternwidth != 0 || item.patternheight != 0 || item.skipwidth != 0 ||
            item.skipheight != 0)
            fail(source, "a wave carries picture fields");
        if (!iswave(item.payload)) fail(source, "wave payload is not a RIFF WAVE file");
        // A wave must stop here, since the PNG and pattern checks below would refuse its payload
        // and zero sizes.
        return;
    }
    if (item.kind != ItemKind::Image)
        fail(source, "unknown kind " + std::to_string(static_cast<int>(item.kind)));
    // parse has already tested the raw byte, but an item given to add is built in code, where a
    // cast can put any number into the enum.
    if (static_cast<uint8_t>(item.transparency) > static_cast<uint8_t>(Transparency::Alpha))
        fail(source,
             "unknown transparency " + std::to_string(static_cast<int>(item.transparency)));
    PictureSize size = pngsize(item.payload, source);
    if (size.width != item.width || size.height != item.height)
        fail(source, "picture is " + std::to_string(size.width) + " x " +
                         std::to_string(size.height) + " but the item says " +
                         std::to_string(item.width) + " x " + std::to_string(item.height));
    // The sign tests come first so that % never divides by zero. With 32-pixel patterns a width of
    // 96 passes, while 100 leaves 4 over and is refused; a pattern larger than the picture fails
    // the same way.
    if (item.patternwidth <= 0 || item.patternheight <= 0 || item.width % item.patternwidth != 0 ||
        item.height % item.patternheight != 0)
        fail(source, "picture " + std::to_string(item.width) + " x " +
                         std::to_string(item.height) + " is not a whole number of " +
                         std::to_string(item.patternwidth) + " x " +
                         std::to_string(item.patternheight) + " patterns");
    if (item.skipwidth < -kMaxSkip || item.skipwidth > kMaxSkip || item.skipheight < -kMaxSkip ||
        item.skipheight > kMaxSkip)
        fail(source, "skip " + std::to_string(item.skipwidth) + ", " +
                         std::to_string(item.skipheight) + " outside -" +
                         std::to_string(kMaxSkip) + ".." + std::to_string(kMaxSkip));
}

List List::parse(std::span<const uint8_t> bytes, const std::string& source) {
    Reader in(bytes, source);
    auto magic = in.take(sizeof kMagic, "the header");
    if (std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0)
        fail(source, "not a .dxg list (magic \"QNDXG1\" missing)");
    uint16_t version = in.u16("the header");
    if (version != kVersion)
        fail(source, "unsupported version " + std::to_string(version) + " (expected " +
                         std::to_string(kVersion) + ")");
    uint32_t count = in.u32("the header");
    // Bounds the count before reserve allocates for it. An item takes at least 31 bytes, so 100
    // bytes after the header can hold no more than 3.
    if (count > kMaxItems || count > in.left() / kMinItemBytes)
        fail(source, "item count " + std::to_string(count) + " cannot fit in the " +
                         std::to_string(bytes.size()) + "-byte file");

    List list;
    list.items_.reserve(count);
    int64_t pixels = 0;
    for (uint32_t index = 0; index < count; ++index) {
        Item item;
        // Until the name has been read, errors can identify the item only by its index; the label
        // is rebuilt with the name below.
        std::string label = itemlabel(index, "");
        uint8_t namelength = in.u8(label + " name length");
        auto name = in.take(namelength, label + " name");
        item.name.assign(name.begin(), name.end());
        label = itemlabel(index, item.name);
        uint8_t kind = in.u8(label + " kind");
        // The raw byte is tested before the cast, so the enum never holds an undefined value and
        // the message can show the number.
        if (kind > static_cast<uint8_t>(ItemKind::Wave))
            fail(source, label + ": unknown kind " + std::to_string(kind));
        item.kind = static_cast<ItemKind>(kind);
        uint8_t transparency = in.u8(label + " transparency");
        if (transparency > static_cast<uint8_t>(Transparency::Alpha))
            fail(source, label + ": unknown transparency " + std::to_string(transparency));
        item.transparency = static_cast<Transparency>(transparency);
        item.width = in.i32(label + " width");
        item.height = in.i32(label + " height");
        item.patternwidth = in.i32(label + " pattern width");
        item.patternheight = in.i32(label + " pattern height");
        item.skipwidth = in.i32(label + " SkipWidth");
        item.skipheight = in.i32(label + " SkipHeight");
        uint32_t length = in.u32(label + " payload length");
        // Tested before the payload is copied, so a false length cannot cause a large allocation.
        if (length > kMaxPayload || length > in.left())
            fail(source, label + ": payload length " + std::to_string(length) +
                             " runs past the end of the file (" + std::to_string(in.left()) +
                             " bytes left)");
        auto payload = in.take(length, label + " payload");
        item.payload.assign(payload.begin(), payload.end());
        checkitem(item, source + ": " + label);
        // Runs after checkitem, which limits each side to 4096, and widens before multiplying.
        // Waves add 0. Four 4096 x 4096 pictures reach 67,108,864 and are refused at the fourth;
        // three, at 50,331,648, pass.
        pixels += int64_t(item.width) * item.height;
        if (pixels > kMaxListPixels)
            fail(source, label + ": the pictures up to this one come to " + std::to_string(pixels) +
                             " pixels, more than the " + std::to_string(kMaxListPixels) +
                             " a list may hold");
        list.items_.push_back(std::move(item));
    }
    // The items must use up the file exactly, so trailing data counts as damage.
    if (in.left() != 0)
        fail(source, std::to_string(in.left()) + " unexpected bytes after the last item");
    return list;
}

List List::load(const std::string& path) {
    return parse(readwholefile(path, kMaxListBytes), path);
}

void List::add(Item item) {
    // The label uses the index the item is about to get. A failed check throws before the append
    // and leaves the list as it was.
    checkitem(item, itemlabel(items_.size(), item.name));
    items_.push_back(std::move(item));
}

std::vector<uint8_t> List::serialize() const {
    // The order of writes must mirror the order of reads in parse; a change to one needs the same
    // change in the other.
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    putu16(out, kVersion);
    putu32(out, static_cast<uint32_t>(items_.size()));
    for (const Item& item : items_) {
        // One byte is enough because checkitem limits names to 255 bytes.
        putu8(out, static_cast<uint8_t>(item.name.size()));
        out.insert(out.end(), item.name.begin(), item.name.end());
        putu8(out, static_cast<uint8_t>(item.kind));
        putu8(out, static_cast<uint8_t>(item.transparency));
        for (int32_t v : {item.width, item.height, item.patternwidth, item.patternheight,
                          item.skipwidth, item.skipheight})
            putu32(out, static_cast<uint32_t>(v));
        putu32(out, static_cast<uint32_t>(item.payload.size()));
        out.insert(out.end(), item.payload.begin(), item.payload.end());
    }
    return out;
}

// The bytes are complete before the replacement starts, so a failure while building them leaves
// the old file untouched.
void List::save(const std::string& path) const { replacefileatomically(path, serialize()); }

const Item& List::item(size_t index) const {
    if (index >= items_.size())
        throw std::out_of_range("image list item " + std::to_string(index) + " of " +
                                std::to_string(items_.size()));
    return items_[index];
}

int List::find(std::string_view name) const {
    // Names may repeat or be empty, so the earliest match wins and an empty name finds the first
    // unnamed item.
    for (size_t i = 0; i < items_.size(); ++i)
        if (sameletters(items_[i].name, name)) return static_cast<int>(i);
    return -1;
}

const Item* List::findbyname(std::string_view name) const {
    int index = find(name);
    // Points into items_, so a later add can invalidate it by reallocating the vector.
    return index < 0 ? nullptr : &items_[static_cast<size_t>(index)];
}

bool sameletters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // Folding only A to Z by hand keeps the result independent of the locale; bytes from 0x80
        // up must match exactly.
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

const char* kindname(ItemKind kind) { return kind == ItemKind::Wave ? "wave" : "image"; }

const char* transparencyname(Transparency transparency) {
    switch (transparency) {
    case Transparency::Key: return "key";
    case Transparency::Alpha: return "alpha";
    // Covers None as well as any number outside the enum.
    default: return "none";
    }
}

bool parsetransparency(std::string_view text, Transparency& out) {
    // Compares with the names transparencyname returns, so reading and printing share one
    // spelling. A new value must be added to this list too. out is left unchanged when nothing
    // matches.
    for (Transparency t : {Transparency::None, Transparency::Key, Transparency::Alpha})
        if (sameletters(text, transparencyname(t))) {
            out = t;
            return true;
        }
    return false;
}

} // namespace dxg
