// Drawing the canvas and handing mouse events to the model.
#include "editor/ui/canvas.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "editor/model/document.h"
#include "editor/model/startcell.h"
#include "editor/model/statusline.h"
#include "editor/model/tilenames.h"
#include "editor/model/viewclamp.h"
#include "editor/ui/emptyhint.h"
#include "editor/ui/framedraw.h"
#include "editor/ui/imagelist.h"

namespace {
const ImageList& emptylist() {
    static const ImageList list;
    return list;
}
} // namespace

Canvas::Canvas(LevelsDocument& doc, const ImageList& menu, QWidget* parent)
    : QWidget(parent), doc_(doc), menu_(menu) {
    setFixedSize(kWindowWidth, kCanvasHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setInterval(16); // about the display rate; only while the view scrolls
    connect(&timer_, &QTimer::timeout, this, &Canvas::tick);
}

void Canvas::settiles(const ImageList* tiles) {
    tiles_ = tiles;
    update();
}

void Canvas::start() {
    doc_.canvasrunning = true;
    setCursor(Qt::BlankCursor);
    kind_ = scrollview(doc_, 0);
    update();
    follow();
}

void Canvas::stop() {
    endpainting();
    doc_.canvasrunning = false;
    timer_.stop();
    unsetCursor();
    update();
}

void Canvas::setstartmarker(const QImage* marker) {
    startmarker_ = marker;
    update();
}

bool Canvas::running() const { return doc_.canvasrunning; }

void Canvas::endpainting() {
    const bool was = doc_.painting;
    mouserelease(doc_);
    if (was) emit painted();
}

ImageWidths Canvas::widths() const {
    if (!tiles_) return {};
    return tiles_->widths();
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
    clampview(doc_);
    drawframe(painter, doc_, tiles_ ? *tiles_ : emptylist(), menu_, kind_, startmarker_);
    ++frames_;
}

namespace {
MouseButton buttonof(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Middle;
}
} // namespace

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (!running()) return;
    const QPoint p = event->position().toPoint();
    clampview(doc_);
    if (doc_.painting) endpainting(); // its release was lost
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        if (setstartat(doc_, p.x(), p.y())) emit painted();
        update();
        return;
    }
    mousepress(doc_, buttonof(event->button()), p.x(), p.y(), widths());
    update();
    emit pointermoved();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    if (!running()) return;
    inside_ = true;
    // A move without the left button while painting: the release went elsewhere.
    if (doc_.painting && !(event->buttons() & Qt::LeftButton)) endpainting();
    const QPoint p = event->position().toPoint();
    mousemove(doc_, p.x(), p.y(), widths());
    kind_ = scrollview(doc_, 0);
    update();
    follow();
    emit pointermoved();
}

void Canvas::mouseReleaseEvent(QMouseEvent*) {
    endpainting(); // any button ends painting
    update();
}

void Canvas::leaveEvent(QEvent*) {
    // The view scrolls only while the pointer is over it.
    inside_ = false;
    timer_.stop();
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) endpainting();
}

void Canvas::changeEvent(QEvent* event) {
    // The window lost the focus (another window, a grab): no release will come.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) endpainting();
    QWidget::changeEvent(event);
}

void Canvas::follow() {
    if (running() && inside_ && pointerscrolls(doc_)) {
        if (!timer_.isActive()) {
            clock_.restart();
            timer_.start();
        }
    } else {
        timer_.stop();
    }
}

void Canvas::tick() {
    const double elapsed = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
    clock_.restart();
    kind_ = scrollview(doc_, elapsed);
    update();
    follow();
    emit pointermoved();
}

bool Canvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int code = running() ? palettecodeat(doc_, help->pos().x(), help->pos().y()) : -1;
        if (code >= 0)
            QToolTip::showText(help->globalPos(), QString::fromStdString(tilename(code)), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void Canvas::setrecentfiles(const QStringList& files) {
    recent_ = files;
    update();
}
