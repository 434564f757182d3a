// The editor's main window: menus, the file commands and the window's life.
#include "editor/ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include "editor/model/datafiles.h"
#include "editor/model/levelchecks.h"
#include "editor/model/statusline.h"
#include "editor/ui/aboutdialog.h"
#include "editor/ui/canvas.h"
#include "editor/ui/caption.h"
#include "editor/ui/filetext.h"
#include "editor/ui/helpwindow.h"
#include "editor/ui/importdialog.h"
#include "editor/ui/levelsdialog.h"
#include "editor/ui/levelsfiledialog.h"
#include "editor/ui/levfileimportdialog.h"
#include "editor/ui/newlevelsdialog.h"
#include "editor/ui/checksolvable.h"
#include "editor/ui/playlevel.h"
#include "editor/ui/prompts.h"
#include "editor/ui/propertiesdialog.h"
#include "editor/ui/toolactions.h"
#include "shared/config.h"
#include "shared/datadirs.h"
#include "shared/dirlookup.h"
#include "shared/levelssave.h"
#include "shared/supaplexlevels.h"

namespace {

// Connects one document, doc_, with the canvas, the dialogs and the menu. Commands such as
// importlevel end painting, change the document between begin and commit so that one Undo reverses
// them, and finish with updatecommands. Opening or creating a file replaces the content and then
// runs the levels dialog, whose answer in doc_.dialogok decides whether the canvas starts.
// Anything that would drop the open file goes through asktosave first. Settings and configuration
// are read in the constructor and written back in shutdown.
QString qs(const std::string& s) { return QString::fromLocal8Bit(s.data(), static_cast<int>(s.size())); }
std::string ss(const QString& s) { return s.toLocal8Bit().toStdString(); }

// An empty name selects the platform's own settings store; otherwise the named INI file is used.
// Each call makes a fresh object, and values set in it are written out at the latest when it is
// destroyed.
std::unique_ptr<QSettings> opensettings(const QString& file) {
    if (file.isEmpty()) return std::make_unique<QSettings>("Quillnest", "Quillnest Levels-Editor");
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// Without a help file the expected path in the game folder is returned, so the help window always
// gets a path.
std::string helpfile(const DataDirs& dirs) {
    return lookupdatafile(dirs, "Editor.hlp").value_or(dirs.gamedir + "Editor.hlp");
}

} // namespace

// Throws when Editor.dxg is missing or does not load, as the canvas needs its pictures. Trouble
// with the user's folder or the configuration file is only reported, and the editor starts with
// less to offer.
MainWindow::MainWindow(const EditorSetup& setup, Prompts& prompts)
    : setup_(setup), prompts_(prompts) {
    // An empty data folder means the program's folder, and an empty user folder means the data
    // folder. With neither given, both are the program's folder.
    dirs_.gamedir = setup.datadir.empty() ? setup.exedir : setup.datadir;
    dirs_.userdir = setup.userdir.empty() ? dirs_.gamedir : setup.userdir;
    doc_.dirs = dirs_;
    doc_.levels = Tlevels{};
    doc_.editing = false;

    const std::optional<std::string> menupath = lookupdatafile(dirs_, "Editor.dxg");
    if (!menupath)
        throw std::runtime_error("Editor.dxg: the file is missing from " + dirs_.gamedir);
    menu_ = ImageList::load(*menupath);
    doc_.loadedgraphics.clear();
    if (const std::string problem = prepareuserdir(dirs_); !problem.empty()) {
        // Keeps shutdown from trying to write the configuration.
        cansave_ = false;
        prompts_.error(this, qs(problem) + "\n\nThe editor works on, but it cannot keep the "
                                           "game's levels file or its own settings.");
    }
    // Must come before loadstartmarker, which asks the configuration for the character, and before
    // buildmenu, which needs configok_.
    readconfigurationfile();
    doc_.askconfirmations = opensettings(setup.settingsfile)->value("askconfirmations", true).toBool();
    loadstartmarker();

    setWindowTitle(kEditorTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    canvas_ = new Canvas(doc_, menu_, this);
    setCentralWidget(canvas_);
    connect(canvas_, &Canvas::painted, this, &MainWindow::updatecommands);
    connect(canvas_, &Canvas::pointermoved, this, &MainWindow::updateposition);
    // Must exist before buildmenu, which lets it add its own entries to the menus.
    toolactions_ = new ToolActions(*canvas_, *this);

    levelsdialog_ = new LevelsDialog(doc_, prompts_, this);
    // Lets Edit in the dialog load a level's graphics while the dialog is still open.
    levelsdialog_->loadgraphics = [this](const std::string& name) { loadgraphics(name); };
    newdialog_ = new NewLevelsDialog(this);
    levelsfiledialog_ = dirs_.installed() ? new LevelsFileDialog(prompts_, dirs_, this)
                                          : new LevelsFileDialog(prompts_, qs(setup.exedir), this);
    buildmenu();
    statusBar()->setSizeGripEnabled(false);
    position_ = new QLabel(statusBar());
    position_->setContentsMargins(0, 0, 6, 0); // off the window's edge
    statusBar()->addPermanentWidget(position_);
    // Setting the check mark in buildmenu does not emit the triggered signal, so the stored choice
    // is applied to the canvas here.
    showstartposition(showstart_->isChecked());
    // Uses the undo and redo actions, the canvas and the position label, so it has to follow their
    // creation.
    updatecommands();
    resize(sizeHint());
    toolactions_->restore(*opensettings(setup.settingsfile));
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

MainWindow::~MainWindow() = default;

// Reads the configuration into config_ and keeps an unchanged copy beside it. A missing and an
// unreadable file end the same way: configok_ stays false, the menu entry for the game's levels
// file is disabled, and shutdown writes nothing.
void MainWindow::readconfigurationfile() {
    const std::optional<std::string> path = lookupdatafile(dirs_, kConfigurationFile);
    // Written back only into the user's folder: an installed shipped copy stays as it is.
    configpath_ = userfilepath(dirs_.userdir, kConfigurationFile);
    try {
        // Thrown so that a missing file takes the same path as a damaged one.
        if (!path) throw FileError(std::string(kConfigurationFile) + ": the file is missing");
        readconfiguration(*path, config_);
        // shutdown hands both copies to saveconfiguration, the values as read and the values as
        // they are then.
        savedconfig_ = config_;
        configok_ = true;
    } catch (const std::exception& e) {
        // The editor runs on; the file is never overwritten with guesses.
        configok_ = false;
        prompts_.error(this, qs(e.what()) + "\n\nThe game's levels file cannot be chosen until "
                                            "the configuration file is mended.");
    }
}

// Without the file, the entry or a pattern, startmarker_ stays a null image, which
// showstartposition takes as nothing to draw.
void MainWindow::loadstartmarker() {
    const std::optional<std::string> path = lookupdatafile(dirs_, "quillnest.dxg");
    if (!path) return;
    try {
        const ImageList characters = ImageList::load(*path);
        const ImageList::Entry* entry = characters.find(config_.ballcharacter ? "ball" : "divaz");
        if (entry && !entry->patterns.empty()) startmarker_ = entry->patterns.front();
    } catch (const std::exception&) {
        // The marker is a help, not a need: the editor works on without it.
    }
}

// Builds the menus and the two window-wide shortcuts. Actions in filecommands_, together with
// Properties and Play, are switched by enablefilecommands, while New, Open, Recent Files and Exit
// stay available without a file.
void MainWindow::buildmenu() {
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction("&New Levels File", this, &MainWindow::newfile);
    file->addAction("&Open Levels File", this, &MainWindow::openfile);
    recent_ = file->addMenu("&Recent Files");
    // The entries are built each time the menu opens, so files remembered or forgotten since then
    // are right.
    connect(recent_, &QMenu::aboutToShow, this, &MainWindow::fillrecentmenu);
    filecommands_[0] = file->addAction("&Save", this, &MainWindow::save);
    filecommands_[0]->setShortcut(QKeySequence("Ctrl+S"));
    filecommands_[1] = file->addAction("Save &as...", this, &MainWindow::saveas);
    filecommands_[2] = file->addAction("&Close Levels File", this, &MainWindow::closefile);
    properties_ = file->addAction("&Properties...", this, &MainWindow::properties);
    file->addSeparator();
    filecommands_[3] = file->addAction("Add &Level", this, &MainWindow::addlevel);
    filecommands_[3]->setShortcut(QKeySequence("Ctrl+L"));
    filecommands_[4] = file->addAction("&Delete curent Level", this, &MainWindow::deletelevel);
    QMenu* import = file->addMenu("&Import Level");
    // The submenu's own action stands in the array, so disabling it closes off the three import
    // commands at once.
    filecommands_[5] = import->menuAction();
    import->addAction("From SupaPlex Levels File", this, &MainWindow::importlevel);
    import->addAction("From SupaPlex Levels File, All Levels...", this, &MainWindow::importall);
    import->addAction("From Other .lev File", this, &MainWindow::otherlevfile);
    file->addSeparator();
    file->addAction("E&xit", this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu("&Edit");
    undo_ = edit->addAction("&Undo", this, &MainWindow::undo);
    undo_->setShortcut(QKeySequence("Ctrl+Z"));
    redo_ = edit->addAction("&Redo", this, &MainWindow::redo);
    redo_->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")});

    QMenu* view = menuBar()->addMenu("&View");
    showstart_ = view->addAction("Show &Start Position", this, &MainWindow::showstartposition);
    showstart_->setCheckable(true);
    showstart_->setChecked(
        opensettings(setup_.settingsfile)->value("showstartposition", true).toBool());
    toolactions_->addto(edit, view);

    QMenu* options = menuBar()->addMenu("Options");
    filecommands_[6] = options->addAction("&Edit Levels", this, &MainWindow::editlevels);
    filecommands_[6]->setShortcut(QKeySequence("Ctrl+E"));
    levelsfile_ = options->addAction("&Curent Leves-File", this, &MainWindow::gameslevelsfile);
    // Without a configuration that was read there is no value to change and none will be written.
    levelsfile_->setEnabled(configok_);
    confirmations_ = options->addAction("Ask Confirmations", this, &MainWindow::toggleconfirmations);
    confirmations_->setCheckable(true);
    confirmations_->setChecked(doc_.askconfirmations);
    options->addSeparator();
    play_ = options->addAction("&Play This Level", this, &MainWindow::playthislevel);
    play_->setShortcut(QKeySequence(Qt::Key_F5));
    QAction* solvable = options->addAction("Check &Solvable", this, [this] {
        if (!doc_.editing || !doc_.current()) return;
        // Ends a stroke in progress before the content is taken for the check.
        canvas_->endpainting();
        checksolvable(this, prompts_, setup_.exedir, doc_.content(), doc_.currentlevel);
    });
    solvable->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    // This action is not a member, so enablefilecommands cannot reach it; it copies the state of
    // Play instead. The connection has to stand before the enablefilecommands(false) below, or the
    // action would start out enabled.
    connect(play_, &QAction::changed, solvable, [this, solvable] {
        solvable->setEnabled(play_->isEnabled());
    });

    QMenu* help = menuBar()->addMenu("Help");
    help->addAction("&Contents", this, &MainWindow::helpcontents);
    help->addAction("&Getting Started", this, [this] { helptopic(1); });
    help->addAction("&About...", this, &MainWindow::about);

    enablefilecommands(false);

    // The window sees these keys before whatever has the focus.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WindowShortcut);
    connect(escape, &QAction::triggered, this, [this] {
        if (!canvas_->dropfloating()) close(); // Esc drops a pasted block first
    });
    addAction(escape);
    auto* fullscreen = new QAction(this);
    fullscreen->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::ALT | Qt::Key_Enter)});
    fullscreen->setShortcutContext(Qt::WindowShortcut);
    connect(fullscreen, &QAction::triggered, this, [this] {
        canvas_->endpainting(); // the box takes the release of a drag
        prompts_.information(this, "Quillnest Editor cannot run in full screen mode.");
    });
    addAction(fullscreen);
}

// Compares the full text, with its ampersand and dots: "Save &as..." is found, "Save as" is not.
// The first match is returned, and nullptr when there is none.
QAction* MainWindow::action(const QString& text) const {
    for (QAction* a : findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

void MainWindow::enablefilecommands(bool enabled) {
    for (QAction* a : filecommands_) a->setEnabled(enabled);
    properties_->setEnabled(enabled);
    play_->setEnabled(enabled);
}

// Brings the undo state, caption, status line and canvas into line with the document. It is called
// after commands and whenever the canvas reports painting.
void MainWindow::updatecommands() {
    undo_->setEnabled(doc_.canundo());
    redo_->setEnabled(doc_.canredo());
    setWindowTitle(windowcaption(doc_, paused_));
    updateposition();
    canvas_->update();
}

// Also runs by itself on pointer moves, which need none of the other updates.
void MainWindow::updateposition() {
    position_->setText(fromfiletext(pointerstatus(doc_, canvas_->view())));
}

// Returns true when the caller may go on and drop the open content. That includes the case where
// confirmations are switched off. A cancelled question, a cancelled file dialog and a failed save
// each return false, so the caller must stop.
bool MainWindow::asktosave() {
    if (!doc_.editing || !doc_.askconfirmations || doc_.saved()) return true;
    // The name is empty for a new file and for a shipped file opened as a template.
    const QString question =
        doc_.levelsfilename.empty()
            ? QString("This levels file is unsaved.Would you like to save it?")
            : "Save changes to " + qs(doc_.levelsfilename) + "?";
    switch (prompts_.question(this, question)) {
    case Prompts::Answer::Yes:
        // Unsaved work is never thrown away after the user asked to save it.
        return doc_.levelsfilename.empty() ? saveas() : save();
    case Prompts::Answer::No: return true;
    case Prompts::Answer::Cancel: return false;
    }
    // An answer outside the cases above counts as a cancel.
    return false;
}

// Checks, writes, and only then takes over the new name and the saved state. Any refusal or
// failure returns false with the document still unsaved under its old name, which asktosave
// depends on.
bool MainWindow::writefile(const std::string& path) {
    canvas_->endpainting();
    if (inshippedtree(dirs_, path)) { // as root, too: the shipped files stay as installed
        prompts_.error(this, qs(path) +
                                 " is among the shipped files, which are never changed. "
                                 "Save your copy in your own folder, " +
                                 qs(dirs_.userdir) + ".");
        return false;
    }
    // Problems do not forbid saving; the user may decide to save anyway.
    if (const std::vector<std::string> problems = documentproblems(doc_); !problems.empty()) {
        QString text = "These levels cannot be played as they are:\n";
        for (const std::string& line : problems)
            text += "\n" + fromfiletext(line); // level names are the file's text
        if (!prompts_.saveanyway(this, text)) return false;
    }
    std::vector<LevelRecord> added;
    try {
        // Over the file that was opened, levels the levels tool appended meanwhile are kept;
        // another file chosen to be replaced is replaced.
        const LevelsFile content = doc_.content();
        // The test compares the path texts. Only a save to the document's own name passes on
        // knownlevels_, which lets foreign additions be told from levels the editor already knew.
        if (path == doc_.levelsfilename) {
            added = savelevelsfile(path, content, knownlevels_, kEditorMaxLevels);
        } else {
            writelevelsfile(path, content);
            // The next save under this name compares against what was just written.
            knownlevels_ = leveldigests(content);
        }
    } catch (const std::exception& e) {
        prompts_.error(this, qs(e.what()));
        return false;
    }
    // The file already holds these levels, so they join the document as one step. This comes
    // before marksaved, so the document with them counts as saved.
    if (!added.empty()) {
        doc_.begin();
        for (const LevelRecord& level : added)
            doc_.insertrecord(doc_.levelcount() + 1, level);
        doc_.commit();
    }
    doc_.levelsfilename = path;
    remember(qs(path));
    doc_.marksaved();
    if (added.size() == 1)
        prompts_.information(this, "A level that another program added to the file meanwhile was "
                                   "kept; it is now at the end of the list.");
    else if (!added.empty())
        prompts_.information(this, QString::number(added.size()) +
                                       " levels that another program added to the file meanwhile "
                                       "were kept; they are now at the end of the list.");
    updatecommands();
    statusBar()->showMessage("Saved " + documentname(doc_));
    return true;
}

QString MainWindow::asksavename() {
    FileDialogRequest request;
    request.title = "Save levels file";
    // The current name; a file never saved offers the name it was created with.
    request.filename = doc_.levelsfilename.empty() ? qs(doc_.levelsfiletitle) + ".lev"
                                                   : QFileInfo(qs(doc_.levelsfilename)).fileName();
    request.defaultsuffix = "lev";
    request.filters = {"Quillnest levels files (*.lev)", "Single level file (*.qnl)", "All files (*)"};
    // Drops the part after the last slash: "/data/sets/my.lev" gives "/data/sets". A portable copy
    // with a file never saved sets no folder.
    if (!doc_.levelsfilename.empty()) request.directory = qs(doc_.levelsfilename).section('/', 0, -2);
    else if (dirs_.installed())
        request.directory = qs(dirs_.userdir);
    return prompts_.savefile(this, request);
}

// A document without a file name, new or opened as a template, has to ask for one first.
bool MainWindow::save() {
    if (!doc_.levelsfilename.empty()) return writefile(doc_.levelsfilename);
    return saveas();
}

// A cancelled dialog returns false just like a failed write, so a caller about to close the file
// stops.
bool MainWindow::saveas() {
    const QString chosen = asksavename();
    if (chosen.isEmpty()) return false;
    return writefile(ss(chosen));
}

// Callers clear doc_.dialogok beforehand and read it afterwards, because the dialog only ever sets
// it to true. The commands are updated after a cancel too, since Save it, moves and deletions have
// already changed the document.
int MainWindow::runlevelsdialog() {
    canvas_->endpainting();
    levelsdialog_->prepare();
    const int result = prompts_.rundialog(levelsdialog_);
    updatecommands();
    return result;
}

// The new list is assigned only after it has loaded, so after a failure the earlier tiles and
// their name remain together.
void MainWindow::loadgraphics(const std::string& name) {
    const std::optional<std::string> path = finddatafile(dirs_, name);
    try {
        // A missing file is thrown to share the message path with one that does not load.
        if (!path) throw FileError(name + ": no such graphics file in " + dirs_.gamedir);
        tiles_ = ImageList::load(*path);
        doc_.loadedgraphics = name;
    } catch (const std::exception& e) {
        prompts_.error(this, qs(e.what()));
    }
    canvas_->settiles(&tiles_);
}

void MainWindow::startcanvas() {
    canvas_->settiles(&tiles_);
    canvas_->start();
}

// Gathers the author, puts an empty file with one new level in place, and lets the levels dialog
// edit that level. Leaving before the author is accepted keeps the old document; after that point
// it has been replaced.
void MainWindow::newfile() {
    if (!asktosave()) return;
    FileText author;
    for (;;) { // a refused author brings the dialog back with what was typed
        if (prompts_.rundialog(newdialog_) != QDialog::Accepted) return;
        author = tofiletext(newdialog_->author(), "author");
        if (author.problem.isEmpty()) break;
        prompts_.error(this, author.problem);
    }
    LevelsFile fresh;
    fresh.header.reserved = 0;
    fresh.header.author = author.bytes;
    doc_.editing = false;
    doc_.replacecontent(std::move(fresh));
    reseteditor(doc_);
    doc_.levelsfiletitle = ss(newdialog_->name());
    // Cleared here so that a true value after the dialog can only come from its Edit button.
    doc_.dialogok = false;
    doc_.currentlevel = 1;
    addlevelrecord(doc_);
    doc_.resethistory(); // the new file with its first level is the saved state
    runlevelsdialog();
    if (doc_.dialogok) {
        // A document without a current level falls back to a standard set, so the canvas has tiles
        // to start with.
        loadgraphics(doc_.current() ? doc_.current()->graphicsfile : "computer.dxg");
        startcanvas();
    } else {
        // Without Edit the first level is taken out again. Resetting the history afterwards makes
        // that the saved state, so Undo cannot bring the level back.
        droplevelrecord(doc_);
        doc_.resethistory();
    }
    enablefilecommands(true);
    updatecommands();
}

// The question about unsaved work comes first; cancelling either dialog leaves the open file
// alone.
void MainWindow::openfile() {
    if (!asktosave()) return;
    FileDialogRequest request;
    request.title = "Open levels file";
    request.directory = qs(dirs_.userdir);
    request.defaultsuffix = "lev";
    request.filters = {"Levels data file (*.lev)", "All files (*)"};
    request.mustexist = true;
    if (dirs_.installed()) request.places = {qs(dirs_.gamedir)}; // the shipped levels
    const QString chosen = prompts_.openfile(this, request);
    if (chosen.isEmpty()) return;
    openpath(chosen);
}

// Does not ask about unsaved work itself; openfile and openrecent do so before they call it. Once
// the file has been read, the old document is replaced even if the levels dialog is then
// cancelled.
void MainWindow::openpath(const QString& chosen) {
    LevelsFile scratch;
    try {
        // A damaged file leaves the open one as it was.
        scratch = readlevelsfile(ss(chosen), kEditorMaxLevels);
    } catch (const std::exception& e) {
        prompts_.error(this, qs(e.what()));
        return;
    }
    canvas_->endpainting();
    doc_.editing = false;
    reseteditor(doc_);
    doc_.levelsfilename = ss(chosen);
    remember(chosen);
    // Taken from the content as read, so a later save can recognise levels that were added to the
    // file in between.
    knownlevels_ = leveldigests(scratch);
    if (inshippedtree(dirs_, doc_.levelsfilename)) {
        // A template: its Save asks where in the user's folder, offering the same name.
        doc_.levelsfilename.clear();
        // asksavename appends ".lev" to this title. For "my.set.lev" the complete base name is
        // "my.set", so the same name is offered again.
        doc_.levelsfiletitle = ss(QFileInfo(chosen).completeBaseName());
        statusBar()->showMessage("A shipped file, opened as a template: Save puts your copy in "
                                 "your own folder");
    }
    doc_.replacecontent(std::move(scratch));
    doc_.dialogok = false;
    doc_.previouslevel = 1;
    doc_.currentlevel = 1;
    runlevelsdialog();
    if (doc_.dialogok) {
        // A file may hold no level, and then there is no graphics file to load.
        if (const LevelRecord* level = doc_.current()) loadgraphics(level->graphicsfile);
        startcanvas();
    }
    // Done after a cancelled dialog as well, because the file has been opened either way.
    enablefilecommands(true);
    updatecommands();
}

namespace {
// Staying below ten gives each entry in the menu a single digit as its shortcut key.
constexpr int kRecentFiles = 8;
}

// Read from the settings on each call, so no second copy has to be kept in step. A missing key
// gives an empty list.
QStringList MainWindow::recentfiles() const {
    return opensettings(setup_.settingsfile)->value("recentfiles").toStringList();
}

// Absolute paths make one entry of a file that was named in different ways. A known file moves to
// the front: from A, B, C, remembering C gives C, A, B. A ninth entry pushes out the last.
void MainWindow::remember(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList list = recentfiles();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > kRecentFiles)
        list.removeLast();
    opensettings(setup_.settingsfile)->setValue("recentfiles", list);
}

// Expects the path as it is stored, in the absolute form that remember wrote.
void MainWindow::forget(const QString& path) {
    QStringList list = recentfiles();
    list.removeAll(path);
    opensettings(setup_.settingsfile)->setValue("recentfiles", list);
}

void MainWindow::fillrecentmenu() {
    recent_->clear();
    const QStringList list = recentfiles();
    for (int k = 0; k < list.size(); ++k) {
        const QString path = list[k];
        // The path is captured by value, since the list is gone by the time the entry is chosen.
        recent_->addAction(QString("&%1 %2").arg(k + 1).arg(path), this,
                           [this, path] { openrecent(path); });
    }
    // A disabled line keeps the menu from opening empty.
    if (list.isEmpty()) recent_->addAction("(none)")->setEnabled(false);
}

void MainWindow::openfromcommandline(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        prompts_.error(this,
                       "The levels file " + path + " cannot be opened: there is no such file.");
        return;
    }
    // Made absolute because asksavename later cuts the folder out of the stored name.
    openpath(QFileInfo(path).absoluteFilePath());
}

// Looks for the file before asking to save, so a vanished file costs the user no needless
// question.
void MainWindow::openrecent(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        forget(path);
        prompts_.error(this, "The file " + path +
                                 " is no longer there; it is taken off the recent files.");
        return;
    }
    if (!asktosave()) return;
    openpath(path);
}

