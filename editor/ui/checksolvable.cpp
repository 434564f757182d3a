// Check Solvable: the worker thread, its progress dialog, the result and Watch Solution.
#include "editor/ui/checksolvable.h"

#include <exception>
#include <memory>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/ui/playlevel.h"
#include "editor/ui/prompts.h"
#include "game/solve/report.h"
#include "shared/replayfile.h"

namespace {

// Runs the solver on a copy of one level in a second thread while a dialog polls it, then shows
// the result and offers to play a win in the game. checksolvable() owns the SolveProgress and the
// future that the worker and SolvingDialog share: the dialog reads the counters from the first,
// sets its cancel flag, and learns of the end from the second. A won result with Watch Solution
// chosen leads to watchsolution(), which writes the levels and the replay to a temporary folder
// and runs the game on them as a separate process.
constexpr const char* kTitle = "Quillnest Levels-Editor v1.2";
constexpr int kRefreshMs = 100;
const QString kLevelsName = "play.lev"; // the temporary levels file a watched replay names

} // namespace

// Keeps references to progress and search, not copies, so both must outlive the dialog.
SolvingDialog::SolvingDialog(int level, SolveProgress& progress,
                             const std::future<SolveResult>& search, QWidget* parent)
    : QDialog(parent), progress_(progress), search_(search),
      start_(std::chrono::steady_clock::now()) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString("Looking for a way to win level %1...").arg(level), this));
    counters_ = new QLabel(this);
    counters_->setMinimumWidth(360);
    layout->addWidget(counters_);
    auto* buttons = new QDialogButtonBox(this);
    cancel_ = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    // Cancel stops the search; the dialog closes once the worker has ended, a moment later.
    connect(cancel_, &QPushButton::clicked, this, &SolvingDialog::cancel);
    layout->addWidget(buttons);
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &SolvingDialog::refresh);
    timer_->start(kRefreshMs);
    refresh();
}

void SolvingDialog::cancel() {
    // Only raises the flag. The dialog stays open until refresh() finds the future ready, and the
    // disabled button shows meanwhile that the request was taken.
    progress_.cancel = true;
    cancel_->setEnabled(false);
    cancel_->setText("Stopping...");
}

void SolvingDialog::refresh() {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    const SolveProgress& p = progress_;
    counters_->setText(QString("States: %1\nElapsed: %2 s\nBest: %3")
                           .arg(QString::fromStdString(countwords(p.states.load())))
                           .arg(elapsed.count(), 0, 'f', 1)
                           .arg(QString::fromStdString(bestprogress(
                               p.infotrons.load(), p.needed.load(), p.exitreached.load()))));
    // A wait of zero seconds only asks for the state, so the interface thread never blocks here
    // between two timer ticks.
    if (search_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        timer_->stop();
        accept();
    }
}

QString SolvingDialog::text() const {
    return counters_->text();
}

