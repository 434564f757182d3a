// The levels file's properties dialog.
#include "editor/ui/propertiesdialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Shows the author in a single text field with Ok and Cancel. It does not touch the levels file
// itself: the caller fills the field, runs the dialog and reads the text back if it was accepted.
// Cancel leaves the edited text in the field, so a reused dialog must be filled again before each
// showing.
PropertiesDialog::PropertiesDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Levels File Properties"));
    authorfield = new QLineEdit(this);
    authorfield->setObjectName(QStringLiteral("author"));
    authorfield->setMinimumWidth(300);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Author:"), authorfield);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    // Return in the author field acts as Ok.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString PropertiesDialog::author() const {
    return authorfield->text();
}

void PropertiesDialog::setauthor(const QString& author) {
    authorfield->setText(author);
}
