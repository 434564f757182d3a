// The editor installed: shipped files read where they are, the configuration written only into
// the user's folder.
#include <map>

#include "window_fixture.h"

namespace {

// Runs the editor with its shipped files in one folder and the user's files in another, and checks
// that only the user's folder is written. Each test closes the fixture's first window, then calls
// makeinstalled() to start a second one on the same prompts. Bytes read beforehand are then
// compared with what is on disk.
class InstalledWindowTest : public WindowTest {
  protected:
    // A window whose shipped files are the fixture's folder.
    void makeinstalled() {
        EditorSetup setup;
        setup.exedir = dir.path("bin/");
        setup.datadir = dir.path("");
        setup.userdir = user;
        setup.settingsfile = QString::fromStdString(dir.path("editor.ini"));
        // The new window is built before the old one is destroyed, so the two briefly exist
        // together. That is why the tests close the old one first.
        window = std::make_unique<MainWindow>(setup, prompts);
    }

    // Lies inside the shipped folder, so a comparison of the shipped files has to skip "data".
    std::string user = dir.path("data/quillnest/");
};

TEST_F(InstalledWindowTest, ReadsTheUsersConfigurationAndWritesItBackThereOnly) {
    ASSERT_TRUE(window->close());
    // Read after close(), so anything the first window writes while closing is already included.
    const std::vector<uint8_t> shipped = readbytes(dir.path("Quillnest.cfg"));
    Configuration mine;
    readconfiguration(dir.path("Quillnest.cfg"), mine);
    // The one difference from the shipped configuration, which shows which of the two was read.
    mine.levelsfile = "Mine.lev";
    std::filesystem::create_directories(user);
    // The name differs in case from the shipped one. The editor must find it all the same and keep
    // using it, not create a second file beside it.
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
    // The copy is there as soon as the window is built, before any close.
    EXPECT_EQ(readbytes(user + "Quillnest.cfg"), readbytes(dir.path("Quillnest.cfg")));
    EXPECT_TRUE(window->configurationread());
}

TEST_F(InstalledWindowTest, AnUnusableUsersFolderIsNamedAndTheEditorWorksOn) {
    ASSERT_TRUE(window->close());
    // A plain file now stands where the folder's parent should be, so data/quillnest/ cannot be
    // created.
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

namespace {

// Every file of the shipped tree (the fixture's folder without the user's folder and the
// editor's settings) with its bytes.
std::map<std::string, std::vector<uint8_t>> shippedtree(const std::string& root) {
    // Keyed by relative path, so comparing two maps reveals added and removed files as well as
    // changed bytes.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        // rfind from position 0 matches only at the start, so this skips every path that begins
        // with "data".
        if (!entry.is_regular_file() || relative.rfind("data", 0) == 0 || relative == "editor.ini")
            continue;
        files[relative] = readbytes(entry.path().string());
    }
    return files;
}

TEST_F(InstalledWindowTest, AShippedFileOpensAsATemplateAndIsSavedOnlyIntoTheUsersFolder) {
    ASSERT_TRUE(window->close());
    makeinstalled();
    // Taken once the installed window is up, so only what opening and saving do can make a
    // difference.
    const auto before = shippedtree(dir.path(""));
    prompts.shown.clear();
    openwithedit(dir.path("Quillnest.lev"), 1);
    const FileDialogRequest& open = prompts.shown.front().request;
    EXPECT_EQ(open.directory.toStdString(), user);
    EXPECT_EQ(open.places, QStringList{QString::fromStdString(dir.path(""))});
    // With no file name set, save() has to ask for one, though the level came from a file.
    EXPECT_TRUE(doc().levelsfilename.empty());

    doc().begin();
    doc().setcell(1, 2, 2, tcell{20, 0, 100, 0});
    doc().commit();
    // Choosing the shipped file itself is refused; then the user's folder takes the copy.
    prompts.files = {QString::fromStdString(dir.path("Quillnest.lev"))};
    EXPECT_FALSE(window->save());
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_NE(prompts.messages().back().find("never changed"), std::string::npos);
    prompts.files = {QString::fromStdString(user + "Quillnest.lev")};
    ASSERT_TRUE(window->save());
    FileDialogRequest save;
    // Both save requests are in the list and the last one wins, so the checks see the request made
    // after the refusal.
    for (const FakePrompts::Shown& shown : prompts.shown)
        if (shown.kind == "save") save = shown.request;
    EXPECT_EQ(save.filename.toStdString(), "Quillnest.lev");
    EXPECT_EQ(save.directory.toStdString(), user);
    EXPECT_EQ(readlevelsfile(user + "Quillnest.lev", kEditorMaxLevels).levels[0].cells[2][2].code,
              20);
    // Compared inside EXPECT_TRUE, so a failure does not print the bytes of every file.
    EXPECT_TRUE(shippedtree(dir.path("")) == before);
}

} // namespace
