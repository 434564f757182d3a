// Message boxes and file dialogs on real widgets.
#include "editor/ui/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

// Carries out the editor's prompts with Qt's own message boxes and file dialogs, each run modally,
// so a call returns only after the user has answered. Both file choosers get their dialog from one
// builder that applies the request, then set the mode themselves. Dismissing a question or a
// chooser comes back as an ordinary value, such as an empty path or Answer::Cancel, and not as an
// error.
QString editortitle() { return QStringLiteral("Quillnest Levels-Editor v1.2"); }

// The caller must delete the dialog; left to its parent, one would pile up with each request.
QFileDialog* makefiledialog(QWidget* parent, const FileDialogRequest& request) {
    auto* dialog = new QFileDialog(parent, request.title, request.directory);
    dialog->setNameFilters(request.filters);
    dialog->setDefaultSuffix(request.defaultsuffix);
    if (!request.filename.isEmpty()) dialog->selectFile(request.filename);
    if (!request.places.isEmpty()) {
        // setSidebarUrls replaces the whole list, so the present entries are fetched first and the
        // places added after them.
        QList<QUrl> sidebar = dialog->sidebarUrls();
        for (const QString& place : request.places)
            sidebar.append(QUrl::fromLocalFile(place));
        dialog->setSidebarUrls(sidebar);
    }
    // The same dialog on every desktop, and one that never waits on a desktop service.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    return dialog;
}

} // namespace

void WidgetPrompts::error(QWidget* parent, const QString& text, Button button, int helpcontext) {
    QMessageBox box(QMessageBox::Critical, editortitle(), text, QMessageBox::NoButton, parent);
    box.addButton(button == Button::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
    QPushButton* help = nullptr;
    // Help needs a callback as well as a topic, so an unset showhelp is not called.
    if (helpcontext > 0 && showhelp) help = box.addButton(QMessageBox::Help);
    box.exec();
    // exec has returned by now, so the topic opens after the box has closed.
    if (help && box.clickedButton() == help) showhelp(helpcontext);
}

void WidgetPrompts::information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, editortitle(), text, QMessageBox::Ok);
}

Prompts::Answer WidgetPrompts::question(QWidget* parent, const QString& text) {
    const auto result = QMessageBox::question(
        parent, editortitle(), text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        QMessageBox::Yes);
    if (result == QMessageBox::Yes) return Answer::Yes;
    if (result == QMessageBox::No) return Answer::No;
    // Escape and closing the box also end here, because the box has a Cancel button.
    return Answer::Cancel;
}

bool WidgetPrompts::saveanyway(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, editortitle(), text, QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton("Save Anyway", QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Return pressed without reading the warning therefore cancels.
    box.setDefaultButton(cancel);
    box.exec();
    // The clicked button is compared because exec gives no standard button value for one added by
    // text.
    return box.clickedButton() == save;
}

QString WidgetPrompts::openfile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog* dialog = makefiledialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Without mustexist the user may also type the name of a file that does not exist yet.
    dialog->setFileMode(request.mustexist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().front();
    delete dialog;
    return chosen;
}

QString WidgetPrompts::savefile(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog* dialog = makefiledialog(parent, request);
    // In this mode QFileDialog itself asks before an existing file is taken. With the default
    // suffix "lev", a typed "maze" comes back as "maze.lev".
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        chosen = dialog->selectedFiles().front();
    delete dialog;
    return chosen;
}

int WidgetPrompts::rundialog(QDialog* dialog) { return dialog->exec(); }
