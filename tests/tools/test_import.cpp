// quillnest-levels import: levels of a made-up SupaPlex levels file appended to a levels file,
// its refusals, and an imported level played by quillnest-sim.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runcommand.h"
#include "shared/levelsfile.h"
#include "shared/supaplexlevels.h"
#include "shared/supaplexsample.h"

namespace fs = std::filesystem;

namespace {

// The file's bytes; nothing when it is missing or not a regular file.
std::optional<std::string> readfile(const fs::path& path) {
    // A missing file gives an empty optional and an empty file gives an empty string, so comparing
    // two results also notices a file that was created or deleted in between. A directory counts
    // as nothing too.
    if (!fs::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scratch folder and the programs of the output folder.
class Import : public testing::Test {
  protected:
    // The process number and the test's name keep the folders of tests running at the same time
    // apart.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quillnest-import-" + std::to_string(getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        outdir = outputfolder();
    }
    // GoogleTest calls this even after a failed ASSERT has left the test body early, so the folder
    // is removed then as well.
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        // The stream is a temporary that closes when the statement ends, so the bytes are on disk
        // before a program is started on the path.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path(name);
    }
    // A levels file of `count` small levels.
    std::string levelsfile(const std::string& name, int count) const {
        auto file = std::make_unique<LevelsFile>();
        file->header.author = "Someone";
        file->levels.resize(size_t(count));
        for (LevelRecord& level : file->levels) {
            level.graphicsfile = "kitchen.dxg";
            level.levelname = "Mine";
            level.startx = level.starty = 60;
            level.width = level.height = 6;
        }
        // The header's count is a field of its own and does not follow the vector, so it is set to
        // the same number by hand.
        file->header.levelcount = count;
        writelevelsfile(path(name), *file);
        return path(name);
    }

    // Runs a program of the output folder; returns its exit status, its output in `out` and
    // its errors in `err`.
    int run(const std::string& program, const std::string& args, std::string& out,
            std::string& err) const {
        // The arguments pass through a shell, so a caller may put a redirection of its own in
        // them, as the print call below does. Errors go to a file to keep them out of `out`.
        const std::string errors = path("stderr.txt");
        const int status = runcommand((outdir / program).string() + " " + args + " 2>" + errors, out);
        err = readfile(errors).value_or("");
        // Removed once it has been read, because the refusal test lists the folder afterwards and
        // expects only its own files there.
        fs::remove(errors);
        return status;
    }
    int levels(const std::string& args, std::string& out, std::string& err) const {
        return run("quillnest-levels", args, out, err);
    }

    fs::path dir, outdir;
};

TEST_F(Import, AppendsTheNamedLevelsOrAllInOrder) {
    SupaplexSample sample;
    // Nothing but spaces and dashes, so the imported level must be called "Untitled".
    sample.settitle(3, "   ---   ");
    sample.settile(3, 1, 1, 4);
    sample.settile(3, 1, 2, 26);
    sample.settile(3, 1, 3, 27);
    // Row 22, column 58 is the last cell inside the ring, and tile 12 belongs on layer 102, which
    // shows that the whole grid came through.
    sample.settile(3, 22, 58, 12);
    const std::string source = write("Levels.dat", sample.bytes);
    const std::string target = path("new.lev");

    std::string out, err;
    // Level 3 is named twice, around level 1: the order given is kept and the repeat is appended
    // again, so the new file gets three levels and not two.
    ASSERT_EQ(levels("import " + source + " " + target + " 3 1 3", out, err), 0) << err;
    EXPECT_EQ(out, "appended 3 levels of Levels.dat (3, 1, 3) to new.lev, which now holds 3 "
                   "levels\n");
    EXPECT_EQ(err, "");
    auto file = std::make_unique<LevelsFile>(readlevelsfile(target, 200));
    // The target did not exist, so the import created it, and a created file has no author. An
    // existing file keeps its own, as the second half shows.
    EXPECT_EQ(file->header.author, "");
    ASSERT_EQ(file->levels.size(), 3u);
    const char* names[] = {"Untitled", "LEVEL 001", "Untitled"};
    for (size_t k = 0; k < 3; ++k) {
        const LevelRecord& level = file->levels[k];
        EXPECT_EQ(level.levelname, names[k]);
        EXPECT_EQ(level.graphicsfile, "computer.dxg");
        EXPECT_EQ(level.width, 58);
        EXPECT_EQ(level.height, 22);
        EXPECT_EQ(level.startx, 100);
        EXPECT_EQ(level.starty, 100);
    }
    // Named after its number in the source; in the target it is the first level.
    const LevelRecord& third = file->levels[0];
    EXPECT_EQ(third.cells[1][1].code, 12);
    EXPECT_EQ(third.cells[1][2].code, 29);
    EXPECT_EQ(third.cells[1][2].patternbase, 0);
    EXPECT_EQ(third.cells[1][3].code, 29);
    EXPECT_EQ(third.cells[1][3].patternbase, 1);
    EXPECT_EQ(third.cells[22][58].layer, 102);
    // Level 1 was left as the sample makes it, with circuit in this cell, so a mix-up with level
    // 3's edited tiles would show.
    EXPECT_EQ(file->levels[1].cells[1][1].code, 16);

    // Without numbers, all of them, after what the file holds; its author stays.
    const std::string mine = levelsfile("mine.lev", 89);
    ASSERT_EQ(levels("import " + source + " " + mine, out, err), 0) << err;
    EXPECT_EQ(out, "appended 111 levels of Levels.dat (1 to 111) to mine.lev, which now holds "
                   "200 levels\n");
    file = std::make_unique<LevelsFile>(readlevelsfile(mine, 200));
    EXPECT_EQ(file->header.author, "Someone");
    ASSERT_EQ(file->levels.size(), 200u);
    // Index 88 is the last of the 89 old levels. Source level n then lands at index 88 + n: level
    // 1 at 89, the untitled level 3 at 91 and level 111 at 199.
    EXPECT_EQ(file->levels[88].levelname, "Mine");
    EXPECT_EQ(file->levels[89].levelname, "LEVEL 001");
    EXPECT_EQ(file->levels[91].levelname, "Untitled");
    EXPECT_EQ(file->levels[199].levelname, "LEVEL 111");
}

TEST_F(Import, RefusesLeavingTheTargetAsItWas) {
    SupaplexSample sample;
    const std::string source = write("Levels.dat", sample.bytes);
    std::vector<uint8_t> shorter = sample.bytes;
    shorter.resize(kSupaplexFileBytes - 1);
    const std::string shortsource = write("short.dat", shorter);
    const std::string target = levelsfile("mine.lev", 1);
    // With 100 levels present, importing all 111 would make 211, and the case listing 1 to 101
    // would make 201, just one too many.
    const std::string full = levelsfile("full.lev", 100);
    std::string damagedbytes = *readfile(target);
    // Cutting the last byte leaves a target whose last record is incomplete, which has to be
    // noticed before anything is appended.
    damagedbytes.pop_back();
    std::ofstream(path("damaged.lev"), std::ios::binary) << damagedbytes;
    const std::string damaged = path("damaged.lev");
    const std::string missing = path("missing.lev");

    // The same source fault is tried with an existing and a missing target, since one must stay
    // unchanged and the other must not appear. In "5 112" a valid number precedes the bad one, so
    // level 5 must not be appended either. The last case passes no target at all; its `target`
    // only names a file that must not come into being.
    const struct {
        std::string args, target;
        std::string file; // named in the message with the problem
        const char* problem;
    } cases[] = {
        {shortsource + " " + target, target, "short.dat", "170495 bytes long"},
        {shortsource + " " + missing, missing, "short.dat", "170495 bytes long"},
        {path("none.dat") + " " + missing, missing, "none.dat", "cannot open"},
        {path("none.dat") + " " + target, target, "none.dat", "cannot open"},
        {source + " " + target + " 0", target, "Levels.dat", "no level 0"},
        {source + " " + target + " 5 112", target, "Levels.dat", "no level 112"},
        {source + " " + missing + " 111 -1", missing, "Levels.dat", "no level -1"},
        {source + " " + target + " x", target, "Levels.dat", "\"x\" is not a level number"},
        {source + " " + target + " 2x", target, "Levels.dat", "\"2x\" is not a level number"},
        {source + " " + full, full, "full.lev", "would make more than 200"},
        {source + " " + full +
             " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 "
             "24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 "
             "44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 "
             "64 65 66 67 68 69 70 71 72 73 74 75 76 77 78 79 80 81 82 83 "
             "84 85 86 87 88 89 90 91 92 93 94 95 96 97 98 99 100 101",
         full, "full.lev", "would make more than 200"},
        {source + " " + damaged + " 1", damaged, "damaged.lev", "ends past the end"},
        {source + " " + dir.string() + " 1", dir.string(), dir.string(), "it is a directory"},
        {source, missing, "import SOURCE TARGET.lev [N...]", "import needs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Taken before the command runs, to be compared with the state after it.
        const std::optional<std::string> before = readfile(c.target);
        std::string out, err;
        EXPECT_NE(levels("import " + c.args, out, err), 0);
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find(c.file), std::string::npos) << err;
        EXPECT_NE(err.find(c.problem), std::string::npos) << err;
        // For a missing target both sides are empty, so this also fails if the refused import
        // created the file.
        EXPECT_EQ(readfile(c.target), before);
        // A directory reads as nothing before and after, which the comparison above cannot tell
        // from a missing file, so its existence is checked on its own.
        EXPECT_EQ(fs::exists(c.target), before.has_value() || fs::is_directory(c.target));
    }
    // Nothing was left behind by an atomic write that did not happen.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory entries come in no fixed order. Sorting compares bytes, which puts the capital of
    // "Levels.dat" before the lower-case names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Levels.dat", "damaged.lev", "full.lev", "mine.lev",
                                               "short.dat"}));
}

