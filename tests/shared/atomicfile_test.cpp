// Atomic file replacement and whole-file reading.
#include "shared/atomicfile.h"
#include "shared/filebytes.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "testfiles.h"

namespace {

// The tests save, update and read real files in a temporary directory, then compare the bytes and
// often the directory listing. A save writes a temporary file beside the target, named like
// ".playersnames.grf.tmp", and renames it over the target, so a listing with nothing extra shows
// that it was cleared away. Where a write has to be short, fail or pause, the test passes its own
// WriteCall in place of the system's write. Failures are compared by the message of the FileError
// thrown.
TEST(ReplaceFileAtomically, ReplacesTheContentAndLeavesNoTemporaryFile) {
    TempDir temp;
    std::string path = temp.path("Quillnest.cfg");
    replacefileatomically(path, std::string_view("first version, rather long"));
    replacefileatomically(path, std::string_view("second"));
    EXPECT_EQ(readbytes(path), asbytes("second"));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"Quillnest.cfg"});
}

TEST(ReplaceFileAtomically, KeepsThePermissionsOfTheReplacedFile) {
    TempDir temp;
    std::string path = temp.path("a.lev");
    writebytes(path, {1, 2, 3});
    // chmod is not subject to the umask, so the old file has exactly this mode in every
    // environment. A newly created temporary file would not have it by itself; the save must carry
    // it over.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    replacefileatomically(path, std::vector<uint8_t>{4, 5});
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A write that stores part of the content and then fails as a full disk would.
TEST(ReplaceFileAtomically, AnInterruptedWriteLeavesTheOldFileByteIdentical) {
    TempDir temp;
    std::string path = temp.path("playersnames.grf");
    std::vector<uint8_t> old = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    writebytes(path, old);
    // Much larger than the 4096 bytes one call below accepts, so the content cannot be finished by
    // the first write.
    std::vector<uint8_t> fresh(100000, 0x5A);

    size_t written = 0;
    // The first call stores 4096 bytes; the second finds `written` at 4096 and fails. errno must
    // be set before returning -1, since the message takes its reason from there.
    WriteCall failing = [&](int fd, const void* data, size_t count) -> ssize_t {
        if (written >= 4096) {
            errno = ENOSPC;
            return -1;
        }
        ssize_t wrote = ::write(fd, data, std::min<size_t>(count, 4096));
        if (wrote > 0) written += size_t(wrote);
        return wrote;
    };
    std::string message = errorof<FileError>([&] { replacefileatomically(path, fresh, failing); });
    EXPECT_EQ(message, "cannot write " + path + ": No space left on device");
    EXPECT_EQ(written, 4096u) << "the failure must come after part of the content was written";
    // The part already written went to the temporary file, so the target must still hold its nine
    // old bytes.
    EXPECT_EQ(readbytes(path), old);
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"playersnames.grf"});
}

TEST(ReplaceFileAtomically, ShortWritesAreContinuedUntilEverythingIsWritten) {
    TempDir temp;
    std::string path = temp.path("x");
    std::vector<uint8_t> fresh(10000);
    // The values repeat every 256 bytes and the writes below take 333, so a piece continued from
    // the wrong offset would give different bytes.
    for (size_t i = 0; i < fresh.size(); ++i)
        fresh[i] = uint8_t(i * 7);
    // Accepts at most 333 bytes a call, so 10000 bytes take 31 calls: thirty full ones make 9990,
    // and the last stores 10. Each call must go on where the one before stopped.
    WriteCall trickle = [](int fd, const void* data, size_t count) {
        return ::write(fd, data, std::min<size_t>(count, 333));
    };
    replacefileatomically(path, fresh, trickle);
    EXPECT_EQ(readbytes(path), fresh);
}

TEST(ReplaceFileAtomically, FailuresNameTheFileAndLeaveNothingBehind) {
    TempDir temp;
    // The directory does not exist: no temporary file can be made.
    std::string missing = temp.path("nodir/Quillnest.cfg");
    EXPECT_EQ(errorof<FileError>([&] { replacefileatomically(missing, std::string_view("x")); }),
              "cannot create a temporary file for " + missing + ": No such file or directory");

    // A directory stands where the file should go: the rename fails, the directory stays.
    std::string occupied = temp.path("Quillnest.lev");
    std::filesystem::create_directory(occupied);
    std::string message =
        errorof<FileError>([&] { replacefileatomically(occupied, std::string_view("x")); });
    // Only the start of the message is compared; rfind with position 0 matches nowhere else. The
    // reason after the colon is the system's and is left open.
    EXPECT_EQ(message.rfind("cannot replace " + occupied + ": ", 0), 0u) << message;
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"Quillnest.lev"});
}

