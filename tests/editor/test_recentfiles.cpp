// Recent files: newest first, at most eight, kept in the settings, a vanished file taken off.
#include <filesystem>

#include <QTest>

#include "window_fixture.h"

namespace {

// The files are copies of Quillnest.lev under other names, since only the names and their order
// matter here.
class RecentFiles : public WindowTest {
  protected:
    QString full(const std::string& name) { return QString::fromStdString(dir.path(name)); }
    void opennamed(const std::string& name) {
        // copy_file fails when the target is there already, and f4.lev is opened twice in one
        // test.
        if (!std::filesystem::exists(dir.path(name)))
            std::filesystem::copy_file(dir.path("Quillnest.lev"), dir.path(name));
        openwithedit(dir.path(name));
        ASSERT_EQ(doc().levelsfilename, dir.path(name));
    }
};

TEST_F(RecentFiles, NewestFirstAtMostEightAndKeptInTheSettings) {
    // After f10 the list holds f10 down to f3, as f1 and f2 have dropped off the end. Opening f4
    // again takes it from its place between f5 and f3 to the top, so the count stays at eight.
    for (int k = 1; k <= 10; ++k)
        opennamed("f" + std::to_string(k) + ".lev");
    opennamed("f4.lev"); // opened again: moves to the top, not listed twice
    const QStringList expected = {full("f4.lev"), full("f10.lev"), full("f9.lev"), full("f8.lev"),
                                  full("f7.lev"), full("f6.lev"),  full("f5.lev"), full("f3.lev")};
    EXPECT_EQ(window->recentfiles(), expected);

    // The new window has only the settings to get the list from.
    window->close();
    makewindow();
    EXPECT_EQ(window->recentfiles(), expected) << "kept across runs";
    window->openrecent(full("f9.lev"));
    EXPECT_EQ(doc().levelsfilename, dir.path("f9.lev"));
    // Opening from the list moves the file to the top, like opening it in the usual way.
    EXPECT_EQ(window->recentfiles().front(), full("f9.lev"));
}

TEST_F(RecentFiles, SavingAsAddsTheNewNameAndAVanishedFileIsTakenOff) {
    opennamed("a.lev");
    prompts.files.push_back(full("b.lev"));
    ASSERT_TRUE(window->saveas());
    EXPECT_EQ(window->recentfiles(), (QStringList{full("b.lev"), full("a.lev")}));

    // The file goes while its name is still in the list; only choosing it there makes the editor
    // notice.
    std::filesystem::remove(dir.path("a.lev"));
    prompts.shown.clear();
    window->openrecent(full("a.lev"));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].find("a.lev is no longer there"), std::string::npos);
    EXPECT_EQ(doc().levelsfilename, dir.path("b.lev")) << "the open file stays";
    // The name is taken off at once, so the same message cannot come twice for it.
    EXPECT_EQ(window->recentfiles(), QStringList{full("b.lev")});
}

} // namespace
