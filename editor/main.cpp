// The levels editor's entry point: the window, or a clear message when it cannot start.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "editor/model/datafiles.h"
#include "editor/ui/mainwindow.h"
#include "editor/ui/prompts.h"
#include "shared/datadirs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillnest Levels-Editor v1.2");
    QApplication::setOrganizationName("Quillnest");
    WidgetPrompts prompts;
    EditorSetup setup;
    setup.exedir = QDir(QApplication::applicationDirPath()).absolutePath().toLocal8Bit().toStdString() + "/";
    const DataDirs dirs = datadirsfor(setup.exedir);
    setup.datadir = dirs.gamedir;
    setup.userdir = dirs.userdir;
    // Every file the editor writes goes into the user's folder, its settings too: installed,
    // the user's data folder; portable, the programs' own folder, so a copied folder keeps them.
    setup.settingsfile = QString::fromLocal8Bit(editorsettingsfile(dirs));
    std::unique_ptr<MainWindow> window;
    try {
        window = std::make_unique<MainWindow>(setup, prompts);
    } catch (const std::exception& e) {
        // Without its own pictures the editor cannot draw; it writes nothing and stops.
        prompts.error(nullptr, QString::fromLocal8Bit(e.what()));
        return 1;
    }
    prompts.showhelp = [&window](int context) { window->helptopic(context); };
    window->show();
    // "quillnest-editor FILE.lev" (a file manager's Open With): once the window is up.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        QTimer::singleShot(0, window.get(),
                           [&window, path = arguments[1]] { window->openfromcommandline(path); });
    return QApplication::exec();
}