SolveResultDialog::SolveResultDialog(int level, const SolveResult& result, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(
        QString("Level %1: %2").arg(level).arg(QString::fromStdString(resultline(result))), this);
    layout->addWidget(text_);
    auto* buttons = new QDialogButtonBox(this);
    // Without a win no button has the accept role, so watch_ stays null and the dialog can only be
    // rejected by its buttons.
    if (result.outcome == SolveOutcome::Won) {
        watch_ = buttons->addButton("Watch Solution", QDialogButtonBox::AcceptRole);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    }
    buttons->addButton(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString SolveResultDialog::text() const {
    return text_->text();
}

SolveBudget checkbudget() {
    SolveBudget budget;
    budget.seconds = 120;
    // 512 shifted left by 20 bits is 536,870,912 bytes, or 512 MiB.
    budget.memorybytes = uint64_t(512) << 20;
    return budget;
}

void checksolvable(QWidget* parent, Prompts& prompts, const std::string& exedir,
                   const LevelsFile& content, int level) {
    // Levels count from 1 while the vector counts from 0, so level 1 is levels[0]. A number
    // outside the list ends the check without a message.
    if (level < 1 || level > static_cast<int>(content.levels.size())) return;
    // The worker reads its own copy: the document may change while it runs.
    auto record = std::make_shared<const LevelRecord>(content.levels[size_t(level - 1)]);
    SolveOptions options;
    options.budget = checkbudget();
    options.levelnumber = level;
    options.levelsfile = kLevelsName.toStdString();

    SolveProgress progress; // outlives the worker: the future below is destroyed first
    // The async policy forces a real thread; a deferred task would never report ready to the
    // dialog's poll. The record and options are captured by value, progress by reference.
    std::future<SolveResult> search = std::async(std::launch::async, [record, options, &progress] {
        return solvelevel(*record, options, &progress);
    });
    SolvingDialog dialog(level, progress, search, parent);
    prompts.rundialog(&dialog);
    // Closed some other way than by the search's end: that is a cancel too.
    progress.cancel = true;
    SolveResult result;
    try {
        // Blocks until the worker has ended, which is why the cancel flag is set first. An
        // exception thrown in the worker comes out here, on the interface thread, where it can be
        // shown.
        result = search.get();
    } catch (const std::exception& e) {
        prompts.error(parent, QString("Level %1 cannot be checked: %2")
                                  .arg(level)
                                  .arg(QString::fromLocal8Bit(e.what())));
        return;
    }
    // A cancelled search has no verdict to show, so it ends without a result dialog.
    if (result.cancelled) return;
    SolveResultDialog shown(level, result, parent);
    if (prompts.rundialog(&shown) == QDialog::Accepted && result.outcome == SolveOutcome::Won)
        watchsolution(parent, prompts, exedir, content, level, result.replay);
}

bool watchsolution(QWidget* parent, Prompts& prompts, const std::string& exedir,
                   const LevelsFile& content, int level, Replay replay) {
    const QString program = QString::fromStdString(gameprogram(exedir));
    if (!QFileInfo(program).isExecutable()) {
        prompts.error(parent, "Cannot find the game program " + program + ".");
        return false;
    }
    // The folder and its files are deleted when temp goes out of scope, so this function has to
    // stay until the game is done with them.
    QTemporaryDir temp(QDir::tempPath() + "/quillnest-watch-XXXXXX");
    if (!temp.isValid()) {
        prompts.error(parent, "Cannot create a temporary folder: " + temp.errorString());
        return false;
    }
    const QString levels = temp.filePath(kLevelsName);
    const QString solution = temp.filePath("solution.qnr");
    // The replay must name the file and level it is played with, so both fields are overwritten in
    // this function's own copy. The bare file name matches the levels file written beside it.
    replay.levelsfile = kLevelsName.toStdString();
    replay.level = level;
    try {
        // All levels are written, not just the one shown, so the level number in the replay still
        // points at the same level.
        writelevelsfile(levels.toStdString(), content);
        writereplay(solution.toStdString(), replay);
    } catch (const std::exception& e) {
        prompts.error(parent, QString::fromLocal8Bit(e.what()));
        return false;
    }

    // Declared after temp and therefore destroyed before it: the process is gone before its files
    // are.
    QProcess game;
    game.setWorkingDirectory(QString::fromStdString(exedir));
    QDialog dialog(parent);
    dialog.setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QString("Showing the solution of level %1...").arg(level), &dialog));
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton("Stop", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The game's own end accepts the dialog, while Stop or closing it rejects, and the test after
    // rundialog() tells the two apart by that.
    QObject::connect(&game, &QProcess::finished, &dialog, &QDialog::accept);
    game.start(program, {"--window", "--levels", levels, "--replay", solution});
    if (!game.waitForStarted(10000)) {
        prompts.error(parent, "The game could not be started: " + game.errorString());
        return false;
    }
    // The first state test skips the dialog when the game has already ended, since its finished
    // signal would come too early to close it. The last one avoids killing a game that ended just
    // as the dialog was rejected. Stopping a running game counts as success, so it returns true
    // without looking at the exit code.
    if (game.state() != QProcess::NotRunning && prompts.rundialog(&dialog) != QDialog::Accepted &&
        game.state() != QProcess::NotRunning) {
        game.kill();
        game.waitForFinished(5000);
        return true;
    }
    game.waitForFinished(5000);
    // The exit code means something only after a normal exit, so a crash is tested first. Either
    // failure is reported with whatever the game wrote to its error output.
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0) {
        const QString complaint = QString::fromLocal8Bit(game.readAllStandardError()).trimmed();
        prompts.error(parent, "The game could not show the solution" +
                                  (complaint.isEmpty() ? QString(".") : ":\n" + complaint));
        return false;
    }
    return true;
}
