// The one door through which the editor shows message boxes, file dialogs and modal dialogs,
// so tests can answer them.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

struct FileDialogRequest {
    QString title;
    QString directory;     // initial directory; empty: the dialog's own choice
    QString filename;      // preset file name
    QString defaultsuffix; // without the dot
    QStringList filters;   // "Levels data file (*.lev)"
    bool mustexist = false;
    QStringList places; // folders added to the dialog's sidebar
};

class Prompts {
public:
    enum class Answer { Yes, No, Cancel };
    enum class Button { Ok, Cancel }; // the single button of an error box

    virtual ~Prompts() = default;

    // helpcontext > 0 adds a Help button that opens that topic of the editor's help.
    virtual void error(QWidget* parent, const QString& text, Button button = Button::Ok,
                       int helpcontext = 0) = 0;
    virtual void information(QWidget* parent, const QString& text) = 0;
    // A confirmation with Yes, No and Cancel.
    virtual Answer question(QWidget* parent, const QString& text) = 0;
    // A warning with "Save Anyway" and "Cancel"; true for Save Anyway.
    virtual bool saveanyway(QWidget* parent, const QString& text) = 0;
    // The chosen path; empty when cancelled.
    virtual QString openfile(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString savefile(QWidget* parent, const FileDialogRequest& request) = 0;
    // Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int rundialog(QDialog* dialog) = 0;
};

// Real message boxes and file dialogs. The help callback opens a topic of the editor's help.
class WidgetPrompts : public Prompts {
public:
    void error(QWidget* parent, const QString& text, Button button = Button::Ok,
               int helpcontext = 0) override;
    void information(QWidget* parent, const QString& text) override;
    Answer question(QWidget* parent, const QString& text) override;
    bool saveanyway(QWidget* parent, const QString& text) override;
    QString openfile(QWidget* parent, const FileDialogRequest& request) override;
    QString savefile(QWidget* parent, const FileDialogRequest& request) override;
    int rundialog(QDialog* dialog) override;

    std::function<void(int context)> showhelp;
};
