// The ".dxg" container: round trip, lookup, damaged files, and the quillnest-pack tool.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/dxg.h"
#include "shared/fileerror.h"

namespace fs = std::filesystem;

namespace {

// Most significant byte first, the order PNG uses for chunk lengths, checksums and picture sizes;
// the container's own numbers go the other way, see putle32.
void putbe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The CRC-32 that PNG chunks carry, computed bit by bit instead of from a table. The start value
// and the final inversion are both part of the standard, so dropping either gives checksums that a
// PNG reader rejects.
uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Appends one PNG chunk: length, type, data, checksum. The type must have at least four
// characters, since exactly four are copied.
void putchunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putbe32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putbe32(out, crc32(out.data() + start, out.size() - start));
}

// A real RGBA PNG of one colour, its pixels in stored (uncompressed) deflate blocks.
std::vector<uint8_t> makepng(uint32_t width, uint32_t height, uint32_t rgba = 0x336699FF) {
    std::vector<uint8_t> raw;
    for (uint32_t y = 0; y < height; ++y) {
        // Each row begins with a filter byte; 0 means its pixels are stored unfiltered. An 80 x 40
        // picture thus gives 40 * (1 + 320) = 12840 raw bytes.
        raw.push_back(0);
        for (uint32_t x = 0; x < width; ++x)
            for (int shift = 24; shift >= 0; shift -= 8)
                raw.push_back(uint8_t(rgba >> shift));
    }
    // The zlib header; 0x7801 is a multiple of 31, as the format demands.
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, so larger pictures take several: 280 x 80 gives
    // 89680 raw bytes, split into 65535 and 24145. The test for pos == 0 lets an empty picture
    // still get its one, final block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The block length in little-endian order, then its complement, which a decoder compares
        // with it.
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
        if (last) break;
    }
    // Adler-32 over the raw bytes, not the deflate blocks. It closes the zlib stream and is stored
    // most significant byte first, with b in the upper half.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    putbe32(z, (b << 16) | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putbe32(ihdr, width);
    putbe32(ihdr, height);
    // 8 bits per channel, colour type 6 (RGBA), then the standard compression and filter methods
    // and no interlacing. With width and height this makes the 13 bytes an IHDR must have.
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    putchunk(png, "IHDR", ihdr);
    putchunk(png, "IDAT", z);
    putchunk(png, "IEND", {});
    return png;
}

// The smallest useful WAVE file: a PCM format chunk and a data chunk without samples, 44 bytes in
// all. The RIFF size 0x24 is 36, the total less the first 8 bytes.
std::vector<uint8_t> makewave() {
    const char bytes[] = "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0"
                         "\x02\0\x10\0data\0\0\0\0";
    // The bytes contain zeros, so the length comes from the array and not from strlen; the 1 taken
    // off is the literal's own terminator.
    return std::vector<uint8_t>(bytes, bytes + sizeof bytes - 1);
}

// Builds an item whose PNG has the same size as its width and height fields. Tests that need a bad
// item start from this and spoil one thing. The kind is left at the default of dxg::Item.
dxg::Item image(std::string name, int32_t w, int32_t h, int32_t pw, int32_t ph,
                dxg::Transparency t = dxg::Transparency::Key) {
    dxg::Item item;
    item.name = std::move(name);
    item.width = w;
    item.height = h;
    item.patternwidth = pw;
    item.patternheight = ph;
    item.transparency = t;
    item.payload = makepng(uint32_t(w), uint32_t(h));
    return item;
}

dxg::Item wave(std::string name) {
    dxg::Item item;
    item.name = std::move(name);
    item.kind = dxg::ItemKind::Wave;
    item.payload = makewave();
    return item;
}

// The sample list; its first item "tile" starts at offset 12, so its fields lie at fixed offsets.
dxg::List samplelist() {
    dxg::List list;
    dxg::Item tile = image("tile", 80, 40, 40, 40);
    // One negative and one positive value, so that a round trip losing the sign would show.
    tile.skipwidth = -3;
    tile.skipheight = 7;
    list.add(tile);
    list.add(image("Background", 16, 12, 16, 12, dxg::Transparency::None));
    list.add(wave("Boom"));
    list.add(image("glow", 24, 48, 24, 24, dxg::Transparency::Alpha));
    return list;
}

