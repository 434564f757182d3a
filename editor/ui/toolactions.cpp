// Building the tools' menus and tool bar and carrying out their commands.
#include "editor/ui/toolactions.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include "editor/ui/blockclipboard.h"
#include "editor/ui/canvas.h"

namespace {
// Ties menus, a tool bar and shortcuts to the canvas and reports on the window's status bar. The
// canvas holds the current tool; the tool actions ask it for a change and take their check marks
// from its signal. Copy and cut move a block of cells from the canvas to the clipboard, and paste
// hands one back to float until it is laid. The window's size and the zoom pass through the
// settings between runs.
QString zoomtext(int cellpixels) {
    // Only %1 is replaced; the % without a digit stays as text, so cells drawn at twice
    // kCellPixels give "Zoom 200 %".
    return QString("Zoom %1 %").arg(qRound(cellpixels * 100.0 / kCellPixels));
}
} // namespace

// The window is the Qt parent and so deletes this object. The canvas is held only by reference and
// must live as long as the actions can be triggered.
ToolActions::ToolActions(Canvas& canvas, QMainWindow& window)
    : QObject(&window), canvas_(canvas), window_(window), tools_(new QActionGroup(this)) {
    connect(&canvas_, &Canvas::message, this, &ToolActions::note);
    connect(&canvas_, &Canvas::zoomed, this, [this](int px) { note(zoomtext(px)); });
}

void ToolActions::note(const QString& text) {
    // The message vanishes after 6000 ms, or sooner when another replaces it.
    window_.statusBar()->showMessage(text, 6000);
}

// The group is exclusive, as QActionGroup is by default, so checking one tool unchecks the others.
// The first check mark comes from the canvas's present tool.
QAction* ToolActions::toolaction(const QString& text, const QString& key, Tool tool) {
    QAction* action = tools_->addAction(text);
    action->setCheckable(true);
    action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setChecked(tool == canvas_.tool());
    // triggered is not emitted by setChecked, so the handler of toolchanged below cannot call
    // settool again in a loop.
    connect(action, &QAction::triggered, this, [this, tool] { canvas_.settool(tool); });
    // A tool chosen elsewhere shows in the menu and the tool bar too.
    connect(&canvas_, &Canvas::toolchanged, action,
            [action, tool](Tool now) { action->setChecked(now == tool); });
    return action;
}

// Meant to be called once: each call adds another tool bar and another set of actions with the
// same shortcuts.
void ToolActions::addto(QMenu* edit, QMenu* view) {
    QToolBar* bar = window_.addToolBar("Tools");
    bar->setObjectName("tools");
    bar->setMovable(false);
    bar->setFloatable(false);
    QMenu* tools = edit->addMenu("&Tools");
    const struct {
        const char* text;
        const char* key;
        Tool tool;
    } kinds[] = {{"&Brush", "B", Tool::Brush},
                 {"&Rectangle", "R", Tool::Rectangle},
                 {"&Fill", "F", Tool::Fill},
                 {"&Select", "S", Tool::Select}};
    for (const auto& kind : kinds) {
        QAction* action = toolaction(kind.text, kind.key, kind.tool);
        // The & that marks the menu's access key is taken out, giving "Brush (B)" or "Rectangle
        // (R), Shift: outline".
        action->setToolTip(QString(kind.text).remove('&') + " (" + kind.key + ")" +
                           (kind.tool == Tool::Rectangle ? ", Shift: outline" : ""));
        tools->addAction(action);
        bar->addAction(action);
    }

    edit->addSeparator();
    const struct {
        const char* text;
        QKeySequence key;
        void (ToolActions::*slot)();
    } commands[] = {
        {"Cu&t", QKeySequence::Cut, &ToolActions::cut},
        {"&Copy", QKeySequence::Copy, &ToolActions::copy},
        {"&Paste", QKeySequence::Paste, &ToolActions::paste},
        {"&Delete Selection", QKeySequence(Qt::Key_Delete), &ToolActions::deleteselection}};
    for (const auto& command : commands) {
        QAction* action = edit->addAction(command.text, this, command.slot);
        action->setShortcut(command.key);
        action->setShortcutContext(Qt::WindowShortcut);
    }

    view->addSeparator();
    QAction* in = view->addAction("Zoom &In", &canvas_, &Canvas::zoomin);
    // Plus often shares its key with = and needs Shift, so Ctrl with the bare key zooms in as
    // well.
    in->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction* out = view->addAction("Zoom &Out", &canvas_, &Canvas::zoomout);
    out->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QAction* actual =
        view->addAction("&Actual Size", &canvas_, [this] { canvas_.setcellpixels(kCellPixels); });
    actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    view->addAction("&Fit Level", &canvas_, &Canvas::fitlevel);
    for (QAction* action : {in, out, actual})
        action->setShortcutContext(Qt::WindowShortcut);
}

void ToolActions::copy() {
    const CellBlock block = canvas_.copyselection();
    if (block.empty()) {
        note("Select cells with the Select tool (S) first.");
        return;
    }
    putblock(block);
    note(QString("Copied %1 x %2 cells.").arg(block.width).arg(block.height));
}

void ToolActions::cut() {
    const CellBlock block = canvas_.cutselection();
    // The clipboard keeps its content when nothing was cut.
    if (block.empty()) {
        note("Select cells with the Select tool (S) first.");
        return;
    }
    putblock(block);
}

void ToolActions::deleteselection() {
    if (!canvas_.deleteselection()) note("Select cells with the Select tool (S) first.");
}

void ToolActions::paste() {
    // Tested before the clipboard is read; paste then does nothing and shows no message.
    if (!canvas_.running()) return;
    std::optional<CellBlock> block = takeblock();
    if (!block) {
        note("The clipboard holds no cells.");
        return;
    }
    // Shown first, so that a message sent by the canvas while the block starts to float is not
    // overwritten by this hint.
    note("Click to lay the cells; Esc drops them.");
    canvas_.startfloating(std::move(*block));
}

void ToolActions::restore(const QSettings& settings) {
    const QSize size = settings.value("windowsize").toSize();
    // A missing entry gives an invalid size, and the window keeps the one it has. Resizing comes
    // before maximizing, so that this size is there to return to.
    if (size.isValid()) window_.resize(size);
    if (settings.value("windowmaximized", false).toBool())
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    canvas_.setcellpixels(settings.value("cellpixels", kCellPixels).toInt());
}

void ToolActions::remember(QSettings& settings) const {
    settings.setValue("windowmaximized", window_.isMaximized());
    // The size of a maximized window is not stored. If 1000 x 700 was saved earlier and the window
    // is closed maximized, the next run sets 1000 x 700 and then maximizes.
    if (!window_.isMaximized()) settings.setValue("windowsize", window_.size());
    settings.setValue("cellpixels", canvas_.view().cellpixels);
}
