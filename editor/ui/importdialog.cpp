// The import dialog's list, fields and Import button.
#include "editor/ui/importdialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/model/datafiles.h"
#include "editor/ui/filetext.h"
#include "editor/ui/prompts.h"
#include "shared/supaplexlevels.h"

// Lets the user pick a level by row and give it a name and a graphics file. The caller runs
// prepare before each showing; importclick then checks the fields and records the chosen number
// before it accepts. After that the caller reads importlevel, levelname and graphicsfile, as the
// dialog itself changes no document.
ImportDialog::ImportDialog(Prompts& prompts, DataDirs dirs, QWidget* parent)
    : QDialog(parent), prompts_(prompts), dirs_(std::move(dirs)) {
    setWindowTitle("Import level from supaplex levels file");
    list_ = new QListWidget;
    list_->setMinimumSize(260, 300);
    list_->setFont(QFont("Monospace"));
    Edit1 = new QLineEdit("Untitled");
    ComboBox1 = new QComboBox;
    // Names outside the list can be typed too, so importclick has to look for the file itself.
    ComboBox1->setEditable(true);
    ComboBox1->addItems({"computer.dxg", "forest.dxg", "kitchen.dxg", "underground.dxg"});
    ComboBox1->setEditText("Computer.dxg");

    auto* group = new QGroupBox(" This level ");
    auto* form = new QFormLayout(group);
    form->addRow("Name", Edit1);
    form->addRow("Graphics file:", ComboBox1);
    auto* importbutton = new QPushButton("Import");
    importbutton->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    connect(importbutton, &QPushButton::clicked, this, &ImportDialog::importclick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click passes the same checks as the Import button.
    connect(list_, &QListWidget::itemDoubleClicked, this, &ImportDialog::importclick);

    auto* right = new QVBoxLayout;
    right->addWidget(group);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(importbutton);
    buttons->addWidget(cancel);
    right->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Levels:"));
    left->addWidget(list_);
    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right);
}

// Resetting the number to 0 keeps a cancelled run from reporting the level of an earlier one. The
// name and graphics fields keep what they held last time.
void ImportDialog::prepare(const SupaplexLevels& file) {
    importlevel_ = 0;
    list_->clear();
    // Level n stands in row n - 1; importclick turns the row back into the number.
    for (int n = 1; n <= kSupaplexLevels; ++n) {
        const std::string title = supaplextitle(file, n);
        list_->addItem(QString::number(n) + " " + fromfiletext(title));
    }
    list_->setCurrentRow(0);
}

QString ImportDialog::levelname() const { return Edit1->text(); }
QString ImportDialog::graphicsfile() const { return ComboBox1->currentText(); }

void ImportDialog::setfields(const QString& name, const QString& graphics) {
    Edit1->setText(name);
    ComboBox1->setEditText(graphics);
}

// The checks run from text to file to row, and the first failure leaves the dialog open with the
// fields as typed.
void ImportDialog::importclick() {
    // Both texts must convert here, because MainWindow::importlevel later takes the converted
    // bytes without looking at the problem text.
    for (const auto& [text, what] :
         {std::pair{levelname(), QStringLiteral("level name")},
          std::pair{graphicsfile(), QStringLiteral("graphics file name")}})
        if (const FileText converted = tofiletext(text, what); !converted.problem.isEmpty()) {
            prompts_.error(this, converted.problem);
            return;
        }
    if (!finddatafile(dirs_, graphicsfile().toLatin1().toStdString())) {
        prompts_.error(this, "The dxg graphics file you choosed dose'nt exist!",
                       Prompts::Button::Cancel);
        return;
    }
    const int row = list_->currentRow();
    if (row < 0 || row >= kSupaplexLevels) return; // nothing chosen: nothing to import
    // Stored before accept, so the number is ready when the dialog returns: row 0 is level 1.
    importlevel_ = row + 1;
    accept();
}