namespace at {
// Offsets into the serialized samplelist(). The name length is one byte at 12 and "tile" fills 13
// to 16, so the kind lies at 17. Inside the payload the PNG signature takes 8 bytes and the IHDR
// length and type 8 more, which puts the width at 16 and, after width, height and depth, the
// colour type at 25. Renaming the first item or moving it shifts everything from kind onwards.
constexpr size_t count = 8, namelength = 12, kind = 17, transparency = 18, width = 19, height = 23,
                 patternwidth = 27, patternheight = 31, payloadlength = 43, payload = 47,
                 ihdrlength = payload + 8, ihdrwidth = payload + 16, ihdrcolour = payload + 25;
}

// Overwrites four existing bytes, least significant first as the container stores its numbers. The
// offset is not checked, so offset + 3 must lie inside the vector.
void putle32(std::vector<uint8_t>& bytes, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = uint8_t(v >> (8 * i));
}

// Gives the text of the FormatError that parsing raises; callers take an empty result to mean the
// bytes were accepted. Any other exception passes through and fails the test.
std::string parseerror(const std::vector<uint8_t>& bytes) {
    try {
        dxg::List::parse(bytes, "damaged.dxg");
    } catch (const FormatError& e) {
        return e.what();
    }
    return "";
}

TEST(DxgList, SerializedListReadsBackFieldForField) {
    dxg::List list = samplelist();
    std::vector<uint8_t> bytes = list.serialize();
    dxg::List back = dxg::List::parse(bytes, "memory");
    ASSERT_EQ(back.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const dxg::Item& a = list.item(i);
        const dxg::Item& b = back.item(i);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.kind, b.kind);
        EXPECT_EQ(a.transparency, b.transparency);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        EXPECT_EQ(a.patternwidth, b.patternwidth);
        EXPECT_EQ(a.patternheight, b.patternheight);
        EXPECT_EQ(a.skipwidth, b.skipwidth);
        EXPECT_EQ(a.skipheight, b.skipheight);
        EXPECT_EQ(a.payload, b.payload);
    }
    // Writing the parsed list again must give identical bytes, which also covers whatever the
    // comparison by field leaves out.
    EXPECT_EQ(back.serialize(), bytes);
    // 80 x 40 cut into 40 x 40 gives 2 patterns side by side, 24 x 48 cut into 24 x 24 gives 2
    // stacked ones, and a wave has none.
    EXPECT_EQ(back.item(0).patterncount(), 2);
    EXPECT_EQ(back.item(3).patterncount(), 2);
    EXPECT_EQ(back.item(2).patterncount(), 0);
}

TEST(DxgList, SavedFileLoadsBackAndReplacesTheOldOne) {
    fs::path path = fs::temp_directory_path() / "quillnest-test-save.dxg";
    {
        // The inner block closes this stream before save() replaces the file.
        std::ofstream old(path, std::ios::binary);
        old << "an older, longer file that must be replaced whole ...................";
    }
    dxg::List list = samplelist();
    list.save(path.string());
    dxg::List back = dxg::List::load(path.string());
    EXPECT_EQ(back.serialize(), list.serialize());
    EXPECT_EQ(fs::file_size(path), list.serialize().size());
    // No temporary file may stay behind beside the saved one.
    for (const auto& entry : fs::directory_iterator(path.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".quillnest-test-save.dxg.tmp"),
                  std::string::npos);
    fs::remove(path);
}

TEST(DxgList, EmptyListRoundTrips) {
    dxg::List empty;
    dxg::List back = dxg::List::parse(empty.serialize(), "empty");
    EXPECT_EQ(back.size(), 0u);
}

TEST(DxgList, FindsByNameIgnoringLetterCase) {
    dxg::List list = samplelist();
    list.add(image("TILE", 40, 40, 40, 40)); // a second item of the same name
    // The first of several items with the same name wins, so the new one at index 4 is not found.
    EXPECT_EQ(list.find("tile"), 0);
    EXPECT_EQ(list.find("TiLe"), 0);
    EXPECT_EQ(list.find("background"), 1);
    EXPECT_EQ(list.find("BOOM"), 2);
    // "boo" and "booms" lie one letter either side of "Boom": the whole name has to match, not a
    // prefix.
    EXPECT_EQ(list.find("boo"), -1);
    EXPECT_EQ(list.find("booms"), -1);
    EXPECT_EQ(list.find(""), -1);
    ASSERT_NE(list.findbyname("GLOW"), nullptr);
    EXPECT_EQ(list.findbyname("GLOW")->width, 24);
    EXPECT_EQ(list.findbyname("nothing"), nullptr);
    // The index one past the end throws instead of reading outside the list.
    EXPECT_THROW(list.item(list.size()), std::out_of_range);
}

