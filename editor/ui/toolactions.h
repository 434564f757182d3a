// The tools' commands: the tool bar and Edit → Tools, copy, cut, paste and delete, the zoom in
// the View menu, and the window's size and zoom kept between runs.
#pragma once

#include <QObject>

#include "editor/ui/canvas.h"

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QSettings;

class ToolActions : public QObject {
    Q_OBJECT
  public:
    ToolActions(Canvas& canvas, QMainWindow& window);

    void addto(QMenu* edit, QMenu* view);
    // The window's size, state and zoom of the last run; the default size on the first.
    void restore(const QSettings& settings);
    void remember(QSettings& settings) const;

  public slots:
    void copy();
    void cut();
    void paste();
    void deleteselection();

  private:
    QAction* toolaction(const QString& text, const QString& key, Tool tool);
    void note(const QString& text);

    Canvas& canvas_;
    QMainWindow& window_;
    QActionGroup* tools_;
};
