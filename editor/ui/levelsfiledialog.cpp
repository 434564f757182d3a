// The "levelsfile" dialog: chooses the levels file that the game plays.
#include "editor/ui/levelsfiledialog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "editor/model/gameslevelsfile.h"
#include "editor/ui/prompts.h"

// Edits the name of the game's levels file and accepts it only when checkgameslevelsfile returns a
// value. The caller fills the field with setvalue, runs the dialog and reads value(). browse
// changes only the field; value_ changes in setvalue and in an accepted ok, so typing or browsing
// followed by Cancel has no effect on it. exedir_ is where browsing starts, and dirs_ is what the
// check works with.
LevelsFileDialog::LevelsFileDialog(Prompts& prompts, QString exedir, QWidget* parent)
    : QDialog(parent), prompts_(prompts), exedir_(std::move(exedir)),
      dirs_(portabledirs(exedir_.toStdString())) {
    setWindowTitle(QStringLiteral("levelsfile"));

    auto* label = new QLabel(QStringLiteral("Name"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(300);
    label->setBuddy(Edit1);
    auto* browsebutton = new QPushButton(QStringLiteral("Browse"), this);
    browsebutton->setObjectName(QStringLiteral("Button1"));
    auto* okbutton = new QPushButton(QStringLiteral("Ok"), this);
    okbutton->setObjectName(QStringLiteral("Button3"));
    okbutton->setDefault(true);
    auto* cancelbutton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelbutton->setObjectName(QStringLiteral("Button2"));

    auto* field = new QHBoxLayout;
    field->addWidget(label);
    field->addWidget(Edit1, 1);
    field->addWidget(browsebutton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okbutton);
    buttons->addWidget(cancelbutton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The window keeps to the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(browsebutton, &QPushButton::clicked, this, &LevelsFileDialog::browse);
    connect(okbutton, &QPushButton::clicked, this, &LevelsFileDialog::ok);
    connect(cancelbutton, &QPushButton::clicked, this, &QDialog::reject);
}

// The other constructor does the building, with the user's folder as exedir_. It also derives
// portable folders from that path, so dirs_ has to be replaced afterwards.
LevelsFileDialog::LevelsFileDialog(Prompts& prompts, const DataDirs& dirs, QWidget* parent)
    : LevelsFileDialog(prompts, QString::fromStdString(dirs.userdir), parent) {
    dirs_ = dirs;
}

// Sets the stored value as well as the field, so value() returns this text after a Cancel.
void LevelsFileDialog::setvalue(const QString& value) {
    value_ = value;
    Edit1->setText(value);
}

void LevelsFileDialog::browse() {
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.directory = exedir_;
    request.defaultsuffix = QStringLiteral("lev");
    request.filters = {QStringLiteral("Quillnest Levels-Files (*.lev)")};
    request.mustexist = true;
    const QString chosen = prompts_.openfile(this, request);
    // A cancelled file dialog returns an empty name, and the field then keeps its text.
    if (!chosen.isEmpty()) Edit1->setText(chosen);
}

void LevelsFileDialog::ok() {
    const LevelsFileChoice choice =
        checkgameslevelsfile(Edit1->text().toStdString(), dirs_, QDir::currentPath().toStdString());
    // Messages are shown before the value is tested, so an accepted choice can carry some too.
    for (const LevelsFileMessage& message : choice.messages)
        prompts_.error(this, QString::fromStdString(message.text), Prompts::Button::Ok,
                       message.helpcontext);
    if (!choice.value) return;
    // The checked value is stored, which need not be the text in the field.
    value_ = QString::fromStdString(*choice.value);
    accept();
}
