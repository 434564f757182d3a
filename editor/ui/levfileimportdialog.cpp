// The list of another levels file's levels and its Import and Cancel buttons.
#include "editor/ui/levfileimportdialog.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/ui/filetext.h"
#include "shared/levelsfile.h"

// Lists the levels of another file and returns the numbers of the selected ones. The caller runs
// prepare first and reads chosen() after the dialog is accepted; the file itself is only read to
// build the lines.
LevFileImportDialog::LevFileImportDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Import levels from another levels file");
    list_ = new QListWidget;
    list_->setMinimumSize(300, 300);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* importbutton = new QPushButton("Import");
    importbutton->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    connect(importbutton, &QPushButton::clicked, this, [this] {
        if (!list_->selectedItems().isEmpty()) accept(); // nothing chosen: nothing to import
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // This route goes straight to accept, without the button's test; MainWindow::otherlevfile
    // checks for an empty choice itself.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importbutton);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Levels (Ctrl+click or Shift+click picks several):"));
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

// Row k shows levels[k] under the number k + 1, and chosen() relies on that order.
void LevFileImportDialog::prepare(const LevelsFile& file) {
    list_->clear();
    for (size_t k = 0; k < file.levels.size(); ++k)
        list_->addItem(QString::number(k + 1) + " " + fromfiletext(file.levels[k].levelname));
}

std::vector<int> LevFileImportDialog::chosen() const {
    std::vector<int> levels;
    for (const QListWidgetItem* item : list_->selectedItems())
        levels.push_back(list_->row(item) + 1);
    // Qt does not promise selected items in row order. Rows 4 and 1 may give 5, 2, which become 2,
    // 5.
    std::sort(levels.begin(), levels.end());
    return levels;
}
