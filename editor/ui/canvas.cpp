// Drawing the canvas and handing mouse events to the model or to the tools.
#include "editor/ui/canvas.h"

#include <algorithm>
#include <array>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "editor/model/document.h"
#include "editor/model/startcell.h"
#include "editor/model/statusline.h"
#include "editor/model/tilenames.h"
#include "editor/model/viewclamp.h"
#include "editor/ui/emptyhint.h"
#include "editor/ui/framedraw.h"
#include "editor/ui/toolpreview.h"

namespace {
const ImageList& emptylist() {
    // Static, so the returned reference stays valid after the call.
    static const ImageList list;
    return list;
}

// The zoom steps: cells of a whole number of pixels, 25 % to 200 %.
constexpr std::array<int, 8> kZoomSteps = {10, 15, 20, 30, 40, 50, 60, 80};
} // namespace

Canvas::Canvas(LevelsDocument& doc, const ImageList& menu, QWidget* parent)
    : QWidget(parent), doc_(doc), menu_(menu) {
    setMinimumSize(kWindowWidth, kCanvasHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(kWindowWidth, kCanvasHeight);
    // Without tracking, moves would arrive only with a button held, and the pointer drawing, the
    // status and the scrolling all follow plain moves.
    setMouseTracking(true);
    // Tells Qt not to erase the background, so paintEvent has to cover the whole widget on each of
    // its paths.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(16); // about the display rate; only while the view scrolls
    connect(&timer_, &QTimer::timeout, this, &Canvas::tick);
}

void Canvas::settiles(const ImageList* tiles) {
    // Only the pointer is kept: the list must outlive its use here. The scaled copy is made again
    // on each call, so a changed list has to be set again to show at other zooms.
    tiles_ = tiles;
    zoomed_ =
        tiles_ && view_.cellpixels != kCellPixels ? tiles_->scaled(view_.cellpixels) : ImageList();
    update();
}

const ImageList& Canvas::celltiles() const {
    if (!tiles_) return emptylist();
    return view_.cellpixels == kCellPixels ? *tiles_ : zoomed_;
}

void Canvas::start() {
    // Set before follow, which starts the timer only on a running canvas.
    doc_.canvasrunning = true;
    setCursor(Qt::BlankCursor);
    // No time has passed, so 0 is given; the result is the pointer kind that paintEvent draws.
    kind_ = scrollview(doc_, 0, view_);
    update();
    follow();
}

void Canvas::stop() {
    // Open painting is ended while the canvas still counts as running, before its state is
    // cleared.
    endpainting();
    floating_.reset();
    selection_.reset();
    doc_.canvasrunning = false;
    timer_.stop();
    unsetCursor();
    update();
}

void Canvas::setstartmarker(const QImage* marker) {
    startmarker_ = marker;
    update();
}

bool Canvas::running() const {
    return doc_.canvasrunning;
}

void Canvas::endpainting() {
    // Read before the release, which may clear it. The signal is sent only if painting was under
    // way, so callers can call this at any time.
    const bool was = doc_.painting;
    mouserelease(doc_);
    dragging_ = false; // a rectangle whose release was lost is not laid
    if (was) emit painted();
}

ImageWidths Canvas::widths() const {
    if (!tiles_) return {};
    return tiles_->widths();
}

void Canvas::settool(Tool tool) {
    // Setting the present tool again sends no signal, so a toolbar that answers toolchanged by
    // calling back does not loop.
    if (tool == tool_) return;
    dragging_ = false;
    tool_ = tool;
    if (tool_ != Tool::Select) selection_.reset();
    update();
    emit toolchanged(tool);
}

void Canvas::setselection(std::optional<CellRect> selection) {
    selection_ = selection;
    update();
}

CellBlock Canvas::copyselection() const {
    if (!running() || !selection_) return {};
    return copyblock(doc_, *selection_);
}

CellBlock Canvas::cutselection() {
    if (!running() || !selection_) return {};
    // A brush stroke still open is ended first, so the cut becomes a step of its own.
    endpainting();
    CellBlock block = cutblock(doc_, *selection_);
    emit painted();
    update();
    return block;
}

bool Canvas::deleteselection() {
    if (!running() || !selection_) return false;
    endpainting();
    emptyblock(doc_, *selection_);
    emit painted();
    update();
    return true;
}

void Canvas::startfloating(CellBlock block) {
    if (block.empty()) return;
    // Ends a stroke or a rectangle drag, so neither goes on beneath the floating block.
    endpainting();
    floating_ = std::move(block);
    update();
}

bool Canvas::dropfloating() {
    if (!floating_) return false;
    floating_.reset();
    update();
    return true;
}

void Canvas::setcellpixels(int cellpixels, QPoint anchor) {
    cellpixels = std::clamp(cellpixels, kMinCellPixels, kMaxCellPixels);
    if (cellpixels == view_.cellpixels) return;
    // The level point under the anchor stays there.
    const double ratio = double(cellpixels) / view_.cellpixels;
    // With scroll 100, anchor 300 and a zoom from 40 to 80 this gives (100 + 300) * 2 - 300 = 500.
    // The anchor was over cell offset 400 / 40 = 10 and still is: 800 / 80 = 10.
    doc_.scrollx = (doc_.scrollx + anchor.x()) * ratio - anchor.x();
    doc_.scrolly = (doc_.scrolly + anchor.y()) * ratio - anchor.y();
    // Must follow the scroll sums, which need the old size, and come before settiles, which scales
    // the images to the new one.
    view_.cellpixels = cellpixels;
    settiles(tiles_);
    kind_ = scrollview(doc_, 0, view_);
    update();
    emit zoomed(cellpixels);
}

void Canvas::setcellpixels(int cellpixels) {
    // The centre of the part left of the panel.
    setcellpixels(cellpixels, QPoint(view_.panelx() / 2, view_.height / 2));
}

void Canvas::zoomstep(bool in, QPoint anchor) {
    // From a size between the steps (a fitted level) to the next step either way.
    const int now = view_.cellpixels;
    if (in) {
        // The first step larger than the present size: 33 goes to 40, and 40 goes to 50. At 80
        // there is none and the zoom stays.
        const auto next = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
        if (next != kZoomSteps.end()) setcellpixels(*next, anchor);
    } else {
        // The first step not smaller than the present size, so the one before it is smaller: both
        // 33 and 40 go to 30.
        const auto next = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), now);
        if (next != kZoomSteps.begin()) setcellpixels(*(next - 1), anchor);
    }
    update();
}

