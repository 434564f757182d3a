// Image lists whose stored picture sizes would decode to gigabytes are refused before decoding.
#include "shared/dxg.h"

#include "testfiles.h"

namespace {

// Bitwise CRC-32 in the reflected form PNG uses, taking each byte from its low bit: the register
// starts as all ones and is inverted at the end.
uint32_t crc(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// PNG words are big-endian, so 4096 comes out as 00 00 10 00. shift has to be signed, because the
// loop ends when it drops to -8.
void putbig(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// A PNG signature and IHDR chunk declaring w x h, 8-bit RGBA: all the checks read before decoding.
std::vector<uint8_t> pngheader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putbig(png, 13);
    const size_t type = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    putbig(png, w);
    putbig(png, h);
    png.insert(png.end(), {8, 6, 0, 0, 0});
    // The CRC covers the chunk type and its 13 data bytes, 17 in all, but not the length word, so
    // type marks the position after that word.
    putbig(png, crc(png.data() + type, 4 + 13));
    return png;
}

// A list of one-pattern pictures of the given sizes, as the file stores them.
std::vector<uint8_t> listof(const std::vector<std::pair<int32_t, int32_t>>& sizes) {
    std::vector<uint8_t> out = {'Q', 'N', 'D', 'X', 'G', '1', 1, 0};
    putint(out, int32_t(sizes.size()));
    int n = 0;
    for (auto [w, h] : sizes) {
        putstring(out, "big" + std::to_string(n++));
        out.push_back(0); // image
        out.push_back(0); // opaque
        for (int32_t v : {w, h, w, h, 0, 0})
            putint(out, v);
        // The picture takes 33 bytes whatever size it declares: 16384 x 16384 costs no more to
        // store than 40 x 40.
        std::vector<uint8_t> png = pngheader(uint32_t(w), uint32_t(h));
        putint(out, int32_t(png.size()));
        out.insert(out.end(), png.begin(), png.end());
    }
    return out;
}

TEST(DxgLimits, LargePicturesAndListsAreRefusedNamingTheListAndTheItem) {
    // Three pictures of 4096 x 4096 make 50,331,648 pixels. 3337 more rows of 4096 reach exactly
    // 64,000,000 and pass; one row more gives 64,004,096 and is refused at item 3. The 40 x 40
    // picture behind it is not in the reported total, so the sum has to be judged item by item.
    const struct {
        std::vector<std::pair<int32_t, int32_t>> sizes;
        const char* fault; // empty: accepted
    } cases[] = {
        {{{4096, 4096}}, ""},
        {{{4096, 4096}, {4096, 4096}, {4096, 4096}, {4096, 3337}}, ""}, // 64,000,000 pixels
        {{{16384, 16384}}, "huge.dxg: item 0 (\"big0\"): PNG size 16384 x 16384 outside 1..4096"},
        {{{40, 4097}}, "huge.dxg: item 0 (\"big0\"): PNG size 40 x 4097 outside 1..4096"},
        {{{4096, 4096}, {4096, 4096}, {4096, 4096}, {4096, 3338}, {40, 40}},
         "huge.dxg: item 3 (\"big3\"): the pictures up to this one come to 64004096 pixels"},
    };
    for (const auto& c : cases) {
        TempDir temp;
        const std::string path = temp.path("huge.dxg");
        writebytes(path, listof(c.sizes));
        if (std::string(c.fault).empty()) {
            // These pictures end after their header chunk, so the load succeeds only as long as it
            // needs no pixel data.
            EXPECT_EQ(dxg::List::load(path).size(), c.sizes.size());
            continue;
        }
        const std::string message = errorof<FormatError>([&] { dxg::List::load(path); });
        EXPECT_NE(message.find(temp.dir()), std::string::npos) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

} // namespace