// Only stops the editing; the content stays in doc_ until the next file replaces it, and
// doc_.editing keeps the commands from using it.
void MainWindow::closefile() {
    if (!asktosave()) return;
    canvas_->stop();
    doc_.editing = false;
    doc_.resethistory(); // Undo must not reach into a closed file
    enablefilecommands(false);
    updatecommands();
}

// Reports the refusal itself, so callers just return. A count that lands exactly on the limit
// still fits.
bool MainWindow::roomforlevels(int count) {
    if (doc_.levelcount() + count <= kEditorMaxLevels) return true;
    prompts_.error(this, kTooManyLevels);
    return false;
}

// Adds a level and lets the levels dialog edit it, with three outcomes. Edit keeps everything and
// shows the level. Leaving with nothing else changed rolls the whole step back. Leaving after
// other changes keeps those and removes only the new level, unless fields were applied to it.
void MainWindow::addlevel() {
    if (!doc_.editing || !roomforlevels(1)) return;
    canvas_->endpainting();
    // Levels are remembered by id because the dialog can move them; 0 stands for no level before.
    const uint64_t before = doc_.current() ? doc_.recordid(doc_.currentlevel) : 0;
    doc_.begin(); // the add and whatever the dialog does are one step
    addlevelrecord(doc_);
    const uint64_t added = doc_.recordid(doc_.currentlevel);
    doc_.dialogok = false;
    runlevelsdialog();
    if (doc_.dialogok) {
        doc_.commit();
        afteredit();
    } else if (doc_.openchanges() == 1) {
        doc_.rollback(); // only the add: a cancel leaves no trace
    } else {
        // findrecord gives a number above 0 only if the level still exists; it may have been
        // deleted in the dialog.
        if (const int k = doc_.findrecord(added); k > 0 && !levelsdialog_->applied().count(added)) {
            // The added level, wherever moves took it, gives way to the level that was current
            // before; a level the user applied fields to stays.
            doc_.currentlevel = k;
            doc_.previouslevel = before ? doc_.findrecord(before) : 0;
            // Removing level k moves the later ones down by one: with k = 3, a previous level at 5
            // is then at 4.
            if (doc_.previouslevel > k) --doc_.previouslevel;
            droplevelrecord(doc_);
        }
        doc_.commit();
    }
    updatecommands();
}