void Canvas::zoomin() {
    zoomstep(true, QPoint(view_.panelx() / 2, view_.height / 2));
}
void Canvas::zoomout() {
    zoomstep(false, QPoint(view_.panelx() / 2, view_.height / 2));
}

void Canvas::fitlevel() {
    const LevelRecord* level = doc_.current();
    // Also keeps the divisions below from dividing by zero.
    if (!level || level->width < 1 || level->height < 1) return;
    // The tighter direction decides, rounded down: 600 pixels for 25 columns give 24, 400 for 20
    // rows give 20, so cells become 20 pixels. setcellpixels still clamps this, so a very large
    // level may not fit whole.
    setcellpixels(std::min(view_.panelx() / level->width, view_.height / level->height),
                  QPoint(0, 0));
    // Done here as well because setcellpixels returns early, leaving the scroll alone, when the
    // size does not change.
    doc_.scrollx = 0;
    doc_.scrolly = 0;
    kind_ = scrollview(doc_, 0, view_);
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!running() || !doc_.editing) {
        painter.fillRect(rect(), Qt::black);
        drawemptyhint(painter, rect(), doc_.editing, recent_);
        return;
    }
    // Whatever changed the level since the last frame (Edit, undo, another level), the view
    // stays on it.
    clampview(doc_, view_);
    const ImageList& tiles = tiles_ ? *tiles_ : emptylist();
    // Back to front: the scene, the tool's preview over it, and the pointer on top.
    drawscene(painter, doc_, tiles, celltiles(), menu_, startmarker_, view_);
    drawtoolpreview(painter);
    const bool brush = tool_ == Tool::Brush && !floating_;
    drawpointer(painter, doc_, celltiles(), menu_, kind_, brush, view_);
    ++frames_;
}