TEST(DxgList, PngSizeComesFromTheHeader) {
    dxg::PictureSize size = dxg::pngsize(makepng(280, 80), "x.png");
    EXPECT_EQ(size.width, 280);
    EXPECT_EQ(size.height, 80);
}

TEST(DxgDamaged, EveryTruncationIsRefusedWithTheFileName) {
    std::vector<uint8_t> bytes = samplelist().serialize();
    // Tries each proper prefix, from no bytes up to one short of the whole. The full length is
    // left out because it is valid.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> part(bytes.begin(), bytes.begin() + long(length));
        std::string error = parseerror(part);
        ASSERT_FALSE(error.empty()) << "truncated at " << length << " was accepted";
        // rfind with position 0 looks only at the start, so this asks that the message begin with
        // the name given to parse().
        EXPECT_EQ(error.rfind("damaged.dxg: ", 0), 0u) << error;
    }
}

// One way to spoil a good file. The lambdas capture nothing, which is what lets them convert to
// the plain function pointer.
struct Damage {
    const char* what;
    void (*apply)(std::vector<uint8_t>&);
    const char* message; // a part of the expected error
};

// Each row alters the bytes of samplelist(), which has four items counted from 0 in messages. A
// count of 5 therefore fails at "item 4", and a payload one byte too long swallows the start of
// the next item, so the error appears at "item 1". The height 0xFFFFFFD8 is -40 as a signed
// number. Changing the PNG's own width from 80 to 81 must be reported as a checksum error, not as
// a size mismatch.
const Damage damages[] = {
    {"bad magic", [](auto& b) { b[0] = 'X'; }, "magic"},
    {"newer version", [](auto& b) { b[6] = 2; }, "unsupported version 2"},
    {"huge item count", [](auto& b) { putle32(b, at::count, 0xFFFFFFFFu); }, "item count"},
    {"count one too many", [](auto& b) { putle32(b, at::count, 5); }, "item 4"},
    {"count one too few", [](auto& b) { putle32(b, at::count, 3); }, "unexpected bytes"},
    {"name runs past the end", [](auto& b) { b[at::namelength] = 255; }, ""},
    {"huge payload length", [](auto& b) { putle32(b, at::payloadlength, 0xFFFFFFF0u); },
     "payload length"},
    {"payload one byte too long", [](auto& b) { b[at::payloadlength] += 1; }, "item 1"},
    {"unknown kind", [](auto& b) { b[at::kind] = 7; }, "unknown kind 7"},
    {"unknown transparency", [](auto& b) { b[at::transparency] = 9; }, "unknown transparency 9"},
    {"width disagrees with the PNG", [](auto& b) { putle32(b, at::width, 81); }, "80 x 40"},
    {"negative height", [](auto& b) { putle32(b, at::height, 0xFFFFFFD8u); }, "80 x 40"},
    {"pattern not dividing the picture", [](auto& b) { putle32(b, at::patternwidth, 30); },
     "whole number"},
    {"zero pattern height", [](auto& b) { putle32(b, at::patternheight, 0); }, "whole number"},
    {"PNG signature", [](auto& b) { b[at::payload + 1] = 'Q'; }, "signature"},
    {"PNG without IHDR", [](auto& b) { b[at::ihdrlength + 3] = 12; }, "IHDR"},
    {"PNG header checksum", [](auto& b) { b[at::ihdrwidth + 3] ^= 1; }, "checksum"},
    {"control character in a name", [](auto& b) { b[at::namelength + 2] = '\n'; },
     "control character"},
    {"trailing byte", [](auto& b) { b.push_back(0); }, "1 unexpected bytes"},
};

TEST(DxgDamaged, EachFaultGivesItsOwnClearError) {
    const std::vector<uint8_t> good = samplelist().serialize();
    for (const Damage& damage : damages) {
        // A fresh copy for each row, so that damage does not add up and hide which fault was
        // reported.
        std::vector<uint8_t> bytes = good;
        damage.apply(bytes);
        std::string error = parseerror(bytes);
        ASSERT_FALSE(error.empty()) << damage.what << " was accepted";
        EXPECT_EQ(error.rfind("damaged.dxg: ", 0), 0u) << damage.what << ": " << error;
        EXPECT_NE(error.find(damage.message), std::string::npos) << damage.what << ": " << error;
    }
}

