// Play This Level: the game run on a temporary copy of the document, with a stub game program.
#include <filesystem>
#include <fstream>

#include <QAction>
#include <QDir>
#include <QStatusBar>
#include <QTest>

#include "editor/ui/playlevel.h"
#include "window_fixture.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string readall(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The stub game leaves two files in the test's folder, args.txt and seen.lev, and the tests read
// from them what the editor started and with which levels. A test writes the stub, opens a file,
// queues waitforgame() and only then plays.
class PlayLevel : public WindowTest {
  protected:
    // A game program that records its arguments and a copy of the levels file it was given,
    // then prints `said` and ends with `status`.
    void writegame(const std::string& said, int status = 0) {
        const std::string program = gameprogram(dir.path(""));
        std::ofstream f(program);
        // The arguments go one to a line, for args() to read back. "$3" is the levels file, after
        // --window and --levels; it is copied because the editor removes its temporary file once
        // the game is over. The complaint goes to the error output and `said` to the standard
        // output, so the tests can tell which of the two the editor shows.
        f << "#!/bin/sh\n"
          << "printf '%s\\n' \"$@\" > '" << dir.path("args.txt") << "'\n"
          << "cp \"$3\" '" << dir.path("seen.lev") << "'\n"
          << "echo 'quillnest: something is wrong' >&2\n"
          << "echo " << said << "\n"
          << "exit " << status << "\n";
        // The script must be complete on disk and no longer open for writing before it is run;
        // Linux refuses to start a program that is still open for writing.
        f.close();
        // A file made by a stream is not executable.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // The playing dialog waits for the game to end, as its modal loop would.
    void waitforgame() {
        prompts.dialogs.push_back([](QDialog* d) {
            // qWaitFor keeps handling events while it waits, without which the end of the game
            // would not be noticed. After 20 seconds it gives up, and the result returned is then
            // not Accepted.
            QTest::qWaitFor([d] { return d->result() == QDialog::Accepted; }, 20000);
            return d->result();
        });
    }
    // Gives an empty list when the game never ran, so the size is checked before the items are
    // used.
    std::vector<std::string> args() {
        std::vector<std::string> out;
        std::ifstream f(dir.path("args.txt"));
        for (std::string line; std::getline(f, line);)
            out.push_back(line);
        return out;
    }
};

TEST_F(PlayLevel, PlaysAnUnsavedCopyFromTheTemporaryFolderAndRemovesIt) {
    writegame("won");
    openwithedit(dir.path("Quillnest.lev"), 2);
    ASSERT_EQ(doc().currentlevel, 2);
    const std::string userfile = readall(dir.path("Quillnest.lev"));
    tcell cell = doc().record(2).cells[3][3];
    // Picks whichever of the two codes the cell does not have, so the document really changes
    // whatever the file holds there.
    cell.code = cell.code == 20 ? 21 : 20;
    doc().begin();
    doc().setcell(2, 3, 3, cell);
    doc().commit();
    waitforgame();
    window->action("&Play This Level")->trigger();

    const std::vector<std::string> a = args();
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0], "--window");
    EXPECT_EQ(a[1], "--levels");
    EXPECT_EQ(a[3], "--level");
    EXPECT_EQ(a[4], "2");
    const std::filesystem::path temp(a[2]);
    // The copy lies in a folder of its own directly below the system's temporary folder, hence two
    // steps up from the file.
    EXPECT_EQ(temp.parent_path().parent_path(), QDir::tempPath().toStdString());
    EXPECT_NE(temp.parent_path(), std::filesystem::path(dir.path("")).parent_path());
    // The folder has to go too, not just the file in it.
    EXPECT_FALSE(std::filesystem::exists(temp.parent_path())) << "the temporary copy is removed";

    const std::vector<uint8_t> expected = encodelevelsfile(doc().content());
    EXPECT_EQ(readall(dir.path("seen.lev")), std::string(expected.begin(), expected.end()))
        << "the game plays the document with its unsaved change";
    EXPECT_EQ(readall(dir.path("Quillnest.lev")), userfile);
    // Playing is not saving: the user's file keeps its bytes and the change still counts as
    // unsaved.
    EXPECT_FALSE(doc().saved());
    // The status bar shows the level number and what the game printed.
    EXPECT_EQ(window->statusBar()->currentMessage(), "Level 2: won");
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(PlayLevel, AMissingOrFailingGameIsReported) {
    openwithedit(dir.path("Quillnest.lev"), 1);
    // No stub has been written yet, so there is no program to start and no playing dialog to
    // answer.
    window->playthislevel();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].find("Cannot find the game program"), std::string::npos);

    prompts.shown.clear();
    // With status 2 the text from the error output goes into the message, and the status bar stays
    // empty.
    writegame("", 2);
    waitforgame();
    window->playthislevel();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_NE(prompts.messages()[0].find("quillnest: something is wrong"), std::string::npos);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

} // namespace
