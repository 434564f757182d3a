// The editor installed: shipped files read where they are, the configuration written only into
// the user's folder.
#include "window_fixture.h"

namespace {

class InstalledWindowTest : public WindowTest {
  protected:
    // A window whose shipped files are the fixture's folder.
    void makeinstalled() {
        EditorSetup setup;
        setup.exedir = dir.path("bin/");
        setup.datadir = dir.path("");
        setup.userdir = user;
        setup.settingsfile = QString::fromStdString(dir.path("editor.ini"));
        window = std::make_unique<MainWindow>(setup, prompts);
    }

    std::string user = dir.path("data/quillnest/");
};

TEST_F(InstalledWindowTest, ReadsTheUsersConfigurationAndWritesItBackThereOnly) {
    ASSERT_TRUE(window->close());
    const std::vector<uint8_t> shipped = readbytes(dir.path("Quillnest.cfg"));
    Configuration mine;
    readconfiguration(dir.path("Quillnest.cfg"), mine);
    mine.levelsfile = "Mine.lev";
    std::filesystem::create_directories(user);
    writeconfiguration(user + "quillnest.CFG", mine);

    makeinstalled();
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_EQ(window->configuration().levelsfile, "Mine.lev");
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readbytes(dir.path("Quillnest.cfg")), shipped);
    EXPECT_FALSE(std::filesystem::exists(user + "Quillnest.cfg"));
    Configuration written;
    readconfiguration(user + "quillnest.CFG", written);
    EXPECT_EQ(written.levelsfile, "Mine.lev");
}

TEST_F(InstalledWindowTest, TheFirstStartCopiesTheShippedConfiguration) {
    ASSERT_TRUE(window->close());
    makeinstalled();
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_EQ(readbytes(user + "Quillnest.cfg"), readbytes(dir.path("Quillnest.cfg")));
    EXPECT_TRUE(window->configurationread());
}

TEST_F(InstalledWindowTest, AnUnusableUsersFolderIsNamedAndTheEditorWorksOn) {
    ASSERT_TRUE(window->close());
    writebytes(dir.path("data"), {'x'});
    const std::vector<uint8_t> shipped = readbytes(dir.path("Quillnest.cfg"));
    makeinstalled();
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_NE(prompts.messages()[0].find(user), std::string::npos) << prompts.messages()[0];
    EXPECT_TRUE(window->configurationread()); // from the shipped copy
    prompts.shown.clear();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(prompts.messages().empty()); // said once, at start
    EXPECT_EQ(readbytes(dir.path("Quillnest.cfg")), shipped);
    EXPECT_EQ(readbytes(dir.path("data")), std::vector<uint8_t>{'x'});
}

} // namespace