void Canvas::drawtoolpreview(QPainter& painter) const {
    const CellPos here = cellatpointer(doc_, view_);
    const bool overlevel = doc_.cursorx < view_.panelx();
    // A floating block takes precedence over the tool, as it does in presstool, so the preview
    // shows what a press would do.
    if (floating_) {
        if (overlevel) drawblockpreview(painter, doc_, celltiles(), view_, *floating_, here);
        return;
    }
    if (tool_ == Tool::Rectangle && dragging_) {
        // Read at each repaint, so the preview can switch between outline and filled during a
        // drag.
        const bool outline = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        drawrectanglepreview(painter, doc_, celltiles(), view_, spanning(anchor_, here),
                             doc_.selectedcode(), outline);
    }
    if (tool_ == Tool::Select) {
        if (dragging_)
            drawselection(painter, doc_, view_, spanning(anchor_, here));
        else if (selection_)
            drawselection(painter, doc_, view_, *selection_);
    }
}

namespace {
MouseButton buttonof(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    // Buttons other than left and right all count as the middle one.
    return MouseButton::Middle;
}
} // namespace

// Asks for the selected code anew on each call and sends the message when it cannot be laid in one
// cell. Callers only have to stop on an empty result.
std::optional<tcell> Canvas::tile() {
    std::optional<tcell> laid = onecelltile(doc_.selectedcode(), widths());
    if (!laid)
        emit message("Rectangles and fills lay one-cell tiles: the selected object takes "
                     "several cells, paint it with the brush.");
    return laid;
}

void Canvas::presstool(const QPoint& point) {
    // Stored first, because cellatpointer reads the position from the document.
    doc_.cursorx = point.x();
    doc_.cursory = point.y();
    const CellPos here = cellatpointer(doc_, view_);
    if (floating_) {
        // The block keeps floating after a paste, so further presses lay it again until
        // dropfloating or stop.
        if (pasteblock(doc_, *floating_, here)) emit painted();
        return;
    }
    switch (tool_) {
    case Tool::Fill:
        if (const std::optional<tcell> laid = tile()) {
            if (floodfill(doc_, here, *laid)) emit painted();
        }
        break;
    case Tool::Rectangle:
        // Only a test, so that an unsuitable object is refused before the drag. The tile itself is
        // fetched again on release.
        if (!tile()) break;
        dragging_ = true;
        anchor_ = here;
        break;
    case Tool::Select:
        dragging_ = true;
        anchor_ = here;
        selection_.reset();
        break;
    case Tool::Brush:
        break;
    }
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (!running()) return;
    const QPoint p = event->position().toPoint();
    // The level may have changed since the last frame; clamping first makes the press use a valid
    // scroll.
    clampview(doc_, view_);
    if (doc_.painting) endpainting(); // its release was lost
    // Tested before the tools, so Ctrl+click sets the start whichever tool is active.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        if (setstartat(doc_, p.x(), p.y(), view_)) emit painted();
        update();
        return;
    }
    const bool tools = tool_ != Tool::Brush || floating_;
    // Over the panel the press goes on to mousepress even with a tool active, so the palette keeps
    // working.
    if (tools && p.x() < view_.panelx()) {
        if (event->button() == Qt::LeftButton && doc_.editing) presstool(p);
        update();
        emit pointermoved();
        return;
    }
    mousepress(doc_, buttonof(event->button()), p.x(), p.y(), widths(), view_);
    // Only the brush paints on with the button held.
    if (tools) endpainting();
    update();
    emit pointermoved();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    if (!running()) return;
    inside_ = true;
    // A move without the left button while painting: the release went elsewhere.
    if (doc_.painting && !(event->buttons() & Qt::LeftButton)) endpainting();
    const QPoint p = event->position().toPoint();
    mousemove(doc_, p.x(), p.y(), widths(), view_);
    kind_ = scrollview(doc_, 0, view_);
    update();
    follow();
    emit pointermoved();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    // Handled before endpainting below, which clears the drag flag and would lose the rectangle.
    if (dragging_ && event->button() == Qt::LeftButton) {
        dragging_ = false;
        const QPoint p = event->position().toPoint();
        const CellRect r = spanning(anchor_, cellatpoint(doc_, view_, p.x(), p.y()));
        if (tool_ == Tool::Select) {
            // Clipped to the level, so a drag wholly outside leaves no selection.
            selection_ = withinlevel(doc_, r);
            if (selection_->empty()) selection_.reset();
        } else if (const std::optional<tcell> laid = tile()) {
            // Shift at the moment of release decides, whatever the preview showed earlier.
            const bool changed = (event->modifiers() & Qt::ShiftModifier)
                                     ? outlinerectangle(doc_, r, *laid)
                                     : fillrectangle(doc_, r, *laid);
            if (changed) emit painted();
        }
    }
    endpainting(); // any button ends painting
    update();
}

void Canvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier) || !running()) {
        // Lets the parent widget handle the wheel.
        event->ignore();
        return;
    }
    // The level point under the pointer stays under it.
    const int delta = event->angleDelta().y();
    // One zoom step for each event, however large its delta; a purely sideways turn has delta 0
    // and does nothing.
    if (delta != 0) zoomstep(delta > 0, event->position().toPoint());
}

void Canvas::resizeEvent(QResizeEvent* event) {
    // The view is never taken as smaller than the window's base size, even if the widget briefly
    // is.
    view_.width = std::max(width(), kWindowWidth);
    view_.height = std::max(height(), kCanvasHeight);
    if (running()) kind_ = scrollview(doc_, 0, view_);
    QWidget::resizeEvent(event);
}

void Canvas::leaveEvent(QEvent*) {
    // The view scrolls only while the pointer is over it.
    inside_ = false;
    timer_.stop();
    // With the left button held Qt keeps sending this widget the mouse events, so a stroke may
    // leave the canvas and come back.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) endpainting();
}

void Canvas::changeEvent(QEvent* event) {
    // The window lost the focus (another window, a grab): no release will come.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) endpainting();
    QWidget::changeEvent(event);
}

void Canvas::follow() {
    if (running() && inside_ && pointerscrolls(doc_, view_)) {
        // A running timer is left alone, as starting it again on each move would put off its next
        // tick. The clock restarts with the timer, so idle time does not count as scrolling time.
        if (!timer_.isActive()) {
            clock_.restart();
            timer_.start();
        }
    } else {
        timer_.stop();
    }
}

void Canvas::tick() {
    // Nanoseconds to milliseconds: 16,000,000 become 16.0. The measured time is used because timer
    // ticks can come late.
    const double elapsed = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    clock_.restart();
    kind_ = scrollview(doc_, elapsed, view_);
    update();
    // Stops the timer once the pointer no longer scrolls the view.
    follow();
    emit pointermoved();
}

bool Canvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The code -1, off the palette or with no level running, hides a tip still on screen.
        const int code =
            running() ? palettecodeat(doc_, help->pos().x(), help->pos().y(), view_) : -1;
        if (code >= 0)
            QToolTip::showText(help->globalPos(), QString::fromStdString(tilename(code)), this);
        else
            QToolTip::hideText();
        // Handled in both cases, so QWidget does not show a tip of its own.
        return true;
    }
    return QWidget::event(event);
}

void Canvas::setrecentfiles(const QStringList& files) {
    // Drawn only by the hint that paintEvent shows in place of a level.
    recent_ = files;
    update();
}
