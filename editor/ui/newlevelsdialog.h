// The "Create new" dialog: the name and author of a new levels file.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

// Created once and reused, so the fields keep what was typed last.
class NewLevelsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit NewLevelsDialog(QWidget* parent = nullptr);

    // The file name that Save offers, without ".lev"; may be empty.
    QString name() const;
    // The author of the levels file; may be empty.
    QString author() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* ename;
    QLineEdit* authorfield;
};
