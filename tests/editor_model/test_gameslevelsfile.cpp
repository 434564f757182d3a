// The check of the game's levels file dialog: which typed names are stored, and which messages
// the refused ones show.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/model/gameslevelsfile.h"
#include "shared/testfiles.h"

namespace fs = std::filesystem;

namespace {

using Messages = std::vector<std::pair<std::string, int>>;

// Each expected message is a pair of text and help context number. The tests compare whole vectors
// of such pairs, so the order and count of the messages matter as well as their texts: a path
// outside the directory must give kOutside first and kMissing second.
const std::pair<std::string, int> kOutside{kOutsideDirectoryMessage, 9};
const std::pair<std::string, int> kMissing{kMissingFileMessage, 0};
const std::pair<std::string, int> kUnstorable{kUnstorableNameMessage, 9};

// A row with stored set to nullopt expects the name to be refused. An accepted row has an empty
// message list.
struct Case {
    const char* what;
    std::string text;       // "@" stands for the temporary root
    const char* currentdir; // below the root
    std::optional<std::string> stored;
    Messages messages;
};

// root/game is the program directory; root/GAME differs from it only in letter case.
class GamesLevelsFile : public ::testing::Test {
  protected:
    // The order matters: create_directory makes one level only, so "game" has to exist before
    // "game/levels.lev", and the files need their directories. Where letter case is ignored,
    // "GAME" already exists as "game", which create_directory takes without an error.
    void SetUp() override {
        // levels.lev is a directory with the name of a levels file, so the rows that ask for it
        // fail unless the check looks at the kind of entry and not just at its existence.
        for (const char* dir : {"game", "game/levels.lev", "elsewhere", "GAME"})
            fs::create_directory(root.path(dir));
        // mine.lev exists in three directories, so a check that compared only the last part of a
        // path would wrongly accept the copies in elsewhere and GAME. a;b.lev really exists, so
        // its refusal comes from the character and not from a missing file.
        for (const char* file : {"game/mine.lev", "game/a;b.lev", "elsewhere/other.lev",
                                 "elsewhere/mine.lev", "GAME/mine.lev"})
            writebytes(root.path(file), {1, 2, 3});
        fs::create_directory_symlink(root.path("game"), root.path("link"));
    }

    // Puts the temporary root in place of "@", since its path is known only at run time. Bare and
    // relative names have no "@" and come back unchanged.
    std::string expand(const std::string& text) const {
        std::string out = text;
        for (size_t at = out.find('@'); at != std::string::npos; at = out.find('@', at + 1))
            out.replace(at, 1, root.dir());
        return out;
    }

    TempDir root;
};

TEST_F(GamesLevelsFile, StoresOnlyTheBareNameOfARegularFileInTheProgramDirectory) {
    // Accepted rows store the spelling found on disk, so "MINE.LEV" becomes "mine.lev". A full
    // path to a file outside gives both messages, but a relative path outside gives only kMissing.
    // A name with a forbidden character gives kUnstorable alone, even where the file exists.
    const Case cases[] = {
        {"bare name", "mine.lev", "", "mine.lev", {}},
        {"bare name in another case, found as the game finds it", "MINE.LEV", "", "mine.lev", {}},
        {"full path inside", "@/game/mine.lev", "", "mine.lev", {}},
        {"path through ..", "@/elsewhere/../game/mine.lev", "", "mine.lev", {}},
        {"path through a link to the directory", "@/link/mine.lev", "", "mine.lev", {}},
        {"relative to the current directory", "game/mine.lev", "", "mine.lev", {}},
        {"relative, upwards", "../game/mine.lev", "elsewhere", "mine.lev", {}},
        {"outside", "@/elsewhere/other.lev", "", std::nullopt, {kOutside, kMissing}},
        {"outside, same name as a file inside",
         "@/elsewhere/mine.lev",
         "",
         std::nullopt,
         {kOutside, kMissing}},
        {"relative path outside", "other.lev", "elsewhere", std::nullopt, {kMissing}},
        {"directory in another letter case (canonical paths compared exactly)",
         "@/GAME/mine.lev",
         "",
         std::nullopt,
         {kOutside, kMissing}},
        {"a directory, full path", "@/game/levels.lev", "", std::nullopt, {kMissing}},
        {"a directory, bare name", "levels.lev", "", std::nullopt, {kMissing}},
        {"the program directory itself", "@/game/", "", std::nullopt, {kMissing}},
        {"\";\" in a bare name", "a;b.lev", "", std::nullopt, {kUnstorable}},
        {"\";\" in a full path", "@/game/a;b.lev", "", std::nullopt, {kUnstorable}},
        {"line break", "mine.lev\n", "", std::nullopt, {kUnstorable}},
        {"carriage return", "mine\r.lev", "", std::nullopt, {kUnstorable}},
        {"missing bare name", "nothere.lev", "", std::nullopt, {kMissing}},
        {"empty", "", "", std::nullopt, {kMissing}},
    };
    // The row for GAME needs two separate directories. If both names lead to one directory, that
    // path is inside and would be accepted, so the whole test is skipped before the loop.
    if (fs::equivalent(root.path("game"), root.path("GAME")))
        GTEST_SKIP() << "the temporary directory ignores letter case";
    const std::string exedir = root.path("game") + "/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The current directory goes in as an argument, so the process's own working directory is
        // not changed and the rows do not affect each other. An empty currentdir resolves relative
        // names from the root.
        const LevelsFileChoice got =
            checkgameslevelsfile(expand(c.text), exedir, root.path(c.currentdir));
        // Comparing optionals keeps a refused name (nullopt) apart from a stored empty string.
        EXPECT_EQ(got.value, c.stored);
        Messages shown;
        for (const LevelsFileMessage& m : got.messages)
            shown.emplace_back(m.text, m.helpcontext);
        EXPECT_EQ(shown, c.messages);
    }
}

// Installed, root/game holds the shipped files and root/elsewhere is the user's folder: a path
// must lead into the user's folder, a bare name is found in either, the user's first.
TEST_F(GamesLevelsFile, InstalledTheUsersFolderStandsForTheProgramDirectory) {
    // The capital S exists only on disk, so the row that types "shipped.lev" shows that the stored
    // spelling comes from the file.
    writebytes(root.path("game/Shipped.lev"), {1});
    // The roles are reversed from the test above: elsewhere now counts as inside, and a full path
    // into game is refused with both messages although the file is there.
    const Case cases[] = {
        {"a file of the user's folder", "@/elsewhere/other.lev", "", "other.lev", {}},
        {"a shipped file by path", "@/game/Shipped.lev", "", std::nullopt, {kOutside, kMissing}},
        {"a shipped file by its bare name", "shipped.lev", "", "Shipped.lev", {}},
        {"relative into the user's folder", "other.lev", "elsewhere", "other.lev", {}},
    };
    // The shipped directory comes first and the user's folder second. Swapping them would reverse
    // the results of the two full-path rows.
    const DataDirs dirs{root.path("game") + "/", root.path("elsewhere") + "/"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelsFileChoice got =
            checkgameslevelsfile(expand(c.text), dirs, root.path(c.currentdir));
        EXPECT_EQ(got.value, c.stored);
        Messages shown;
        for (const LevelsFileMessage& m : got.messages)
            shown.emplace_back(m.text, m.helpcontext);
        EXPECT_EQ(shown, c.messages);
    }
}

} // namespace
