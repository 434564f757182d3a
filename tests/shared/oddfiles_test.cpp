// The readers given what is no data file: files too large to be real, FIFOs, devices, directories.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <memory>

#include "shared/config.h"
#include "shared/dxg.h"
#include "shared/levelsfile.h"
#include "shared/playernames.h"
#include "testfiles.h"

namespace {

struct Reader {
    const char* file;
    uint64_t largest; // the largest file the format can hold
    std::function<void(const std::string&)> read;
};

std::vector<Reader> readers() {
    auto levels = std::make_shared<Tlevels>();
    auto names = std::make_shared<std::array<std::string, kMaxLevels + 1>>();
    auto level = std::make_shared<LevelRecord>();
    auto config = std::make_shared<Configuration>();
    auto players = std::make_shared<PlayerRecords>();
    return {
        {"Quillnest.cfg", 1 << 20, [=](const std::string& p) { readconfiguration(p, *config); }},
        {"playersnames.grf", 26112, [=](const std::string& p) { readplayernames(p, *players); }},
        {"Quillnest.lev", 157356264,
         [=](const std::string& p) { readlevelsdirectory(p, *levels, *names); }},
        {"Other.lev", 157356264, [=](const std::string& p) { readlevelsfile(p, 200); }},
        {"Played.lev", 157356264,
         [=](const std::string& p) {
             Tlevels one;
             one.levelcount = 1;
             one.offsets[1] = 4009;
             readlevel(p, one, 1, *level);
         }},
        {"forest.dxg", 1ull << 30, [](const std::string& p) { dxg::List::load(p); }},
    };
}

// The message of the FileError the reader raises; a reader that blocks never returns here.
std::string refusal(const Reader& reader, const std::string& path) {
    return errorof<FileError>([&] { reader.read(path); });
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(OddFiles, SizeBombsAreRefusedBeforeReadingWithTheFileAndItsSize) {
    for (const Reader& reader : readers()) {
        TempDir temp;
        const std::string path = temp.path(reader.file);
        // Sparse: 30 GB that take no room, and the smallest size past the format's largest.
        for (uint64_t size : {uint64_t{30} << 30, reader.largest + 1}) {
            writebytes(path, {});
            std::filesystem::resize_file(path, size);
            const std::string message = refusal(reader, path);
            EXPECT_TRUE(contains(message, path)) << message;
            EXPECT_TRUE(contains(message, "it is " + std::to_string(size) + " bytes")) << message;
            EXPECT_TRUE(contains(message, "at most " + std::to_string(reader.largest))) << message;
        }
        // At the largest size the reader reads and judges the content instead (only the small
        // formats: the others would read hundreds of megabytes).
        if (reader.largest > (1 << 20)) continue;
        std::filesystem::resize_file(path, reader.largest);
        try {
            reader.read(path);
        } catch (const FormatError&) {
        }
    }
}

TEST(OddFiles, FifosDevicesAndDirectoriesAreRefusedWithoutBlocking) {
    for (const Reader& reader : readers()) {
        TempDir temp;
        const std::string path = temp.path(reader.file);
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        EXPECT_EQ(refusal(reader, path),
                  "cannot read " + path + ": it is a FIFO, not a regular file");
        std::filesystem::remove(path);
        std::filesystem::create_symlink("/dev/zero", path);
        EXPECT_EQ(refusal(reader, path),
                  "cannot read " + path + ": it is a device, not a regular file");
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
        EXPECT_EQ(refusal(reader, path), "cannot read " + path + ": it is a directory");
        // Nothing was put in place of what stands there.
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

TEST(OddFiles, AMissingListSaysWhy) {
    TempDir temp;
    const std::string path = temp.path("forest.dxg");
    EXPECT_EQ(errorof<FileError>([&] { dxg::List::load(path); }),
              "cannot open " + path + ": No such file or directory");
}

} // namespace