// Brings the canvas to the current level after an accepted dialog. Graphics are loaded only when
// the level wants another set or no tiles are there yet.
void MainWindow::afteredit() {
    const LevelRecord* level = doc_.current();
    if (!level) return;
    if (level->graphicsfile != doc_.loadedgraphics || tiles_.empty())
        loadgraphics(level->graphicsfile);
    // Edit always shows the chosen level, also when the canvas was never started.
    if (!canvas_->running()) startcanvas();
}

void MainWindow::properties() {
    if (!doc_.editing) return;
    canvas_->endpainting();
    // Made on first use and kept for later calls.
    if (!propertiesdialog_) propertiesdialog_ = new PropertiesDialog(this);
    // Filled before the loop, not in it, so a refused text stays for correction while one from an
    // earlier cancelled run is gone.
    propertiesdialog_->setauthor(fromfiletext(doc_.levels.author));
    FileText author;
    for (;;) { // a refused author brings the dialog back with what was typed
        if (prompts_.rundialog(propertiesdialog_) != QDialog::Accepted) return;
        author = tofiletext(propertiesdialog_->author(), "author");
        if (author.problem.isEmpty()) break;
        prompts_.error(this, author.problem);
    }
    doc_.begin();
    doc_.setauthor(author.bytes);
    doc_.commit();
    updatecommands();
}

