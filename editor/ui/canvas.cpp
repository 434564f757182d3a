// Drawing the canvas and handing mouse events to the model.
#include "editor/ui/canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "editor/model/document.h"
#include "editor/model/startcell.h"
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
        return;
    }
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
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        if (setstartat(doc_, p.x(), p.y())) emit painted();
        update();
        return;
    }
    mousepress(doc_, buttonof(event->button()), p.x(), p.y(), widths());
    update();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    if (!running()) return;
    inside_ = true;
    const QPoint p = event->position().toPoint();
    mousemove(doc_, p.x(), p.y(), widths());
    kind_ = scrollview(doc_, 0);
    update();
    follow();
}

void Canvas::mouseReleaseEvent(QMouseEvent*) {
    endpainting(); // any button ends painting
    update();
}

void Canvas::leaveEvent(QEvent*) {
    // The view scrolls only while the pointer is over it.
    inside_ = false;
    timer_.stop();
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
}