// Two imports into one target at the same moment: the second reads what the first wrote, so
// both keep their levels, round after round.
TEST_F(Import, ConcurrentImportsBothKeepTheirLevels) {
    SupaplexSample sample;
    sample.settitle(1, "FIRST");
    sample.settitle(2, "SECOND");
    const std::string source = write("Levels.dat", sample.bytes);
    const std::string program = (outdir / "quillnest-levels").string();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Written anew each round, which takes the target back to a single level; otherwise the
        // counts of 2 and 3 below would hold in the first round only.
        const std::string target = levelsfile("both.lev", 1);
        const std::string one = program + " import " + source + " " + target;
        std::string out;
        // Both commands start in the background and the shell waits for both. A plain wait returns
        // 0 even when a job has failed, so this status says nothing about the imports; the output,
        // with errors merged in, and the file have to show it.
        ASSERT_EQ(runcommand("(" + one + " 1 & " + one + " 2 & wait) 2>&1", out), 0);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
        // Either import may come first, but the first must report 2 levels and the second 3. Had
        // both read the one-level file, both would report 2 and one level would be lost.
        EXPECT_NE(out.find("now holds 2 levels"), std::string::npos) << out;
        EXPECT_NE(out.find("now holds 3 levels"), std::string::npos) << out;
        auto file = std::make_unique<LevelsFile>(readlevelsfile(target, 200));
        std::vector<std::string> names;
        for (const LevelRecord& level : file->levels)
            names.push_back(level.levelname);
        // The old level must still be first, so it is left out of the sort; the two new ones may
        // have arrived in either order.
        std::sort(names.begin() + 1, names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Mine", "FIRST", "SECOND"}));
    }
}