void MainWindow::deletelevel() {
    if (!doc_.editing) return;
    canvas_->endpainting();
    droplevelrecord(doc_);
    updatecommands();
}

// The dialog's changes are undo steps of their own, so nothing is grouped here; the flag only
// decides whether the canvas turns to the level.
void MainWindow::editlevels() {
    if (!doc_.editing) {
        prompts_.error(this, "You must first open or create a new levels file");
        return;
    }
    doc_.dialogok = false;
    runlevelsdialog();
    if (doc_.dialogok) afteredit();
}

void MainWindow::otherlevfile() {
    // Room for one level is tested before any dialog appears; the real number is tested once the
    // choice is known.
    if (!doc_.editing || !roomforlevels(1)) return;
    FileDialogRequest request;
    request.title = "Import from another levels file";
    request.directory = qs(dirs_.userdir);
    request.defaultsuffix = "lev";
    request.filters = {"Levels data file (*.lev)", "All files (*)"};
    request.mustexist = true;
    if (dirs_.installed()) request.places = {qs(dirs_.gamedir)};
    const QString chosen = prompts_.openfile(this, request);
    if (chosen.isEmpty()) return;
    LevelsFile source; // only read
    try {
        source = readlevelsfile(ss(chosen), kEditorMaxLevels);
    } catch (const std::exception& e) {
        prompts_.error(this, qs(e.what()));
        return;
    }
    canvas_->endpainting();
    if (!levfiledialog_) levfiledialog_ = new LevFileImportDialog(this);
    levfiledialog_->prepare(source);
    if (prompts_.rundialog(levfiledialog_) != QDialog::Accepted) return;
    const std::vector<int> levels = levfiledialog_->chosen();
    if (levels.empty() || !roomforlevels(static_cast<int>(levels.size()))) return;
    doc_.begin(); // all of them are one step
    // The number that the first imported level will get. With five levels and three imported they
    // become 6, 7 and 8, and 6 is made current.
    const int first = doc_.levelcount() + 1;
    // The chosen numbers count from 1, the vector from 0.
    for (int k : levels)
        doc_.insertrecord(doc_.levelcount() + 1, source.levels[static_cast<size_t>(k - 1)]);
    doc_.previouslevel = doc_.currentlevel;
    doc_.currentlevel = first;
    doc_.commit();
    // A canvas that is not running needs no tiles yet; afteredit loads them when Edit starts it.
    if (const LevelRecord* level = doc_.current();
        level && canvas_->running() && level->graphicsfile != doc_.loadedgraphics)
        loadgraphics(level->graphicsfile);
    updatecommands();
}

