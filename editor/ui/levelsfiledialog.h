// The "levelsfile" dialog: chooses the levels file that the game plays.
#pragma once

#include <QDialog>
#include <QString>

#include "shared/datadirs.h"

class Prompts;
class QLineEdit;

class LevelsFileDialog : public QDialog {
    Q_OBJECT
  public:
    // exedir: a portable program directory.
    LevelsFileDialog(Prompts& prompts, QString exedir, QWidget* parent = nullptr);
    // Installed, the user's folder stands for the program directory.
    LevelsFileDialog(Prompts& prompts, const DataDirs& dirs, QWidget* parent = nullptr);

    // Fills the field with the current "Levels File" value; call before running the dialog.
    void setvalue(const QString& value);
    // The bare file name that Ok accepted; the value last set while nothing was accepted.
    QString value() const { return value_; }

  public slots:
    // Offers the levels files of the program directory; a chosen one fills the field.
    void browse();
    // Stores the field's file when the game can play it from the program directory, otherwise
    // explains why not and stays open.
    void ok();

  private:
    Prompts& prompts_;
    QString exedir_; // the folder the game's levels file must be in
    DataDirs dirs_;
    QString value_;
    QLineEdit* Edit1;
};
