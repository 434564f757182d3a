// Checked binary reading and writing.
#include "shared/binio.h"

#include "testfiles.h"

namespace {

TEST(BinaryReader, ReadsLittleEndianSignedIntegersAndLengthPrefixedStrings) {
    // The 18 bytes hold 0x12345678 lowest byte first, four 0xFF for -1, 00 00 00 80 for INT32_MIN,
    // then the length 3 with its characters, the length 0, and a lone 7.
    std::vector<uint8_t> bytes = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x00,
                                  0x00, 0x00, 0x80, 3,    'a',  0xE9, 'z',  0,    7};
    BinaryReader in(bytes, "x.bin");
    EXPECT_EQ(in.readint32("a"), 0x12345678);
    EXPECT_EQ(in.readint32("b"), -1);
    EXPECT_EQ(in.readint32("c"), INT32_MIN);
    // The byte 0xE9 must come back unchanged: strings are raw bytes and are not decoded as text.
    EXPECT_EQ(in.readstring("d"), std::string("a\xE9z"));
    EXPECT_EQ(in.readstring("e"), "");
    EXPECT_EQ(in.readbyte("f"), 7);
    EXPECT_EQ(in.remaining(), 0u);
}

TEST(BinaryReader, EveryReadPastTheEndNamesTheSourceAndWhatWasRead) {
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its own read.
        void (*read)(BinaryReader&);
        const char* message;
    };
    const Case cases[] = {
        {"int with 3 bytes",
         {1, 2, 3},
         [](BinaryReader& in) { in.readint32("the count"); },
         "x.bin: file ends while reading the count"},
        {"byte of nothing",
         {},
         [](BinaryReader& in) { in.readbyte("the flag"); },
         "x.bin: file ends while reading the flag"},
        {"string without length",
         {},
         [](BinaryReader& in) { in.readstring("the name"); },
         "x.bin: file ends while reading the name"},
        {"string shorter than its length",
         {5, 'a', 'b', 'c', 'd'},
         [](BinaryReader& in) { in.readstring("the name"); },
         "x.bin: file ends while reading the name"},
        {"full-length string cut short",
         {255, 'a'},
         [](BinaryReader& in) { in.readstring("the name"); },
         "x.bin: file ends while reading the name"},
        {"skip past the end",
         {1, 2},
         [](BinaryReader& in) { in.skip(3, "the cells"); },
         "x.bin: file ends while reading the cells"},
        {"seek past the end",
         {1, 2},
         [](BinaryReader& in) { in.seek(3, "level 2"); },
         "x.bin: level 2 lies past the end of the file"},
    };
    for (const Case& c : cases) {
        // A new reader for each case starts at offset 0, whatever the case before it did.
        BinaryReader in(c.bytes, "x.bin");
        EXPECT_EQ(errorof<FormatError>([&] { c.read(in); }), c.message) << c.label;
    }
}

TEST(BinaryReader, SeekToTheEndIsAllowedAndAFailedReadDoesNotMove) {
    std::vector<uint8_t> bytes = {1, 0, 0, 0, 9};
    BinaryReader in(bytes, "x.bin");
    // Offset 5 equals the size and is valid, leaving nothing to read; only an offset beyond the
    // size is refused.
    in.seek(5, "end");
    EXPECT_EQ(in.remaining(), 0u);
    in.seek(2, "middle");
    // From offset 2 just three bytes are left, one too few for an int.
    EXPECT_THROW(in.readint32("int"), FormatError);
    EXPECT_EQ(in.position(), 2u);
    // The 0 is the byte at offset 2, so the failed read consumed nothing.
    EXPECT_EQ(in.readbyte("byte"), 0);
}

TEST(BinaryWriter, WritesWhatTheReaderReadsBack) {
    std::vector<uint8_t> bytes;
    BinaryWriter out(bytes);
    out.writeint32(-2);
    // 255 is the largest length that the single length byte can hold.
    out.writestring(std::string(255, 'q'), "long");
    out.writestring("", "empty");
    out.writebyte(0xAB);
    // The int takes 4 bytes, the long string 1 + 255, the empty string only its length byte, and
    // the last byte 1: 262 in all.
    ASSERT_EQ(bytes.size(), 4u + 256u + 1u + 1u);
    // -2 is 0xFFFFFFFE, stored lowest byte first; the fifth byte is the length of the long string.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 5)),
              (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 255}));
    BinaryReader in(bytes, "x.bin");
    EXPECT_EQ(in.readint32("a"), -2);
    EXPECT_EQ(in.readstring("b"), std::string(255, 'q'));
    EXPECT_EQ(in.readstring("c"), "");
    EXPECT_EQ(in.readbyte("d"), 0xAB);
}

TEST(BinaryWriter, RefusesAStringOver255CharactersAndWritesNothingOfIt) {
    std::vector<uint8_t> bytes;
    BinaryWriter out(bytes);
    EXPECT_EQ(errorof<FormatError>([&] { out.writestring(std::string(256, 'q'), "the name"); }),
              "the name is 256 characters long; at most 255 can be stored");
    // The length has to be checked before anything is appended, or a stray length byte would stay
    // in the output.
    EXPECT_TRUE(bytes.empty());
}

} // namespace