TEST(DxgDamaged, PngColourTypeAndDepthAreChecked) {
    std::vector<uint8_t> png = makepng(40, 40);
    // 8 bytes of signature, 8 of chunk length and type, then 9 of width, height and depth: index
    // 25, the same distance that at::ihdrcolour uses.
    png[8 + 8 + 9] = 5; // colour type 5 does not exist; the checksum no longer matches either
    EXPECT_THROW(dxg::pngsize(png, "x.png"), FormatError);
    std::vector<uint8_t> bytes = samplelist().serialize();
    bytes[at::ihdrcolour] = 3; // palette with 8 bits is valid but the checksum is now wrong
    EXPECT_NE(parseerror(bytes).find("checksum"), std::string::npos);
}

TEST(DxgDamaged, MissingFileNamesThePath) {
    // A file that cannot be opened raises FileError, while bad contents raise FormatError, so
    // callers can tell the two apart.
    try {
        dxg::List::load("no-such-folder/absent.dxg");
        FAIL() << "a missing file loaded";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-folder/absent.dxg"), std::string::npos);
    }
}

TEST(DxgWriter, RefusesItemsItCouldNotStoreOrReadBack) {
    struct Case {
        const char* what;
        dxg::Item item;
    };
    // The name length is stored in one byte, so 255 is the most it can hold.
    dxg::Item longname = image(std::string(256, 'a'), 40, 40, 40, 40);
    // This name and the next two would not survive the pack tool's manifest, where a bar separates
    // fields, spaces around a field are trimmed and a leading hash marks a comment.
    dxg::Item bar = image("a|b", 40, 40, 40, 40);
    dxg::Item spaced = image(" tile", 40, 40, 40, 40);
    dxg::Item hash = image("#tile", 40, 40, 40, 40);
    // 100 / 40 leaves a remainder, so the picture does not hold a whole number of patterns.
    dxg::Item uneven = image("uneven", 100, 40, 40, 40);
    dxg::Item wrongsize = image("wrong", 40, 40, 40, 40);
    // Changed after the payload was made, so the PNG still says 40.
    wrongsize.width = 80;
    dxg::Item wideskip = image("skip", 40, 40, 40, 40);
    wideskip.skipwidth = 5000;
    dxg::Item notwave = wave("sound");
    notwave.payload = makepng(4, 4);
    dxg::Item wavepicture = wave("sound");
    wavepicture.patternwidth = 40;
    dxg::Item notpng = image("tile", 40, 40, 40, 40);
    notpng.payload = makewave();
    const Case cases[] = {{"256-byte name", longname},        {"bar in name", bar},
                          {"leading space", spaced},          {"leading hash", hash},
                          {"uneven patterns", uneven},        {"size unlike PNG", wrongsize},
                          {"skip too large", wideskip},       {"wave not RIFF", notwave},
                          {"wave with pattern", wavepicture}, {"image not PNG", notpng}};
    for (const Case& c : cases) {
        dxg::List list;
        EXPECT_THROW(list.add(c.item), FormatError) << c.what;
        // A refused item must leave the list as it was.
        EXPECT_EQ(list.size(), 0u) << c.what;
    }
}

// quillnest-pack, run from the output folder where it is built.
struct ToolResult {
    // Stays -1 when the tool could not be started or did not exit normally, so it cannot be
    // mistaken for an exit code.
    int status = -1;
    std::string output;
};

