// Answers the editor's message boxes and dialogs from a script and records what was shown.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "editor/ui/prompts.h"

class FakePrompts : public Prompts {
public:
    struct Shown {
        std::string kind; // "error", "information", "question", "saveanyway", "open", "save"
        std::string text; // the message, or the dialog's title
        int helpcontext = 0;
        FileDialogRequest request;
    };

    std::vector<Shown> shown;
    std::deque<Answer> answers;    // for question(); Cancel when empty
    std::deque<bool> saveanyways;  // for saveanyway(); Save Anyway when empty
    std::deque<QString> files;     // for openfile() and savefile(); empty (cancel) when none
    // For rundialog(): each entry acts on the dialog and returns its result; Rejected when none.
    std::deque<std::function<int(QDialog*)>> dialogs;

    void error(QWidget*, const QString& text, Button, int helpcontext) override {
        shown.push_back({"error", text.toStdString(), helpcontext, {}});
    }
    void information(QWidget*, const QString& text) override {
        shown.push_back({"information", text.toStdString(), 0, {}});
    }
    Answer question(QWidget*, const QString& text) override {
        shown.push_back({"question", text.toStdString(), 0, {}});
        return take(answers, Answer::Cancel);
    }
    bool saveanyway(QWidget*, const QString& text) override {
        shown.push_back({"saveanyway", text.toStdString(), 0, {}});
        return take(saveanyways, true);
    }
    QString openfile(QWidget*, const FileDialogRequest& request) override {
        shown.push_back({"open", request.title.toStdString(), 0, request});
        return take(files, QString());
    }
    QString savefile(QWidget*, const FileDialogRequest& request) override {
        shown.push_back({"save", request.title.toStdString(), 0, request});
        return take(files, QString());
    }
    int rundialog(QDialog* dialog) override {
        if (dialogs.empty()) return QDialog::Rejected;
        auto act = std::move(dialogs.front());
        dialogs.pop_front();
        return act(dialog);
    }

    // The texts of the message boxes shown, in order (questions and errors alike).
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const Shown& s : shown)
            if (s.kind == "error" || s.kind == "information" || s.kind == "question")
                out.push_back(s.text);
        return out;
    }

private:
    template <typename T> static T take(std::deque<T>& queue, T otherwise) {
        if (queue.empty()) return otherwise;
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }
};