TEST(ReplaceFileAtomically, ALeftoverTemporaryFileIsReplacedAndGone) {
    TempDir temp;
    std::string path = temp.path("playersnames.grf");
    writebytes(path, {1, 2, 3});
    // What a save killed between creating its temporary file and the rename leaves behind.
    writebytes(temp.path(".playersnames.grf.tmp"), {7, 7});
    // The temporary name is fixed, so a save that insisted on creating it anew would fail on the
    // leftover every time.
    replacefileatomically(path, std::vector<uint8_t>{4, 5});
    EXPECT_EQ(readbytes(path), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"playersnames.grf"});

    // A link standing at the temporary name is removed, not followed.
    writebytes(temp.path("other"), {9});
    // Writing through this link would overwrite "other", and renaming it would turn the target
    // into a link. The bytes of both files are checked below for that reason.
    std::filesystem::create_symlink("other", temp.path(".playersnames.grf.tmp"));
    replacefileatomically(path, std::vector<uint8_t>{6});
    EXPECT_EQ(readbytes(temp.path("other")), (std::vector<uint8_t>{9}));
    EXPECT_EQ(readbytes(path), (std::vector<uint8_t>{6}));
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"other", "playersnames.grf"}));
}

TEST(ReplaceFileAtomically, TwoSavesOfOneFileAtOnceBothSucceedAndTheLaterWins) {
    TempDir temp;
    const std::string path = temp.path("Quillnest.cfg");
    writebytes(path, {1});
    // The two promises fix the order: the first reports that the first save has reached its write,
    // the second holds it there until the test lets it go.
    std::promise<void> firstwriting;
    std::promise<void> letfirstfinish;
    auto finish = letfirstfinish.get_future().share();
    const WriteCall held = [&](int fd, const void* data, size_t count) {
        // A promise can be set once only, so this relies on the two bytes being written in a
        // single call.
        firstwriting.set_value();
        finish.wait();
        return ::write(fd, data, count);
    };
    auto first = std::async(std::launch::async, [&] {
        replacefileatomically(path, std::vector<uint8_t>{2, 2}, held);
    });
    // The second save starts only when the first is already inside its write, which makes it
    // certain which one is the later.
    firstwriting.get_future().wait();
    std::atomic<bool> seconddone = false;
    auto second = std::async(std::launch::async, [&] {
        replacefileatomically(path, std::vector<uint8_t>{3, 3, 3});
        seconddone = true;
    });
    // The second save must wait its turn instead of taking the first one's temporary file.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // This must not be an ASSERT: returning here would wait in the destructors of the async
    // futures while the first save still waits for its promise, and the test would hang. On a slow
    // machine the pause may miss a fault, but it cannot cause a false failure.
    EXPECT_FALSE(seconddone);
    letfirstfinish.set_value();
    // get() passes on an exception thrown in the thread, so a failed save shows up here.
    EXPECT_NO_THROW(first.get());
    EXPECT_NO_THROW(second.get());
    EXPECT_EQ(readbytes(path), (std::vector<uint8_t>{3, 3, 3}));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"Quillnest.cfg"});
}

TEST(ReplaceFileAtomically, ASymbolicLinkStaysAndItsTargetChanges) {
    TempDir temp;
    std::filesystem::create_directory(temp.path("real"));
    writebytes(temp.path("real/Quillnest.cfg"), {1});
    // The order matters: "chain.cfg" points to "relative.cfg", which the first round creates, so
    // the save has to follow two links. A relative target counts from the directory of its link.
    const struct {
        const char* link;
        std::string target;
    } cases[] = {
        {"relative.cfg", "real/Quillnest.cfg"},
        {"absolute.cfg", temp.path("real/Quillnest.cfg")},
        {"chain.cfg", "relative.cfg"},
    };
    // Raised before each save, giving 11, 12 and 13, so that no round can pass on the bytes of the
    // one before.
    uint8_t content = 10;
    for (const auto& c : cases) {
        std::filesystem::create_symlink(c.target, temp.path(c.link));
        replacefileatomically(temp.path(c.link), std::vector<uint8_t>{++content});
        EXPECT_TRUE(std::filesystem::is_symlink(temp.path(c.link))) << c.link;
        EXPECT_EQ(readbytes(temp.path("real/Quillnest.cfg")), std::vector<uint8_t>{content});
    }
    // A dangling link gets its target made.
    std::filesystem::create_symlink("real/new.cfg", temp.path("dangling.cfg"));
    // The directory "real" exists and only the file is missing, so the save can create the target
    // where the link points.
    replacefileatomically(temp.path("dangling.cfg"), std::vector<uint8_t>{42});
    EXPECT_TRUE(std::filesystem::is_symlink(temp.path("dangling.cfg")));
    EXPECT_EQ(readbytes(temp.path("real/new.cfg")), std::vector<uint8_t>{42});
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"absolute.cfg", "chain.cfg", "dangling.cfg",
                                                        "real", "relative.cfg"}));
}

