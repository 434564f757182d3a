// The editor's drawing surface: shows the current level and the palette, and turns the mouse
// into the model's press, move and release.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "editor/model/canvasinput.h"

class ImageList;
class LevelsDocument;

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

  signals:
    // A drag ended (the document may have changed).
    void painted();
    // The pointer, the view or the palette selection moved.
    void pointermoved();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override; // the palette's tips

  private slots:
    void tick();

private:
    void follow(); // frames only while the view scrolls
    ImageWidths widths() const;

    LevelsDocument& doc_;
    const ImageList& menu_;
    const ImageList* tiles_ = nullptr;
    const QImage* startmarker_ = nullptr;
    QStringList recent_;
    QTimer timer_;
    QElapsedTimer clock_;
    CursorKind kind_ = CursorKind::Tile;
    bool inside_ = false;
    long long frames_ = 0;
};
