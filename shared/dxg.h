// The ".dxg" container of image lists and wave lists: reading, validating and writing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/fileerror.h"

namespace dxg {

enum class ItemKind : uint8_t { Image = 0, Wave = 1 };

// None: opaque. Key: pixels with alpha < 128 are left out (colour-keyed blits).
// Alpha: blended by the picture's alpha channel.
enum class Transparency : uint8_t { None = 0, Key = 1, Alpha = 2 };

constexpr size_t kMaxNameLength = 255;
// A picture's declared size is checked before decoding; these keep a small file from decoding to
// gigabytes.
constexpr int32_t kMaxPictureSide = 4096;
constexpr int64_t kMaxListPixels = 64'000'000;
constexpr int32_t kMaxSkip = 4096; // |SkipWidth| and |SkipHeight|
constexpr uint32_t kMaxPayload = 256u << 20;
constexpr uint32_t kMaxItems = 100000;
constexpr uint64_t kMaxListBytes = 1ull << 30; // a larger file is refused before it is read

struct Item {
    std::string name;
    ItemKind kind = ItemKind::Image;
    Transparency transparency = Transparency::None;
    int32_t width = 0; // of the whole picture; 0 for a wave
    int32_t height = 0;
    int32_t patternwidth = 0; // 0 for a wave
    int32_t patternheight = 0;
    int32_t skipwidth = 0; // drawn this many pixels left of the cell corner
    int32_t skipheight = 0; // and this many above
    std::vector<uint8_t> payload; // the PNG or WAV file, byte for byte

    // Patterns laid out left to right, then top to bottom; 0 for a wave.
    int patterncount() const;
};

class List {
public:
    // Reads and validates a whole file; throws FileError when it cannot be read and FormatError
    // when it is damaged, both naming the file and the fault.
    static List load(const std::string& path);
    // The same on bytes in memory; `source` names them in error messages.
    static List parse(std::span<const uint8_t> bytes, const std::string& source);

    // Validates the item (see `checkitem`) and appends it.
    void add(Item item);
    std::vector<uint8_t> serialize() const;
    // Replaces the file atomically (temporary file beside it, flushed, renamed); throws FileError.
    void save(const std::string& path) const;

    size_t size() const { return items_.size(); }
    // Throws std::out_of_range for an index outside 0..size() - 1.
    const Item& item(size_t index) const;
    const std::vector<Item>& items() const { return items_; }
    // Index of the first item of that name, ignoring ASCII letter case; -1 when absent.
    int find(std::string_view name) const;
    // nullptr when absent.
    const Item* findbyname(std::string_view name) const;

private:
    std::vector<Item> items_;
};

// Throws FormatError ("<source>: <what is wrong>") when the item cannot be stored:
// a name too long, holding control characters or '|', with a space at either end or a leading
// '#' (names must survive a manifest line), an image whose PNG is damaged or whose
// size disagrees with its header or is not a whole number of patterns, a wave that is not RIFF WAVE.
void checkitem(const Item& item, const std::string& source);

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;
};
// Size from a PNG's signature and IHDR chunk, without decoding; throws FormatError
// ("<source>: ...") when the header is missing or malformed.
PictureSize pngsize(std::span<const uint8_t> png, const std::string& source);
// True for a RIFF file of form WAVE.
bool iswave(std::span<const uint8_t> bytes);

bool sameletters(std::string_view a, std::string_view b); // ASCII case-insensitive equality
const char* kindname(ItemKind kind); // "image", "wave"
const char* transparencyname(Transparency transparency); // "none", "key", "alpha"
// Parses "none", "key" or "alpha" (any case); false when it is none of them.
bool parsetransparency(std::string_view text, Transparency& out);

} // namespace dxg
