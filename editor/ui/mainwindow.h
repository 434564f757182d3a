// The editor's main window: the menu, the commands on the levels file, start-up and shut-down.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "editor/model/document.h"
#include "editor/ui/imagelist.h"
#include "shared/settings.h"
#include "shared/supaplexlevels.h"

class Canvas;
class HelpWindow;
class LevelsDialog;
class LevelsFileDialog;
class LevFileImportDialog;
class NewLevelsDialog;
class PropertiesDialog;
class AboutDialog;
class ImportDialog;
class Prompts;
class QAction;
class QLabel;
class QMenu;
class ToolActions;

struct EditorSetup {
    std::string exedir;       // the program's folder, with a trailing separator
    std::string datadir;      // the shipped data files, with a trailing separator; empty: exedir
    std::string userdir;      // where the configuration is written, looked in first; empty: datadir
    QString settingsfile;     // where Ask Confirmations is kept; empty: the user's settings
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Makes the user's folder when installed, loads "Editor.dxg" and reads the configuration;
    // throws std::runtime_error with the message to show when the editor cannot run (its
    // pictures are missing or damaged).
    MainWindow(const EditorSetup& setup, Prompts& prompts);
    ~MainWindow() override;

    LevelsDocument& document() { return doc_; }
    Canvas* canvas() const { return canvas_; }
    const Configuration& configuration() const { return config_; }
    bool configurationread() const { return configok_; }
    QAction* action(const QString& text) const; // a menu item by its caption
    LevelsDialog* levelsdialog() const { return levelsdialog_; }
    ImportDialog* importdialog() const { return importdialog_; }
    const ImageList& tiles() const { return tiles_; }
    // The recent files, newest first.
    QStringList recentfiles() const;

public slots:
    void newfile();
    void openfile();
    void openrecent(const QString& path);
    // The file named on the command line; a clear message when there is none such.
    void openfromcommandline(const QString& path);
    bool save();
    bool saveas();
    void closefile();
    void properties(); // the file's author
    void addlevel();
    void deletelevel();
    void editlevels();
    void importlevel();
    void importall();
    void otherlevfile();
    void gameslevelsfile();
    void toggleconfirmations();
    void playthislevel();
    void showstartposition(bool show);
    void undo();
    void redo();
    void helpcontents();
    void helptopic(int context);
    void about();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildmenu();
    void enablefilecommands(bool enabled);
    void updatecommands(); // the menu, the caption and the status bar after a change
    void updateposition();
    // The unsaved-changes question; false when the command that asks must stop.
    bool asktosave();
    bool writefile(const std::string& path);
    QString asksavename();
    int runlevelsdialog();
    void loadgraphics(const std::string& name);
    void startcanvas();
    // After the levels dialog's Edit: the chosen level's set loaded and the canvas running.
    void afteredit();
    HelpWindow* helpwindow();
    void readconfigurationfile();
    void loadstartmarker();
    void openpath(const QString& chosen);
    void remember(const QString& path);
    void forget(const QString& path);
    void fillrecentmenu();
    void shutdown();
    bool roomforlevels(int count);
    std::optional<SupaplexLevels> readsupaplexfile();

    EditorSetup setup_;
    DataDirs dirs_;
    Prompts& prompts_;
    LevelsDocument doc_;
    ImageList menu_;
    ImageList tiles_;
    Configuration config_;
    Configuration savedconfig_; // as read or last written: a save writes only what changed since
    std::vector<uint64_t> knownlevels_; // digests of the open file's levels as read or last saved
    std::string configpath_;
    bool configok_ = false;
    bool cansave_ = true; // false when the user's folder cannot take files

    Canvas* canvas_ = nullptr;
    ToolActions* toolactions_ = nullptr;
    LevelsDialog* levelsdialog_ = nullptr;
    NewLevelsDialog* newdialog_ = nullptr;
    LevelsFileDialog* levelsfiledialog_ = nullptr;
    AboutDialog* aboutdialog_ = nullptr;
    ImportDialog* importdialog_ = nullptr;
    PropertiesDialog* propertiesdialog_ = nullptr;
    LevFileImportDialog* levfiledialog_ = nullptr;
    QPointer<HelpWindow> help_; // a modal dialog that owns it may take it along

    QAction* filecommands_[7] = {};
    QAction* properties_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* confirmations_ = nullptr;
    QAction* levelsfile_ = nullptr;
    QAction* play_ = nullptr;
    QAction* showstart_ = nullptr;
    QMenu* recent_ = nullptr;
    QLabel* position_ = nullptr; // the pointer's cell and the selected tile
    bool paused_ = false;        // the window is not the active one
    QImage startmarker_; // the configured character; null when its pictures are missing
};
