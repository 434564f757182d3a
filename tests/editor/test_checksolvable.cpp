// Check Solvable: the solver on the edited level behind a progress dialog, Cancel, the result
// and Watch Solution with a stub game program; the document is never changed.
#include <filesystem>
#include <fstream>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "editor/ui/checksolvable.h"
#include "editor/ui/playlevel.h"
#include "shared/replayfile.h"
#include "window_fixture.h"

namespace {

std::vector<uint8_t> contentbytes(const LevelsDocument& doc) {
    return encodelevelsfile(doc.content());
}

class CheckSolvable : public WindowTest {
  protected:
    // A game program that keeps its arguments, the levels file and the replay it was given.
    void writegame() {
        const std::string program = gameprogram(dir.path(""));
        std::ofstream f(program);
        f << "#!/bin/sh\n"
          << "printf '%s\\n' \"$@\" > '" << dir.path("args.txt") << "'\n"
          << "cp \"$3\" '" << dir.path("seen.lev") << "'\n"
          << "cp \"$5\" '" << dir.path("seen.qnr") << "'\n"
          << "exit 0\n";
        f.close();
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    // The progress dialog runs until the search ends, as its modal loop would.
    void waitforsearch(QString* counters = nullptr) {
        prompts.dialogs.push_back([counters](QDialog* d) {
            EXPECT_TRUE(QTest::qWaitFor([d] { return d->result() == QDialog::Accepted; }, 60000));
            if (counters) *counters = static_cast<SolvingDialog*>(d)->text();
            return d->result();
        });
    }
};

TEST_F(CheckSolvable, ShowsAWinAndPlaysIt) {
    writegame();
    openwithedit(dir.path("Quillnest.lev"), 1);
    // An unsaved change the check must see and keep: a circuit on the way eaten beforehand.
    doc().begin();
    tcell cell = doc().record(1).cells[1][2];
    cell.code = 15;
    doc().setcell(1, 1, 2, cell);
    doc().commit();
    const std::vector<uint8_t> before = contentbytes(doc());

    QString counters, result;
    waitforsearch(&counters);
    prompts.dialogs.push_back([&result](QDialog* d) {
        auto* shown = static_cast<SolveResultDialog*>(d);
        result = shown->text();
        if (!shown->watch()) return int(QDialog::Rejected);
        shown->watch()->click();
        return d->result();
    });
    prompts.dialogs.push_back([](QDialog* d) { // the game's run, with Stop
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->result() == QDialog::Accepted; }, 20000));
        return d->result();
    });
    QAction* check = window->action("Check &Solvable");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    check->trigger();

    EXPECT_TRUE(prompts.dialogs.empty()) << "the progress, result and watching dialogs were shown";
    EXPECT_TRUE(counters.startsWith("States: ")) << counters.toStdString();
    EXPECT_TRUE(result.startsWith("Level 1: won in ")) << result.toStdString();
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_EQ(contentbytes(doc()), before) << "the check never changes the document";
    EXPECT_FALSE(doc().saved());

    std::vector<std::string> args;
    std::ifstream f(dir.path("args.txt"));
    for (std::string line; std::getline(f, line);)
        args.push_back(line);
    ASSERT_EQ(args.size(), 5u);
    EXPECT_EQ(args[0], "--window");
    EXPECT_EQ(args[1], "--levels");
    EXPECT_EQ(args[3], "--replay");
    const Replay replay = readreplay(dir.path("seen.qnr"));
    EXPECT_EQ(replay.levelsfile, std::filesystem::path(args[2]).filename().string());
    EXPECT_EQ(replay.level, 1);
    EXPECT_EQ(replay.outcome, replayoutcome::Won);
    // The replay's level is the edited one, as the game will find it in the copy it was given.
    const LevelsFile seen = readlevelsfile(dir.path("seen.lev"), kMaxLevels);
    ASSERT_FALSE(seen.levels.empty());
    EXPECT_EQ(replay.digest, leveldigest(seen.levels[0]));
    EXPECT_EQ(replay.digest, leveldigest(doc().record(1)));
}

TEST_F(CheckSolvable, CancelStopsTheSearchAndShowsNoResult) {
    openwithedit(dir.path("Quillnest.lev"), 1);
    // An open level with creatures and no exit: the search cannot end by itself soon.
    doc().begin();
    const LevelRecord& record = doc().record(1);
    for (int r = 1; r <= record.height; ++r)
        for (int c = 1; c <= record.width; ++c) {
            tcell cell = record.cells[r][c];
            cell.code = (r + c) % 7 == 0 ? 16 : (r * c) % 11 == 5 ? 38 : 15;
            doc().setcell(1, r, c, cell);
        }
    doc().commit();
    const std::vector<uint8_t> before = contentbytes(doc());

    bool closed = false;
    prompts.dialogs.push_back([&closed](QDialog* d) {
        auto* progress = static_cast<SolvingDialog*>(d);
        progress->findChild<QPushButton*>()->click();
        closed = QTest::qWaitFor([d] { return d->result() == QDialog::Accepted; }, 5000);
        return d->result();
    });
    prompts.dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    window->action("Check &Solvable")->trigger();
    EXPECT_TRUE(closed) << "the search ended after Cancel";
    EXPECT_EQ(prompts.dialogs.size(), 1u) << "no result is shown after Cancel";
    EXPECT_EQ(contentbytes(doc()), before);
}

} // namespace
