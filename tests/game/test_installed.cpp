// The game installed: shipped files read-only, the player's files in a folder of their own.
#include "test_shell_fixture.h"

#include <functional>
#include <sys/stat.h>

#include "shared/playernames.h"

using namespace testshell;

namespace {

// A shipped data folder and, beside it, a parent for the user's folder.
struct Installed {
    // mkdtemp fills in the X's in place, so the pattern has to be a writable array; the finished
    // name is copied into home before the array goes out of scope. Only home is created on disk.
    // The user's folder is just a path two levels further down, so a test starts without it unless
    // it makes the folder itself. The trailing slash lets tests append file names directly.
    Installed() {
        char pattern[] = "/tmp/quillnest-home-XXXXXX";
        home = mkdtemp(pattern);
        user = home + "/data/quillnest/";
    }
    // Takes the error_code form of remove_all, so a failed removal cannot throw out of the
    // destructor.
    ~Installed() {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    // A headless game reading shipped and writing to the user's folder.
    std::unique_ptr<Harness> harness() {
        // The user's folder is set before the caller runs start(). Each call builds a new game
        // over the same two folders, so a second call stands for a later run that finds what the
        // first one left.
        auto h = std::make_unique<Harness>(shipped.path());
        h->game().userdir = user;
        return h;
    }

    GameDir shipped;
    std::string home;
    std::string user;
};

TEST(InstalledGame, TheFirstRunCopiesTheConfigurationAndWritesOnlyIntoTheUsersFolder) {
    Installed in;
    // Taken before any game runs, so the comparison further down covers everything from start to
    // close.
    const auto shipped = in.shipped.snapshot();
    {
        // The inner block ends the first game before its files are examined.
        auto h = in.harness();
        ASSERT_TRUE(h->start());
        EXPECT_TRUE(h->boxes.empty());
        EXPECT_EQ(readfile(in.user + "Quillnest.cfg"), readfile(in.shipped.file("Quillnest.cfg")));
        // Player slots count from 1: with a playercount of 1 the only name sits at index 1.
        h->game().players.playercount = 1;
        h->game().players.playernames[1] = "Ula";
        // Typing this switches the tips off, which gives the configuration a change to save;
        // showtips is expected to be false in the file and again in the next run.
        h->type("+t");
        EXPECT_TRUE(FormClose(*h->app));
        EXPECT_TRUE(h->boxes.empty());
    }
    EXPECT_EQ(in.shipped.snapshot(), shipped);
    PlayerRecords players;
    ASSERT_TRUE(readplayernames(in.user + "playersnames.grf", players));
    EXPECT_EQ(players.playernames[1], "Ula");
    Configuration config;
    readconfiguration(in.user + "Quillnest.cfg", config);
    EXPECT_FALSE(config.showtips);

    // The next run reads the player's own files back.
    auto again = in.harness();
    ASSERT_TRUE(again->start());
    EXPECT_EQ(again->game().players.playernames[1], "Ula");
    EXPECT_FALSE(again->game().config.showtips);
}

// The editor chose another levels file while the game ran; the game changed the tips and added
// a player; another game added one too. Each file ends with every change.
TEST(InstalledGame, ClosingKeepsWhatTheEditorAndAnotherGameWroteMeanwhile) {
    Installed in;
    auto h = in.harness();
    ASSERT_TRUE(h->start());
    // The editor's copy has to be read after start(), because the first run is what puts the
    // configuration into the user's folder.
    Configuration editor;
    readconfiguration(in.user + "Quillnest.cfg", editor);
    editor.levelsfile = "Mine.lev";
    writeconfiguration(in.user + "Quillnest.cfg", editor);
    PlayerRecords other;
    other.setdefaults();
    other.playercount = 1;
    other.playernames[1] = "Otto";
    writeplayernames(in.user + "playersnames.grf", other, 300);

    // The running game puts Ula in slot 1, the slot Otto already holds in the file. Closing has to
    // append instead of overwrite: one player on disk plus one new one gives a count of 2, Otto
    // staying at 1 and Ula moving to 2.
    h->game().players.playercount = 1;
    h->game().players.playernames[1] = "Ula";
    h->type("+t");
    EXPECT_TRUE(FormClose(*h->app));
    Configuration config;
    readconfiguration(in.user + "Quillnest.cfg", config);
    EXPECT_EQ(config.levelsfile, "Mine.lev");
    EXPECT_FALSE(config.showtips);
    PlayerRecords players;
    ASSERT_TRUE(readplayernames(in.user + "playersnames.grf", players));
    ASSERT_EQ(players.playercount, 2);
    EXPECT_EQ(players.playernames[1], "Otto");
    EXPECT_EQ(players.playernames[2], "Ula");
}

TEST(InstalledGame, AUsersLevelsFileIsPlayedInsteadOfTheShippedOne) {
    Installed in;
    // copy_file does not create missing parent folders, so this comes first.
    fs::create_directories(in.user);
    in.shipped.writelevels(5);
    // The copy carries 5 levels and its name differs in case from the shipped one, so it is found
    // only if the lookup ignores case. The shipped file is then rewritten with 3 levels, so a
    // count of 5 can only come from the user's copy.
    fs::copy_file(in.shipped.file("Quillnest.lev"), in.user + "QUILLNEST.LEV");
    in.shipped.writelevels(3);
    auto h = in.harness();
    ASSERT_TRUE(h->start());
    EXPECT_EQ(h->game().play.levels.levelcount, 5);
}

TEST(InstalledGame, AnUnusableUsersFolderIsNamedAndTheGamePlaysWithoutSaving) {
    Installed in;
    // A plain file at /data means the folder below it cannot be created.
    writefile(in.home + "/data", "a file where the folder should be");
    const auto shipped = in.shipped.snapshot();
    {
        auto h = in.harness();
        ASSERT_TRUE(h->start());
        // An ASSERT, because the next lines index boxes[0].
        ASSERT_EQ(h->boxes.size(), 1u);
        EXPECT_NE(h->boxes[0].find(in.user), std::string::npos) << h->boxes[0];
        EXPECT_NE(h->boxes[0].find("cannot save your progress"), std::string::npos) << h->boxes[0];
        // Playing goes on from the shipped configuration.
        EXPECT_EQ(h->game().shell.screen, screen::Intro);
        h->frame(50);
        h->key(vk::F12); // a screenshot has nowhere to go either
        h->game().players.playercount = 1;
        h->game().players.playernames[1] = "Ula";
        // Closing reports false here, where nothing could be saved, and adds no second box to the
        // one shown at the start.
        EXPECT_FALSE(FormClose(*h->app));
        EXPECT_EQ(h->boxes.size(), 1u);
    }
    EXPECT_EQ(in.shipped.snapshot(), shipped);
    EXPECT_EQ(readfile(in.home + "/data"), "a file where the folder should be");
    // Counts the entries in home: only the blocking file may be there, so no folder or screenshot
    // was put beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(in.home), fs::directory_iterator()), 1);
}

TEST(InstalledGame, ADamagedUserConfigurationStopsNamingThatFileAndLeavesTheShippedOne) {
    Installed in;
    fs::create_directories(in.user);
    // Only the heading line, under a name with different case. The box must quote the name as it
    // is on disk.
    writefile(in.user + "quillnest.CFG", "- Quillnest configuration -\r\n");
    const auto shipped = in.shipped.snapshot();
    {
        auto h = in.harness();
        EXPECT_FALSE(h->start());
        ASSERT_EQ(h->boxes.size(), 1u);
        // rfind with position 0 matches only at the start of the text, so this checks what the
        // message begins with.
        EXPECT_EQ(h->boxes[0].rfind("quillnest.CFG: ", 0), 0u) << h->boxes[0];
        EXPECT_NE(h->boxes[0].find("files are in " + in.user), std::string::npos) << h->boxes[0];
    }
    EXPECT_EQ(in.shipped.snapshot(), shipped);
    EXPECT_EQ(readfile(in.user + "quillnest.CFG"), "- Quillnest configuration -\r\n");
    // No good copy may appear beside the damaged file under the usual spelling.
    EXPECT_FALSE(fs::exists(in.user + "Quillnest.cfg"));
}

// Something unusable where the player's files go: the box names the path and what is wrong
// with it, after the usual text where there is one, and nothing is written.
TEST(InstalledGame, UnusablePlacesAreNamedWithTheRealReason) {
    // Each case makes its obstacle, says whether start() succeeds and builds the full box text.
    // The text comes from a function because it contains the temporary folder's path, known only
    // once Installed exists.
    const struct {
        const char* what;
        std::function<void(const Installed&)> make;
        bool starts;
        std::function<std::string(const Installed&)> expected;
    } cases[] = {
        {"a folder as the configuration",
         [](const Installed& in) { fs::create_directories(in.user + "Quillnest.cfg"); }, false,
         [](const Installed& in) {
             return "Cannot find Quillnest.cfg data file!!!\n\rPlease read the Troubleshooting "
                    "section in file readme.doc to find out what you sould do.\n" +
                    in.user + "Quillnest.cfg: it is a folder";
         }},
        {"a FIFO as the configuration",
         [](const Installed& in) {
             fs::create_directories(in.user);
             // Opening a FIFO for reading normally waits for a writer, so a game that opened it
             // without checking its type could hang here. A failed ASSERT leaves only this lambda,
             // not the test.
             ASSERT_EQ(mkfifo((in.user + "Quillnest.cfg").c_str(), 0600), 0);
         },
         false,
         [](const Installed& in) {
             return "Cannot find Quillnest.cfg data file!!!\n\rPlease read the Troubleshooting "
                    "section in file readme.doc to find out what you sould do.\n" +
                    in.user + "Quillnest.cfg: it is not a regular file";
         }},
        {"a dangling link as the folder",
         [](const Installed& in) {
             fs::create_directories(in.home + "/data");
             fs::create_symlink(in.home + "/gone", in.home + "/data/quillnest");
         },
         true,
         [](const Installed& in) {
             return "Cannot keep your files in the folder " + in.user + ": " + in.home +
                    "/data/quillnest is a link to " + in.home +
                    "/gone, which does not exist\nThe game will play, but it cannot save your "
                    "progress.";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Installed in;
        c.make(in);
        // Taken after make and before the game, so only the game's own writes could make a
        // difference.
        const auto shipped = in.shipped.snapshot();
        auto h = in.harness();
        EXPECT_EQ(h->start(), c.starts);
        ASSERT_EQ(h->boxes.size(), 1u);
        EXPECT_EQ(h->boxes[0], c.expected(in));
        EXPECT_EQ(in.shipped.snapshot(), shipped);
        // The link's target must not be created by following the link.
        EXPECT_FALSE(fs::exists(in.home + "/gone"));
    }
}

} // namespace