// Changes config_ in memory only; shutdown writes it to the file. An empty name is ignored.
void MainWindow::gameslevelsfile() {
    levelsfiledialog_->setvalue(qs(config_.levelsfile));
    if (prompts_.rundialog(levelsfiledialog_) == QDialog::Accepted &&
        !levelsfiledialog_->value().isEmpty())
        config_.levelsfile = ss(levelsfiledialog_->value());
}

// Takes effect with the next asktosave and is stored in the settings at shutdown.
void MainWindow::toggleconfirmations() { doc_.askconfirmations = confirmations_->isChecked(); }

// The canvas gets a pointer to the member image, or nullptr to draw no marker. A marker that could
// not be loaded counts as hidden.
void MainWindow::showstartposition(bool show) {
    canvas_->setstartmarker(show && !startmarker_.isNull() ? &startmarker_ : nullptr);
}

// Hands over the document's content, not the file, so unsaved changes are played too. The old
// status text is cleared first, so it cannot pass for the result of this run.
void MainWindow::playthislevel() {
    if (!doc_.editing || !doc_.current()) return;
    canvas_->endpainting();
    statusBar()->clearMessage();
    const QString ended =
        playlevel(this, prompts_, setup_.exedir, doc_.content(), doc_.currentlevel);
    if (!ended.isEmpty()) statusBar()->showMessage(ended);
}

