// The dialog of "From Other .lev File": picks one or more levels of another levels file.
#pragma once

#include <vector>

#include <QDialog>

struct LevelsFile;
class QListWidget;

class LevFileImportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LevFileImportDialog(QWidget* parent = nullptr);

    // One line "N NAME" per level of the file, none selected.
    void prepare(const LevelsFile& file);
    // The chosen levels, 1-based, in file order.
    std::vector<int> chosen() const;
    QListWidget* list() const { return list_; }

  private:
    QListWidget* list_;
};
