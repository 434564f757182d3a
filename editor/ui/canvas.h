// The editor's drawing surface: shows the current level and the palette, and turns the mouse
// into the model's press, move and release or into a tool's call.
#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "editor/model/canvasinput.h"
#include "editor/model/cellblock.h"
#include "editor/model/tools.h"
#include "editor/ui/imagelist.h"

class LevelsDocument;

enum class Tool { Brush, Rectangle, Fill, Select };

class Canvas : public QWidget {
    Q_OBJECT
  public:
    Canvas(LevelsDocument& doc, const ImageList& menu, QWidget* parent = nullptr);

    // The level's graphics set; nullptr draws no tiles.
    void settiles(const ImageList* tiles);
    const ImageList* tiles() const { return tiles_; }
    // The picture that marks the start cell; nullptr shows no marker.
    void setstartmarker(const QImage* marker);
    // Starting shows the level and hides the system pointer over the surface; stopping
    // clears the surface to black and shows the pointer again.
    void start();
    void stop();
    bool running() const;
    long long framesdrawn() const { return frames_; }
    // Ends a drag whose release the surface will not see (a dialog or a lost focus).
    void endpainting();
    // The recent files the empty surface names.
    void setrecentfiles(const QStringList& files);

    Tool tool() const { return tool_; }
    void settool(Tool tool);
    // The selected cells (Select tool), if any.
    std::optional<CellRect> selection() const { return selection_; }
    void setselection(std::optional<CellRect> selection);
    // The selected cells as a block (empty without a selection); cutting and deleting leave
    // them empty, as one undo step.
    CellBlock copyselection() const;
    CellBlock cutselection();
    bool deleteselection(); // false without a selection
    // The block that follows the pointer until a click lays it or dropfloating() drops it.
    void startfloating(CellBlock block);
    bool floating() const { return floating_.has_value(); }
    // False when nothing floated.
    bool dropfloating();

    const CanvasView& view() const { return view_; }
    // Draws cells this many pixels wide (10..80), keeping the level point under `anchor`
    // (a surface point) where it is.
    void setcellpixels(int cellpixels, QPoint anchor);
    void setcellpixels(int cellpixels);
    void zoomin();
    void zoomout();
    // The largest cell size at which the whole level fits the view.
    void fitlevel();

    QSize sizeHint() const override { return {kWindowWidth, kCanvasHeight}; }

  signals:
    // A drag or a tool changed (or may have changed) the document.
    void painted();
    // The pointer, the view or the palette selection moved.
    void pointermoved();
    // A note for the status bar.
    void message(const QString& text);
    void zoomed(int cellpixels);
    void toolchanged(Tool tool);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override; // the palette's tips

  private slots:
    void tick();

  private:
    void follow(); // frames only while the view scrolls
    void zoomstep(bool in, QPoint anchor);
    ImageWidths widths() const;
    const ImageList& celltiles() const;
    std::optional<tcell> tile();
    void presstool(const QPoint& point);
    void drawtoolpreview(QPainter& painter) const;

    LevelsDocument& doc_;
    const ImageList& menu_;
    const ImageList* tiles_ = nullptr;
    ImageList zoomed_; // tiles_ at the view's cell size, when that is not 40
    const QImage* startmarker_ = nullptr;
    QStringList recent_;
    QTimer timer_;
    QElapsedTimer clock_;
    CursorKind kind_ = CursorKind::Tile;
    bool inside_ = false;
    long long frames_ = 0;

    CanvasView view_;
    Tool tool_ = Tool::Brush;
    bool dragging_ = false; // a rectangle or a selection being dragged
    CellPos anchor_;
    std::optional<CellRect> selection_;
    std::optional<CellBlock> floating_;
};