void MainWindow::undo() {
    // A stroke in progress is ended before the history moves; redo does the same.
    canvas_->endpainting();
    doc_.undo();
    updatecommands();
}

void MainWindow::redo() {
    canvas_->endpainting();
    doc_.redo();
    updatecommands();
}

// Creates the one help window on first use and moves it to the owner that can take input at the
// time.
HelpWindow* MainWindow::helpwindow() {
    // Over a modal dialog only the dialog's own windows take input: the help becomes one.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = this;
    if (!help_)
        help_ = new HelpWindow(qs(helpfile(dirs_)), owner);
    else if (help_->parentWidget() != owner)
        help_->setParent(owner, help_->windowFlags());
    return help_;
}

void MainWindow::helpcontents() {
    helpwindow()->showcontents();
}

void MainWindow::helptopic(int context) {
    helpwindow()->showtopic(context);
}

void MainWindow::about() {
    if (!aboutdialog_) {
        QPixmap picture;
        // Without the picture the dialog receives a null pixmap and still opens.
        if (const ImageList::Entry* entry = menu_.find("about"); entry && !entry->patterns.empty())
            picture = QPixmap::fromImage(entry->patterns.front());
        aboutdialog_ = new AboutDialog(picture, this);
    }
    prompts_.rundialog(aboutdialog_);
}

