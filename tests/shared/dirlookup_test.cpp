// Case-insensitive file lookup and bare file names.
#include "shared/dirlookup.h"

#include "testfiles.h"

namespace {

TEST(FindFileNoCase, FindsANameInAnyCaseAndPrefersAnExactMatch) {
    TempDir temp;
    writebytes(temp.path("Quillnest.Cfg"), {1});
    // This name and the next differ only in case, so the test needs a file system that keeps them
    // as two files.
    writebytes(temp.path("forest.dxg"), {2});
    // 'F' (0x46) sorts before 'f' (0x66), so this file is the one found for "FOREST.DXG", although
    // it is written last.
    writebytes(temp.path("Forest.dxg"), {3});

    EXPECT_EQ(findfilenocase(temp.dir(), "quillnest.cfg"), temp.path("Quillnest.Cfg"));
    EXPECT_EQ(findfilenocase(temp.dir(), "Quillnest.Cfg"), temp.path("Quillnest.Cfg"));
    EXPECT_EQ(findfilenocase(temp.dir(), "forest.dxg"), temp.path("forest.dxg"));
    EXPECT_EQ(findfilenocase(temp.dir(), "Forest.dxg"), temp.path("Forest.dxg"));
    // No exact match: the first match in byte order, so the choice never depends on the disk.
    EXPECT_EQ(findfilenocase(temp.dir(), "FOREST.DXG"), temp.path("Forest.dxg"));
    // A directory given with its trailing separator, as the game keeps it.
    EXPECT_EQ(findfilenocase(temp.dir() + "/", "QUILLNEST.CFG"), temp.path("Quillnest.Cfg"));
}

TEST(FindFileNoCase, FindsNothingForMissingFilesDirectoriesAndPaths) {
    TempDir temp;
    writebytes(temp.path("kitchen.dxg"), {1});
    std::filesystem::create_directory(temp.path("sub"));
    // This file exists, and so does ../kitchen.dxg seen from "sub"; the lookups below find nothing
    // because a name with a separator is refused.
    writebytes(temp.path("sub/inner.dxg"), {1});

    // One character less or more than the real name: the whole name has to match, not just its
    // beginning.
    EXPECT_EQ(findfilenocase(temp.dir(), "kitchen.dx"), std::nullopt);
    EXPECT_EQ(findfilenocase(temp.dir(), "kitchen.dxgg"), std::nullopt);
    // A folder that does not exist gives an empty result and no exception.
    EXPECT_EQ(findfilenocase(temp.path("nowhere"), "kitchen.dxg"), std::nullopt);
    EXPECT_EQ(findfilenocase(temp.dir(), "sub/inner.dxg"), std::nullopt);
    EXPECT_EQ(findfilenocase(temp.path("sub"), "../kitchen.dxg"), std::nullopt);
    EXPECT_EQ(findfilenocase(temp.dir(), ""), std::nullopt);
}

TEST(IsBareFileName, AcceptsOnlyPlainNames) {
    struct Case {
        // This is a std::string because one name holds a zero byte. Its explicit length 3 keeps
        // that byte; as a C string it would end after "a" and look like a plain name.
        std::string name;
        bool bare;
    };
    // Only the exact names "." and ".." are refused; dots elsewhere, even "...", are fine. A
    // backslash counts as a separator as well as a slash.
    const Case cases[] = {
        {"computer.dxg", true}, {"Under Ground.DXG", true},
        {"a.b.c", true},        {"", false},
        {"..", false},          {".", false},
        {"../x.dxg", false},    {"dir/x.dxg", false},
        {"dir\\x.dxg", false},  {"/etc/passwd", false},
        {"x..dxg", true},       {"my..set.dxg", true},
        {"...", true},          {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isbarefilename(c.name), c.bare) << c.name;
}

TEST(EqualsNoCase, FoldsOnlyAsciiLetters) {
    EXPECT_TRUE(equalsnocase("Kitchen.DXG", "kitchen.dxg"));
    EXPECT_FALSE(equalsnocase("kitchen.dxg", "kitchen.dx"));
    EXPECT_FALSE(equalsnocase("a[", "A{")); // '[' and '{' differ by the case bit but are no letters
    // These bytes also differ only by 0x20, but they lie outside ASCII and so are not folded.
    EXPECT_FALSE(equalsnocase("\xC9", "\xE9"));
}

} // namespace
