// The "Create new" dialog: the name and author of a new levels file.
#include "editor/ui/newlevelsdialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a small form of two text fields with Ok and Cancel and hands back what was typed. The
// buttons only close the dialog as accepted or rejected; the text is neither checked nor cleared
// here. A caller must therefore look at the dialog's result before it uses the getters.
NewLevelsDialog::NewLevelsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Create new"));

    auto* group = new QGroupBox(QStringLiteral(" Levels file "), this);
    ename = new QLineEdit(group);
    ename->setObjectName(QStringLiteral("ename"));
    ename->setMinimumWidth(240);
    authorfield = new QLineEdit(group);
    authorfield->setObjectName(QStringLiteral("author"));
    auto* fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("Name:"), ename);
    fields->addRow(QStringLiteral("Author:"), authorfield);

    auto* bok = new QPushButton(QStringLiteral("Ok"), this);
    bok->setObjectName(QStringLiteral("bok"));
    // Return pressed in either field acts as Ok.
    bok->setDefault(true);
    auto* bcancel = new QPushButton(QStringLiteral("Cancel"), this);
    bcancel->setObjectName(QStringLiteral("bcancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bok);
    buttons->addWidget(bcancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // The layout keeps the window at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(bok, &QPushButton::clicked, this, &QDialog::accept);
    connect(bcancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString NewLevelsDialog::name() const {
    return ename->text();
}

QString NewLevelsDialog::author() const {
    return authorfield->text();
}

void NewLevelsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at every showing, since a reused dialog would otherwise open with the focus where it
    // was left.
    ename->setFocus(Qt::OtherFocusReason);
}