// Nothing is stopped or stored until the user has agreed to close; an ignored event keeps the
// window open with the file as it was.
void MainWindow::closeEvent(QCloseEvent* event) {
    canvas_->endpainting();
    if (!asktosave()) {
        event->ignore();
        return;
    }
    shutdown();
    event->accept();
}

// Stores the configuration and then the settings. A failure with the configuration is reported and
// does not keep the settings from being stored.
void MainWindow::shutdown() {
    canvas_->stop();
    // Both flags must hold: the configuration was read, and the user's folder can be written.
    if (configok_ && cansave_) { // an unusable folder was reported at start
        try {
            saveconfiguration(configpath_, savedconfig_, config_);
        } catch (const std::exception& e) {
            prompts_.error(this, qs(e.what()));
        }
    }
    const std::unique_ptr<QSettings> settings = opensettings(setup_.settingsfile);
    settings->setValue("askconfirmations", doc_.askconfirmations);
    settings->setValue("showstartposition", showstart_->isChecked());
    toolactions_->remember(*settings);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // The flag follows the window's activation and changes the caption only when that does.
        paused_ = !isActiveWindow();
        setWindowTitle(windowcaption(doc_, paused_));
    }
    QMainWindow::changeEvent(event);
}

// Returns nullopt for a cancel and for an unreadable file. The error has been shown by then, so
// callers simply return.
std::optional<SupaplexLevels> MainWindow::readsupaplexfile() {
    FileDialogRequest request;
    request.title = "Open SupaPlex levels file";
    request.filename = "Levels.dat";
    request.defaultsuffix = "dat";
    request.filters = {"Supaplex levels file (*.dat)", "Others data file (*.d*)", "All files (*)"};
    request.mustexist = true;
    const QString chosen = prompts_.openfile(this, request);
    if (chosen.isEmpty()) return std::nullopt;
    try {
        return readsupaplexlevels(ss(chosen));
    } catch (const std::exception& e) {
        prompts_.error(this, qs(e.what()));
        return std::nullopt;
    }
}

