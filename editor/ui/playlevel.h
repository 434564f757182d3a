// Playing the level being edited in the game: a temporary copy of the document, the game's run
// and the modal "Playing level N..." dialog with Stop.
#pragma once

#include <string>

#include <QDialog>
#include <QString>

#include "shared/levelsfile.h"

class Prompts;
class QProcess;

// Shown while the game runs; closes itself (accepted) when the game ends, Stop rejects it.
class PlayingDialog : public QDialog {
    Q_OBJECT
  public:
    PlayingDialog(int level, QWidget* parent = nullptr);
};

// The game program beside the editor.
std::string gameprogram(const std::string& exedir);

// Plays level `level` of `content` in the game (windowed, test run) from a temporary levels file
// that is removed afterwards. Returns the text for the status bar ("Level 3: won"); an empty text
// when the game could not run, which has been reported through prompts.
QString playlevel(QWidget* parent, Prompts& prompts, const std::string& exedir,
                  const LevelsFile& content, int level);