// Runs the tool through the shell and waits for it. The arguments are not quoted, so the paths
// passed in must not contain spaces or shell characters. Error output is merged into the normal
// output, which is how tests can search it for messages.
ToolResult runpack(const std::string& arguments) {
    ToolResult result;
    std::string command = "./quillnest-pack " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 512> buffer;
    // Reads until nothing is left before pclose() waits for the tool, which might otherwise block
    // or fail on a pipe nobody reads.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        result.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // pclose() returns a wait status, not the exit code, so the code has to be extracted.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives each test its own folder, named after the test, with an empty "src" inside for the files
// to pack.
class PackTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body.
        ASSERT_TRUE(fs::exists("quillnest-pack")) << "run from the output folder";
        dir = fs::temp_directory_path() /
              ("quillnest-pack-test-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left.
        fs::remove_all(dir);
        fs::create_directories(dir / "src");
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const fs::path& path, const std::vector<uint8_t>& bytes) {
        // The temporary stream closes at the end of the statement, so the tool run next sees the
        // complete file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    void writetext(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as no bytes, so callers check the tool's status first.
    std::vector<uint8_t> read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
};

// The sample has a negative skip, all three transparencies used in these tests, and a wave, so
// each must survive being written as a manifest and read back, as must the item order.
TEST_F(PackTool, PackOfExtractGivesTheSameBytes) {
    fs::path original = dir / "original.dxg";
    samplelist().save(original.string());
    ToolResult extract = runpack("extract " + original.string() + " " + (dir / "x").string());
    ASSERT_EQ(extract.status, 0) << extract.output;
    ToolResult pack = runpack("pack " + (dir / "x").string() + " " + (dir / "again.dxg").string());
    ASSERT_EQ(pack.status, 0) << pack.output;
    EXPECT_EQ(read(dir / "again.dxg"), read(original));
}

TEST_F(PackTool, PacksAManifestInItsOrder) {
    write(dir / "src" / "wide.png", makepng(80, 40));
    write(dir / "src" / "boom.wav", makewave());
    // A byte order mark, both kinds of line ending, an empty line and padding around fields must
    // all be tolerated. Seven fields describe a picture: name, file, pattern width and height,
    // skip width and height, transparency. Two fields describe a wave.
    writetext(dir / "src" / "manifest.txt", "\xEF\xBB\xBF# a comment\r\n\n"
                                            " Wide Chip | wide.png | 40 | 40 | 2 | -4 | alpha \r\n"
                                            "boom|boom.wav\n");
    ToolResult pack = runpack("pack " + (dir / "src").string() + " " + (dir / "o.dxg").string());
    ASSERT_EQ(pack.status, 0) << pack.output;
    dxg::List list = dxg::List::load((dir / "o.dxg").string());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.item(0).name, "Wide Chip");
    EXPECT_EQ(list.item(0).patterncount(), 2);
    EXPECT_EQ(list.item(0).skipwidth, 2);
    EXPECT_EQ(list.item(0).skipheight, -4);
    EXPECT_EQ(list.item(0).transparency, dxg::Transparency::Alpha);
    EXPECT_EQ(list.item(1).kind, dxg::ItemKind::Wave);

    ToolResult listing = runpack("list " + (dir / "o.dxg").string());
    EXPECT_EQ(listing.status, 0);
    EXPECT_NE(listing.output.find("Wide Chip"), std::string::npos) << listing.output;
    EXPECT_NE(listing.output.find("80x40"), std::string::npos) << listing.output;
}

TEST_F(PackTool, ManifestErrorsNameTheLine) {
    write(dir / "src" / "wide.png", makepng(80, 40));
    struct Case {
        const char* manifest;
        const char* message;
    };
    const Case cases[] = {
        {"# c\na|wide.png|30|40|0|0|key\n", "manifest.txt:2: wide.png: picture 80 x 40"},
        {"a|wide.png|40|40|0|0|shiny\n", "manifest.txt:1: transparency \"shiny\""},
        {"\n\na|wide.png|40|40|0\n", "manifest.txt:3: expected 2 fields"},
        {"a|wide.png|4x|40|0|0|key\n", "manifest.txt:1: pattern width \"4x\""},
        {"a|wide.png|0|40|0|0|key\n", "manifest.txt:1: pattern size must be positive"},
        {"a|gone.png|40|40|0|0|key\n", "manifest.txt:1: cannot open"},
        {"a|wide.png\n", "manifest.txt:1: wide.png: wave payload is not a RIFF WAVE"},
    };
    for (const Case& c : cases) {
        writetext(dir / "src" / "manifest.txt", c.manifest);
        ToolResult pack =
            runpack("pack " + (dir / "src").string() + " " + (dir / "o.dxg").string());
        EXPECT_EQ(pack.status, 1) << c.manifest;
        EXPECT_NE(pack.output.find(c.message), std::string::npos)
            << c.manifest << " gave: " << pack.output;
        // A failed pack leaves no output file; no earlier case can have made one, since all of
        // them must fail.
        EXPECT_FALSE(fs::exists(dir / "o.dxg")) << c.manifest;
    }
}

TEST_F(PackTool, BadArgumentsPrintUsage) {
    // No command, a missing file argument, one argument too few and an unknown command. All exit
    // with 2, whereas a well-formed command that fails on its files exits with 1.
    for (const char* arguments : {"", "list", "pack onlyone", "shuffle a b"}) {
        ToolResult result = runpack(arguments);
        EXPECT_EQ(result.status, 2) << arguments;
        EXPECT_NE(result.output.find("usage:"), std::string::npos) << arguments;
    }
    ToolResult damaged = runpack("list " + (dir / "absent.dxg").string());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.output.find("absent.dxg"), std::string::npos);
}

} // namespace