TEST_F(Import, AnImportedLevelPlaysInTheGame) {
    // Level 5: walls round circuit; the start cell, an infotron and the cell below the exit in a
    // row, with a port and a two-cell chip further on.
    SupaplexSample sample;
    // In row 2 the start is column 2, the infotron column 3 and the free cell column 4, with the
    // exit, tile 7, directly above it in row 1.
    sample.settile(5, 2, 2, 0);
    sample.settile(5, 2, 3, 4);
    sample.settile(5, 2, 4, 0);
    sample.settile(5, 1, 4, 7);
    // These lie away from the player's path. They are there so that the level holds a port and a
    // chip when it is printed as a map and loaded again.
    sample.settile(5, 10, 20, 9);
    sample.settile(5, 10, 21, 26);
    sample.settile(5, 10, 22, 27);
    const std::string source = write("Levels.dat", sample.bytes);
    const std::string target = path("Imported.lev");
    std::string out, err;
    ASSERT_EQ(levels("import " + source + " " + target + " 5", out, err), 0) << err;

    // The shell sends the printed map to a file, which the simulator is given further down.
    ASSERT_EQ(levels("print " + target + " 1 >" + path("map.txt"), out, err), 0) << err;
    EXPECT_EQ(err, "");
    const std::string map = readfile(path("map.txt")).value_or("");
    EXPECT_NE(map.find("name: LEVEL 005\n"), std::string::npos) << map;
    // Map lines begin at column 1, without the ring, so the exit of column 4 is the fourth
    // character. In the next line the start, infotron and empty cell are characters 2 to 4.
    EXPECT_NE(map.find("\n:::E:"), std::string::npos) << map;
    EXPECT_NE(map.find("\n:@*.:"), std::string::npos) << map;

    // The two steps lead from column 2 over the infotron in column 3 to column 4, below the exit;
    // the wait then gives the game time to finish the level.
    std::ofstream(path("script.txt")) << "RR\nwait 600\n";
    // The same level is played from the printed map and from the levels file, and both must end
    // alike, so a loss in either form shows.
    for (const std::string& args : {"--map " + path("map.txt"), "--lev " + target + " --level 1"}) {
        SCOPED_TRACE(args);
        ASSERT_EQ(run("quillnest-sim", args + " --script " + path("script.txt"), out, err), 0)
            << err;
        EXPECT_NE(out.find("\"infotronsgot\":1,"), std::string::npos) << out;
        // The translation stores 0 as the needed number, yet the game is expected to ask for 1,
        // which is how many infotrons this level has.
        EXPECT_NE(out.find("\"infotronsneeded\":1,"), std::string::npos) << out;
        EXPECT_NE(out.find("\"levelresult\":1,"), std::string::npos) << out;
        EXPECT_NE(out.find("\"exitreached\":true"), std::string::npos) << out;
    }
}

} // namespace
