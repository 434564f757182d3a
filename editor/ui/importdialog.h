// The import dialog: picks one level of a SupaPlex levels file and names the new level.
#pragma once

#include <string>

#include <QDialog>

#include "shared/datadirs.h"

struct SupaplexLevels;
class Prompts;
class QComboBox;
class QLineEdit;
class QListWidget;

class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(Prompts& prompts, DataDirs dirs, QWidget* parent = nullptr);

    // What showing the dialog does: one line "N TITLE" per level, the first one selected.
    void prepare(const SupaplexLevels& file);
    int importlevel() const { return importlevel_; } // 1..111 once Import accepted
    QString levelname() const;
    QString graphicsfile() const;
    QListWidget* list() const { return list_; }
    void setfields(const QString& name, const QString& graphics);

public slots:
    void importclick();

private:
    Prompts& prompts_;
    DataDirs dirs_;
    int importlevel_ = 0;
    QListWidget* list_;
    QLineEdit* Edit1;
    QComboBox* ComboBox1;
};