TEST(ReplaceFileAtomically, AFifoIsNeverReplaced) {
    TempDir temp;
    std::string path = temp.path("playersnames.grf");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // A rename would replace a FIFO without complaint, so the kind of the target has to be checked
    // before that step.
    EXPECT_EQ(errorof<FileError>([&] { replacefileatomically(path, std::string_view("x")); }),
              "cannot replace " + path + ": it is not a regular file");
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"playersnames.grf"});
}

TEST(ReadWholeFile, ReadsEveryByteOrNamesTheFileThatCannotBeRead) {
    TempDir temp;
    std::string path = temp.path("data.bin");
    // The pattern repeats every 251 bytes, which does not divide into blocks of a power of two, so
    // a block read twice or left out would show.
    std::vector<uint8_t> bytes(70000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i % 251);
    writebytes(path, bytes);
    // The second argument is the largest size accepted, here 1048576 bytes, well above the 70000
    // of the file.
    EXPECT_EQ(readwholefile(path, 1 << 20), bytes);
    EXPECT_EQ(readwholefileifpresent(path, 1 << 20), bytes);

    std::string missing = temp.path("none.bin");
    EXPECT_EQ(errorof<FileError>([&] { readwholefile(missing, 1 << 20); }),
              "cannot open " + missing + ": No such file or directory");
    // Only absence gives an empty result here; the plain reader throws for the same path.
    EXPECT_FALSE(readwholefileifpresent(missing, 1 << 20).has_value());
    EXPECT_EQ(errorof<FileError>([&] { readwholefile(temp.dir(), 1 << 20); }),
              "cannot read " + temp.dir() + ": it is a directory");
}

TEST(ReadFilePart, ReadsUpToTheRequestedCountAndStopsAtTheEnd) {
    TempDir temp;
    std::string path = temp.path("data.bin");
    writebytes(path, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Asks for 4 bytes from offset 3, which gives 3, 4, 5 and 6. The size reported is that of the
    // whole file, 10, not of the part.
    FilePart middle = readfilepart(path, 3, 4, 100);
    EXPECT_EQ(middle.bytes, (std::vector<uint8_t>{3, 4, 5, 6}));
    EXPECT_EQ(middle.filesize, 10u);
    // From offset 8 only two bytes are left, so the 100 requested are cut to 2. An offset at the
    // end or far past it gives an empty part and no error.
    EXPECT_EQ(readfilepart(path, 8, 100, 100).bytes, (std::vector<uint8_t>{8, 9}));
    EXPECT_TRUE(readfilepart(path, 10, 4, 100).bytes.empty());
    EXPECT_TRUE(readfilepart(path, 1u << 31, 4, 100).bytes.empty());
}

// Updates of one file from several threads (each with its own lock, as separate programs have)
// take turns: every one reads what the one before wrote, so none is lost.
TEST(UpdateFileAtomically, ConcurrentUpdatesNeverLoseOne) {
    TempDir temp;
    const std::string path = temp.path("count");
    // A file that does not exist yet counts as 0, so the first update creates it with "1". The
    // value must be read under the same lock as the write; otherwise two threads could both turn 5
    // into 6.
    const FileChange increment = [](const std::optional<std::vector<uint8_t>>& now) {
        const int value = now ? std::stoi(std::string(now->begin(), now->end())) : 0;
        const std::string next = std::to_string(value + 1);
        return std::vector<uint8_t>(next.begin(), next.end());
    };
    constexpr int kThreads = 4, kEach = 20;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int k = 0; k < kEach; ++k)
                updatefileatomically(path, 100, increment);
        });
    for (std::thread& t : threads)
        t.join();
    // Four threads with 20 updates each must end at "80"; every lost update would leave the number
    // lower.
    EXPECT_EQ(readbytes(path), asbytes(std::to_string(kThreads * kEach)));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"count"});
}

// A change that throws leaves the file as it was; one that cannot be read is not changed.
TEST(UpdateFileAtomically, AFailedChangeOrReadLeavesTheFile) {
    TempDir temp;
    const std::string path = temp.path("a");
    writebytes(path, {1, 2, 3});
    // The exception of the change must arrive with its own type, not wrapped in a FileError.
    EXPECT_THROW(
        updatefileatomically(path, 100,
                             [](const auto&) -> std::vector<uint8_t> { throw FormatError("no"); }),
        FormatError);
    // The file has 3 bytes and the limit is 2, so reading fails. This change would empty the file,
    // so the old bytes found below show that its result was not written.
    EXPECT_THROW(updatefileatomically(path, 2, [](const auto&) { return std::vector<uint8_t>{}; }),
                 FileError)
        << "larger than the most it may be";
    EXPECT_EQ(readbytes(path), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"a"});
}

} // namespace
