// Playing the level being edited in the game.
#include "editor/ui/playlevel.h"

#include <exception>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "editor/ui/prompts.h"

// Runs the game as a child process on a temporary copy of the levels and turns its outcome into a
// status text. The launching function checks the program, writes the copy, starts the process and
// waits in the modal dialog until the game finishes or Stop is pressed. A game that ended by
// itself has its result read from its output; failures are reported through the prompts and give
// an empty text.
PlayingDialog::PlayingDialog(int level, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Quillnest Levels-Editor v1.2");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString("Playing level %1...").arg(level), this));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Stop", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Nothing is put between the two parts, so exedir must end with a separator: "/games/" gives
// "/games/quillnest".
std::string gameprogram(const std::string& exedir) {
    return exedir + "quillnest";
}

namespace {

// The status text for a game that ran to its end.
QString ending(QWidget* parent, Prompts& prompts, QProcess& game, int level) {
    const QString said = QString::fromLocal8Bit(game.readAllStandardOutput()).trimmed();
    // Only the last line of the output counts: "loading\nwon" gives "won".
    const QString word = said.section('\n', -1).trimmed();
    if (game.exitStatus() == QProcess::NormalExit && game.exitCode() == 0 &&
        (word == "won" || word == "lost" || word == "aborted"))
        return QString("Level %1: %2").arg(level).arg(word);
    // Reached after a crash, a nonzero exit code or an unknown last word; whatever the game wrote
    // to its error output is added.
    QString text = QString("The game ended without playing level %1").arg(level);
    const QString complaint = QString::fromLocal8Bit(game.readAllStandardError()).trimmed();
    text += complaint.isEmpty() ? QString(".") : ":\n" + complaint;
    prompts.error(parent, text);
    return {};
}

} // namespace

QString playlevel(QWidget* parent, Prompts& prompts, const std::string& exedir,
                  const LevelsFile& content, int level) {
    const QString program = QString::fromStdString(gameprogram(exedir));
    if (!QFileInfo(program).isExecutable()) {
        prompts.error(parent, "Cannot find the game program " + program + ".");
        return {};
    }
    // Never beside the user's file: a crash must not leave a stray levels file there.
    QTemporaryDir temp(QDir::tempPath() + "/quillnest-play-XXXXXX");
    if (!temp.isValid()) {
        prompts.error(parent, "Cannot create a temporary folder: " + temp.errorString());
        return {};
    }
    const QString levels = temp.filePath("play.lev");
    try {
        writelevelsfile(levels.toStdString(), content);
    } catch (const std::exception& e) {
        prompts.error(parent, QString::fromLocal8Bit(e.what()));
        return {};
    }

    // Declared after temp and so destroyed before it: the process is gone before its folder is
    // removed, on the early returns too.
    QProcess game;
    game.setWorkingDirectory(QString::fromStdString(exedir));
    PlayingDialog dialog(level, parent);
    // Connected before the start, so that the end of a very short run is not missed.
    QObject::connect(&game, &QProcess::finished, &dialog, &QDialog::accept);
    game.start(program, {"--window", "--levels", levels, "--level", QString::number(level)});
    if (!game.waitForStarted(10000)) {
        prompts.error(parent, "The game could not be started: " + game.errorString());
        return {};
    }
    // The state is tested twice. A game that has already ended needs no dialog, as no further
    // signal would close it; one that ended just as Stop was pressed still has its result read.
    if (game.state() != QProcess::NotRunning && prompts.rundialog(&dialog) != QDialog::Accepted &&
        game.state() != QProcess::NotRunning) {
        game.kill();
        game.waitForFinished(5000);
        return QString("Level %1: stopped").arg(level);
    }
    game.waitForFinished(5000); // already ended; collects its last output
    return ending(parent, prompts, game, level);
}
