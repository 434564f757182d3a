// The about box of the levels editor.
#include "editor/ui/aboutdialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the whole box in its constructor: the caller's picture beside a title and version, a
// line, and one centred button that accepts the dialog.
AboutDialog::AboutDialog(const QPixmap& picture, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Quillnest Levels-Editor v1.2"));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("picture"));
    image->setFixedSize(137, 97);
    image->setPixmap(picture);
    image->setFrameShape(QFrame::NoFrame);

    auto* title = new QLabel(QStringLiteral("Quillnest Levels-Editor"), this);
    // The label's font is copied, changed and set back, so the title follows the system font: 10
    // points become 12.5.
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    title->setFont(bold);
    auto* version = new QLabel(QStringLiteral("Version 1.2"), this);

    auto* lines = new QVBoxLayout;
    // Equal stretches above and below centre the two lines against the picture.
    lines->addStretch(1);
    lines->addWidget(title);
    lines->addWidget(version);
    lines->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(lines, 1);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    // Enter then presses the button.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    // Made with the dialog as parent, this layout is installed on it; the nested layouts added
    // below become its children and are deleted with it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addLayout(buttons);
    // Holds the dialog at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
