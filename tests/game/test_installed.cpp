// The game installed: shipped files read-only, the player's files in a folder of their own.
#include "test_shell_fixture.h"

#include "shared/playernames.h"

using namespace testshell;

namespace {

// A shipped data folder and, beside it, a parent for the user's folder.
struct Installed {
    Installed() {
        char pattern[] = "/tmp/quillnest-home-XXXXXX";
        home = mkdtemp(pattern);
        user = home + "/data/quillnest/";
    }
    ~Installed() {
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    // A headless game reading shipped and writing to the user's folder.
    std::unique_ptr<Harness> harness() {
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
    const auto shipped = in.shipped.snapshot();
    {
        auto h = in.harness();
        ASSERT_TRUE(h->start());
        EXPECT_TRUE(h->boxes.empty());
        EXPECT_EQ(readfile(in.user + "Quillnest.cfg"), readfile(in.shipped.file("Quillnest.cfg")));
        h->game().players.playercount = 1;
        h->game().players.playernames[1] = "Ula";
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

TEST(InstalledGame, AUsersLevelsFileIsPlayedInsteadOfTheShippedOne) {
    Installed in;
    fs::create_directories(in.user);
    in.shipped.writelevels(5);
    fs::copy_file(in.shipped.file("Quillnest.lev"), in.user + "QUILLNEST.LEV");
    in.shipped.writelevels(3);
    auto h = in.harness();
    ASSERT_TRUE(h->start());
    EXPECT_EQ(h->game().play.levels.levelcount, 5);
}

TEST(InstalledGame, AnUnusableUsersFolderIsNamedAndTheGamePlaysWithoutSaving) {
    Installed in;
    writefile(in.home + "/data", "a file where the folder should be");
    const auto shipped = in.shipped.snapshot();
    {
        auto h = in.harness();
        ASSERT_TRUE(h->start());
        ASSERT_EQ(h->boxes.size(), 1u);
        EXPECT_NE(h->boxes[0].find(in.user), std::string::npos) << h->boxes[0];
        EXPECT_NE(h->boxes[0].find("cannot save your progress"), std::string::npos) << h->boxes[0];
        // Playing goes on from the shipped configuration.
        EXPECT_EQ(h->game().shell.screen, screen::Intro);
        h->frame(50);
        h->key(vk::F12); // a screenshot has nowhere to go either
        h->game().players.playercount = 1;
        h->game().players.playernames[1] = "Ula";
        EXPECT_FALSE(FormClose(*h->app));
        EXPECT_EQ(h->boxes.size(), 1u);
    }
    EXPECT_EQ(in.shipped.snapshot(), shipped);
    EXPECT_EQ(readfile(in.home + "/data"), "a file where the folder should be");
    EXPECT_EQ(std::distance(fs::directory_iterator(in.home), fs::directory_iterator()), 1);
}

TEST(InstalledGame, ADamagedUserConfigurationStopsNamingThatFileAndLeavesTheShippedOne) {
    Installed in;
    fs::create_directories(in.user);
    writefile(in.user + "quillnest.CFG", "- Quillnest configuration -\r\n");
    const auto shipped = in.shipped.snapshot();
    {
        auto h = in.harness();
        EXPECT_FALSE(h->start());
        ASSERT_EQ(h->boxes.size(), 1u);
        EXPECT_EQ(h->boxes[0].rfind("quillnest.CFG: ", 0), 0u) << h->boxes[0];
        EXPECT_NE(h->boxes[0].find("files are in " + in.user), std::string::npos) << h->boxes[0];
    }
    EXPECT_EQ(in.shipped.snapshot(), shipped);
    EXPECT_EQ(readfile(in.user + "quillnest.CFG"), "- Quillnest configuration -\r\n");
    EXPECT_FALSE(fs::exists(in.user + "Quillnest.cfg"));
}

} // namespace
