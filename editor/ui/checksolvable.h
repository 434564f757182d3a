// Check Solvable: the solver on the level being edited, unsaved changes included, on a worker
// thread behind a progress dialog; the result in a dialog that can show a win in the game.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <string>

#include <QDialog>

#include "game/solve/solver.h"
#include "shared/levelsfile.h"

class Prompts;
class QLabel;
class QPushButton;
class QTimer;

// Shown while the search runs: states, elapsed time, best progress, Cancel. Closes itself
// (accepted) when the search ends, Cancel included.
class SolvingDialog : public QDialog {
    Q_OBJECT
  public:
    SolvingDialog(int level, SolveProgress& progress, const std::future<SolveResult>& search,
                  QWidget* parent = nullptr);
    // Reads the counters again and closes the dialog once the search has ended.
    void refresh();
    void cancel();
    QString text() const; // the counters as shown

  private:
    SolveProgress& progress_;
    const std::future<SolveResult>& search_;
    std::chrono::steady_clock::time_point start_;
    QLabel* counters_;
    QPushButton* cancel_;
    QTimer* timer_;
};

// The result, with "Watch Solution" (accepts the dialog) when the level was won.
class SolveResultDialog : public QDialog {
    Q_OBJECT
  public:
    SolveResultDialog(int level, const SolveResult& result, QWidget* parent = nullptr);
    QString text() const;
    QPushButton* watch() const { return watch_; } // null unless won

  private:
    QLabel* text_;
    QPushButton* watch_ = nullptr;
};

// The time and memory a check may take.
SolveBudget checkbudget();

// Runs the check on level `level` of `content` (copied: the document is never touched) and shows
// the result; a won level's solution can be watched in the game beside the editor.
void checksolvable(QWidget* parent, Prompts& prompts, const std::string& exedir,
                   const LevelsFile& content, int level);

// Plays `replay` of level `level` of `content` in the game (windowed), from a temporary levels
// file, behind a modal dialog with Stop. False when the game could not run (reported).
bool watchsolution(QWidget* parent, Prompts& prompts, const std::string& exedir,
                   const LevelsFile& content, int level, Replay replay);
