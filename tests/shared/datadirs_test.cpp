// Portable and installed layouts: which folders are searched, in which order, and where files go.
#include "shared/datadirs.h"

#include "testfiles.h"

namespace {

// A prefix with an installed tree, a portable folder and a home, all under one temporary folder.
class DataDirsTest : public ::testing::Test {
  protected:
    // The parent folders are made first, so a case can name a file in a tree that does not exist
    // yet.
    void put(const std::string& relative, std::string_view text) {
        const std::filesystem::path path = temp.path(relative);
        std::filesystem::create_directories(path.parent_path());
        writebytes(path.string(), asbytes(text));
    }
    // The folders in DataDirs end in a separator, so a file name can be appended directly; paths
    // given to or compared with them need it too.
    std::string dir(const std::string& relative) const { return temp.path(relative) + "/"; }

    // GoogleTest builds a new fixture for each test, so each one has a temporary folder of its
    // own.
    TempDir temp;
};

// quillnest.dxg beside the executable decides first and makes the layout portable. Otherwise
// share/quillnest next to the executable's folder makes it installed, as usr/bin leads to
// usr/share/quillnest. If neither holds, the executable's own folder serves for both purposes.
TEST_F(DataDirsTest, ChoosesTheLayoutAndSearchesTheUsersFolderFirst) {
    struct Case {
        const char* what;
        std::vector<std::string> files; // relative to the temporary folder
        const char* exedir;
        const char* xdg;     // $XDG_DATA_HOME, relative to the temporary folder; "" for none
        const char* lookup;  // the name asked for
        const char* found;   // the file found, relative; "" for none
        const char* gamedir; // relative, with its separator
        const char* userdir; // relative, with its separator
    };
    // In portable cases the game's and the user's folder are the same, even with XDG_DATA_HOME
    // set. In installed ones the user's folder is searched to the end before the shipped one, so
    // its match in another letter case still wins. In the last case "../quillnest/x.lev" would
    // reach an existing file from the user's folder, so finding nothing shows that the path itself
    // is refused.
    const Case cases[] = {
        {"portable: the marker beside the executable",
         {"out/quillnest.dxg", "out/Quillnest.cfg", "share/quillnest/Quillnest.cfg"},
         "out",
         "",
         "quillnest.cfg",
         "out/Quillnest.cfg",
         "out/",
         "out/"},
        {"portable also beside an installed tree",
         {"usr/bin/quillnest.dxg", "usr/bin/forest.dxg", "usr/share/quillnest/forest.dxg"},
         "usr/bin",
         "xdg",
         "forest.dxg",
         "usr/bin/forest.dxg",
         "usr/bin/",
         "usr/bin/"},
        {"installed, no user files",
         {"usr/share/quillnest/quillnest.dxg", "usr/share/quillnest/Quillnest.cfg"},
         "usr/bin",
         "xdg",
         "Quillnest.cfg",
         "usr/share/quillnest/Quillnest.cfg",
         "usr/share/quillnest/",
         "xdg/quillnest/"},
        {"installed, a file only the user has",
         {"usr/share/quillnest/quillnest.dxg", "xdg/quillnest/mine.lev"},
         "usr/bin",
         "xdg",
         "MINE.lev",
         "xdg/quillnest/mine.lev",
         "usr/share/quillnest/",
         "xdg/quillnest/"},
        {"a user file shadows the shipped one",
         {"usr/share/quillnest/quillnest.dxg", "usr/share/quillnest/forest.dxg",
          "xdg/quillnest/forest.dxg"},
         "usr/bin",
         "xdg",
         "forest.dxg",
         "xdg/quillnest/forest.dxg",
         "usr/share/quillnest/",
         "xdg/quillnest/"},
        {"a user file in another letter case still shadows",
         {"usr/share/quillnest/quillnest.dxg", "usr/share/quillnest/Quillnest.cfg",
          "xdg/quillnest/quillnest.CFG"},
         "usr/bin",
         "xdg",
         "QUILLNEST.cfg",
         "xdg/quillnest/quillnest.CFG",
         "usr/share/quillnest/",
         "xdg/quillnest/"},
        {"no XDG_DATA_HOME: the home's .local/share",
         {"usr/share/quillnest/quillnest.dxg", "home/.local/share/quillnest/Quillnest.lev"},
         "usr/bin",
         "",
         "quillnest.lev",
         "home/.local/share/quillnest/Quillnest.lev",
         "usr/share/quillnest/",
         "home/.local/share/quillnest/"},
        {"neither layout: the executable's folder, where the start-up reports what is missing",
         {"lonely/readme.txt"},
         "lonely",
         "xdg",
         "quillnest.dxg",
         "",
         "lonely/",
         "lonely/"},
        {"a path is never looked up",
         {"usr/share/quillnest/quillnest.dxg", "xdg/quillnest/x.lev"},
         "usr/bin",
         "xdg",
         "../quillnest/x.lev",
         "",
         "usr/share/quillnest/",
         "xdg/quillnest/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files left from the previous case could decide the layout of this one. This removes the
        // temporary folder itself too, so it has to be made again.
        std::filesystem::remove_all(temp.dir());
        std::filesystem::create_directories(temp.dir());
        // Installed cases put no file beside the executable, so its folder has to be made
        // separately.
        std::filesystem::create_directories(temp.path(c.exedir));
        for (const std::string& file : c.files)
            put(file, file);

        // An empty string stands for an unset variable and must stay empty; joined with the
        // temporary folder it would become a path.
        const std::string xdg = *c.xdg ? temp.path(c.xdg) : "";
        const DataDirs dirs = decidedatadirs(dir(c.exedir), xdg, temp.path("home"));
        EXPECT_EQ(dirs.gamedir, temp.path(c.gamedir));
        EXPECT_EQ(dirs.userdir, temp.path(c.userdir));
        const auto found = lookupdatafile(dirs, c.lookup);
        if (*c.found)
            EXPECT_EQ(found, temp.path(c.found));
        else
            EXPECT_EQ(found, std::nullopt);
    }
}

TEST_F(DataDirsTest, ARelativeXdgDataHomeIsIgnoredAndNoHomeMeansNoUsersFolder) {
    put("usr/share/quillnest/quillnest.dxg", "x");
    std::filesystem::create_directories(temp.path("usr/bin"));
    // A relative value would make the user's folder depend on the current directory, so it counts
    // as unset and the home is used.
    const DataDirs dirs = decidedatadirs(dir("usr/bin"), "relative/data", temp.path("home"));
    EXPECT_EQ(dirs.userdir, temp.path("home/.local/share/quillnest/"));

    // With no home either there is no folder for the user's files, and nothing is written.
    const DataDirs homeless = decidedatadirs(dir("usr/bin"), "relative/data", "");
    EXPECT_EQ(homeless.gamedir, dir("usr/share/quillnest"));
    EXPECT_EQ(homeless.userdir, "");
    // The returned text describes the problem, and an empty one means success; without a user's
    // folder there must be a problem to report.
    EXPECT_NE(prepareuserdir(homeless), "");
    EXPECT_EQ(temp.entries(), std::vector<std::string>{"usr"});
}

TEST_F(DataDirsTest, UserFilesAreWrittenOverTheirOwnSpelling) {
    put("user/PlayersNames.GRF", "x");
    // Writing over the existing spelling avoids two files that differ only in letter case, of
    // which a later lookup could pick the old one. With no such file, as in the next check, the
    // name is used as given.
    EXPECT_EQ(userfilepath(dir("user"), "playersnames.grf"), temp.path("user/PlayersNames.GRF"));
    EXPECT_EQ(userfilepath(dir("user"), "quillnest001.png"), temp.path("user/quillnest001.png"));
}

TEST_F(DataDirsTest, TheFirstRunMakesTheFolderAndCopiesTheShippedConfiguration) {
    put("share/quillnest/Quillnest.cfg", "shipped");
    // The first folder is the game's, the second the user's. Not even "data" exists yet, so its
    // parent has to be made as well.
    const DataDirs dirs{dir("share/quillnest"), dir("data/quillnest")};

    EXPECT_EQ(prepareuserdir(dirs), "");
    EXPECT_EQ(readbytes(temp.path("data/quillnest/Quillnest.cfg")), asbytes("shipped"));

    // Later runs keep the player's own configuration, whatever its spelling.
    std::filesystem::remove(temp.path("data/quillnest/Quillnest.cfg"));
    // The player's file is now spelled differently from the shipped one. A check for the exact
    // name would miss it and put a second configuration beside it.
    put("data/quillnest/QUILLNEST.CFG", "mine");
    EXPECT_EQ(prepareuserdir(dirs), "");
    EXPECT_EQ(readbytes(temp.path("data/quillnest/QUILLNEST.CFG")), asbytes("mine"));
    EXPECT_FALSE(std::filesystem::exists(temp.path("data/quillnest/Quillnest.cfg")));
    EXPECT_EQ(readbytes(temp.path("share/quillnest/Quillnest.cfg")), asbytes("shipped"));
}

TEST_F(DataDirsTest, AFolderThatCannotBeMadeIsNamedAndNothingIsWrittenElsewhere) {
    put("share/quillnest/Quillnest.cfg", "shipped");
    // A plain file in place of the parent folder makes creation fail for any user, while missing
    // permissions would not stop root.
    put("blocked", "a file where the data folder should be");
    const DataDirs dirs{dir("share/quillnest"), dir("blocked/quillnest")};

    const std::string problem = prepareuserdir(dirs);
    EXPECT_NE(problem.find(dir("blocked/quillnest")), std::string::npos) << problem;
    EXPECT_EQ(temp.entries(), (std::vector<std::string>{"blocked", "share"}));
    // A default-constructed iterator marks the end, so the distance is the number of entries. It
    // must stay 1: the shipped folder is no fallback for the user's files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path("share/quillnest")),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(DataDirsTest, PortableModeTouchesNothing) {
    put("out/quillnest.dxg", "x");
    put("out/Quillnest.cfg", "shipped");
    // The two folders are one here, so there is nothing to create or copy, and that counts as
    // success.
    EXPECT_EQ(prepareuserdir(portabledirs(temp.path("out"))), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path("out")),
                            std::filesystem::directory_iterator()),
              2);
}

} // namespace