void MainWindow::importlevel() {
    if (!doc_.editing || !roomforlevels(1)) return;
    const std::optional<SupaplexLevels> source = readsupaplexfile();
    if (!source) return;
    canvas_->endpainting();
    if (!importdialog_) importdialog_ = new ImportDialog(prompts_, dirs_, this);
    doc_.begin(); // the import is one step; a cancelled one leaves no trace
    // The new level reserves the place and serves as the base that is copied and filled below;
    // rollback removes it again.
    addlevelrecord(doc_);
    doc_.dialogok = false;
    importdialog_->prepare(*source);
    if (prompts_.rundialog(importdialog_) == QDialog::Accepted && importdialog_->importlevel() > 0) {
        doc_.dialogok = true;
        auto level = std::make_unique<LevelRecord>(*doc_.current());
        // ImportDialog::importclick has already accepted both texts, so only the converted bytes
        // are taken here.
        level->levelname = tofiletext(importdialog_->levelname(), "level name").bytes;
        level->graphicsfile = tofiletext(importdialog_->graphicsfile(), "graphics file").bytes;
        translatesupaplexlevel(*source, importdialog_->importlevel(), *level);
        doc_.replacerecord(doc_.currentlevel, *level);
        doc_.commit();
    } else {
        doc_.rollback();
    }
    updatecommands();
}

// Needs room for the full set of levels before it asks for a file. The levels are appended in one
// step, so a single Undo removes them together.
void MainWindow::importall() {
    if (!doc_.editing || !roomforlevels(kSupaplexLevels)) return;
    const std::optional<SupaplexLevels> source = readsupaplexfile();
    if (!source) return;
    canvas_->endpainting();
    doc_.begin();
    const int first = doc_.levelcount() + 1;
    auto level = std::make_unique<LevelRecord>();
    for (int n = 1; n <= kSupaplexLevels; ++n) {
        // One record serves for each level in turn; resetting it keeps anything of the level
        // before from carrying over.
        setnewlevel(*level);
        level->levelname = importlevelname(supaplextitle(*source, n));
        translatesupaplexlevel(*source, n, *level);
        doc_.insertrecord(doc_.levelcount() + 1, *level);
    }
    // The first imported level becomes current, and the one shown before is kept as the previous
    // level.
    doc_.previouslevel = doc_.currentlevel;
    doc_.currentlevel = first;
    doc_.commit();
    updatecommands();
}
