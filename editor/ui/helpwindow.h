// The window that shows the editor's help file: a browser with Back, Forward and Contents.
#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

// A window of its own beside the editor; it stays open while the editor is used.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // helpfile: the HTML help file, "Editor.hlp" in the program directory.
    explicit HelpWindow(QString helpfile, QWidget* parent = nullptr);

    // Each shows the window and brings it to the front.
    void showcontents();
    // context: the topic's help context number, found as the anchor "topic<context>".
    void showtopic(int context);

    QTextBrowser* browser() const { return browser_; }

  private:
    void showanchor(const QString& anchor);

    QString helpfile_;
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
};
