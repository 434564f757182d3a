// Pictures of the levels editor: palette frame, side panel, the pointers and the about picture.
#include "emblem.h"
#include "kit.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace art {

namespace {
const QColor kGold(240, 200, 100);
const QColor kLine(8, 10, 16);
} // namespace

QImage paletteframe() {
    // Squares are 41 apart and a tile covers the top-left 40 x 40: the last row and column show
    // as the grid line, the rest shows through empty tiles.
    return supersampled(41, 41, 2, [](QPainter& p) {
        QLinearGradient g(0, 0, 40, 40);
        g.setColorAt(0, QColor(26, 34, 54));
        g.setColorAt(1, QColor(14, 18, 30));
        p.fillRect(QRectF(0, 0, 41, 41), g);
        p.setPen(QPen(QColor(40, 52, 80), 1));
        for (int i = 1; i < 4; ++i) {
            p.drawLine(QPointF(i * 10, 2), QPointF(i * 10, 38));
            p.drawLine(QPointF(2, i * 10), QPointF(38, i * 10));
        }
        p.fillRect(QRectF(40, 0, 1, 41), QColor(120, 100, 60));
        p.fillRect(QRectF(0, 40, 41, 1), QColor(120, 100, 60));
    });
}

QImage sidepanel() {
    // Drawn at (640, 0) over the palette: opaque around a window where the palette squares
    // show (x 1..124, y 97..425); the top holds the up arrow (clicks at y 84..99), the bottom
    // the down arrow (y 426..444); the strip right of x 124 scrolls the view.
    QImage img = blank(144, 480);
    QPainter p(&img);
    antialias(p);
    QLinearGradient g(0, 0, 144, 0);
    g.setColorAt(0, QColor(40, 46, 66));
    g.setColorAt(1, QColor(22, 26, 40));
    p.fillRect(img.rect(), g);
    circuittraces(p, QRectF(0, 0, 144, 480), 640, QColor(90, 130, 190, 40), 18);
    p.fillRect(QRectF(0, 0, 2, 480), QColor(200, 160, 80));

    QFont title = serif(22, true, true);
    fancytext(p, QPointF(72 - textwidth(title, "Quillnest") / 2 - 8, 30), title, "Quillnest", QColor(255, 248, 220),
              QColor(230, 160, 50), QColor(20, 10, 0), 3);
    p.setFont(sans(11, true));
    p.setPen(QColor(170, 190, 225));
    p.drawText(QRectF(0, 36, 128, 16), Qt::AlignCenter, "Levels-Editor");
    p.setFont(sans(10));
    p.setPen(QColor(140, 160, 200));
    p.drawText(QRectF(0, 56, 128, 14), Qt::AlignCenter, "pick a tile, paint the level");

    auto arrowbutton = [&](const QRectF& r, int dir) {
        panel(p, r, 5, QColor(70, 84, 130), QColor(30, 36, 64), QColor(255, 255, 255, 60), kLine);
        p.setPen(QPen(kLine, 0.8));
        p.setBrush(kGold);
        p.drawPath(arrowpath(QRectF(r.center().x() - 7, r.center().y() - 4, 14, 8), dir));
    };
    arrowbutton(QRectF(4, 78, 117, 17), 0);
    arrowbutton(QRectF(4, 428, 117, 17), 2);

    // Frame round the palette window.
    p.setPen(QPen(QColor(200, 160, 80), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 96.5, 124, 329));

    // The scroll strip on the right edge.
    p.fillRect(QRectF(125, 0, 19, 480), QColor(16, 18, 30));
    p.setPen(QPen(QColor(200, 160, 80, 160), 1));
    p.drawLine(QPointF(125.5, 0), QPointF(125.5, 480));
    for (int i = 0; i < 6; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 180, 230, 140));
        p.drawPath(arrowpath(QRectF(131, 150 + i * 36, 7, 12), 1));
    }
    p.setFont(sans(10));
    p.setPen(QColor(130, 150, 190));
    p.drawText(QRectF(0, 452, 124, 22), Qt::AlignCenter, "Esc closes the editor");
    // The window itself is left clear.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(QRectF(1, 97, 124, 328), Qt::transparent);
    p.end();
    return img;
}

QImage tilepointer() {
    // Drawn one pixel up and left of the tile preview, so its ring hugs the 40 x 40 tile.
    return supersampled(42, 42, 4, [](QPainter& p) {
        p.setPen(QPen(QColor(0, 0, 0, 200), 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.6, 0.6, 40.8, 40.8));
        p.setPen(QPen(QColor(255, 240, 160), 1.1, Qt::DashLine));
        p.drawRect(QRectF(0.6, 0.6, 40.8, 40.8));
        p.setPen(QPen(QColor(255, 250, 220), 2.2, Qt::SolidLine, Qt::SquareCap));
        const double k = 8;
        for (QPointF c : {QPointF(1, 1), QPointF(41, 1), QPointF(1, 41), QPointF(41, 41)}) {
            const double sx = c.x() < 20 ? 1 : -1;
            const double sy = c.y() < 20 ? 1 : -1;
            p.drawLine(c, c + QPointF(sx * k, 0));
            p.drawLine(c, c + QPointF(0, sy * k));
        }
        // The hot spot is the tile's top-left corner.
        QPainterPath tip;
        tip.moveTo(1, 1);
        tip.lineTo(9, 3.5);
        tip.lineTo(3.5, 9);
        tip.closeSubpath();
        p.setPen(QPen(kLine, 0.8));
        p.setBrush(Qt::white);
        p.drawPath(tip);
    });
}

QImage scrollpointer(int direction) {
    const int w = direction == 2 ? 28 : 24;
    return supersampled(w, 24, 4, [direction, w](QPainter& p) {
        QPainterPath a;
        // A block arrow pointing the way the view scrolls.
        if (direction == 0 || direction == 2) {
            const double cx = direction == 2 ? w - 14.0 : 12.0;
            const double t = direction == 0 ? 1 : 23;
            const double s = direction == 0 ? 1 : -1;
            a.moveTo(cx, t);
            a.lineTo(cx + 10, t + s * 11);
            a.lineTo(cx + 4, t + s * 11);
            a.lineTo(cx + 4, t + s * 21);
            a.lineTo(cx - 4, t + s * 21);
            a.lineTo(cx - 4, t + s * 11);
            a.lineTo(cx - 10, t + s * 11);
        } else {
            a.moveTo(1, 12);
            a.lineTo(12, 2);
            a.lineTo(12, 8);
            a.lineTo(22, 8);
            a.lineTo(22, 16);
            a.lineTo(12, 16);
            a.lineTo(12, 22);
        }
        a.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPath(a.translated(1.2, 1.2));
        QLinearGradient g(0, 0, 24, 24);
        g.setColorAt(0, QColor(255, 250, 220));
        g.setColorAt(1, QColor(240, 190, 80));
        p.setPen(QPen(kLine, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(a);
    });
}

QImage aboutpicture() {
    // The emblem over a row of the level's cells, one of them being painted.
    return supersampled(137, 97, 3, [](QPainter& p) {
        const QRectF all(0, 0, 137, 97);
        QLinearGradient sky(0, 0, 0, 97);
        sky.setColorAt(0, QColor(14, 18, 50));
        sky.setColorAt(0.6, QColor(26, 32, 80));
        sky.setColorAt(1, QColor(8, 10, 28));
        p.fillRect(all, sky);
        QRadialGradient glow(QPointF(70, 34), 60);
        glow.setColorAt(0, QColor(110, 60, 170, 110));
        glow.setColorAt(1, QColor(110, 60, 170, 0));
        p.fillRect(all, glow);
        circuittraces(p, all, 137, QColor(90, 170, 230, 46), 14);
        Rng rng(97);
        for (int i = 0; i < 16; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 240, 70 + rng.below(140)));
            const double r = 0.35 + rng.unit() * 0.5;
            p.drawEllipse(QPointF(rng.range(3, 134), rng.range(3, 50)), r, r);
        }
        paintemblem(p, QPointF(66, 40), 78);
        sparkle(p, QPointF(112, 14), 5, QColor(255, 250, 210));
        sparkle(p, QPointF(22, 24), 3.5, QColor(200, 230, 255));

        // Six cells of 20 pixels; the fourth is empty under the tile pointer's dashed ring.
        const int codes[] = {16, 12, 20, 0, 28, 19}; // 0: the empty cell
        const double top = 71;
        p.fillRect(QRectF(4, top - 1, 129, 22), QColor(8, 10, 16));
        for (int i = 0; i < 6; ++i) {
            if (codes[i] == 0) continue;
            p.save();
            p.translate(8 + i * 21, top);
            p.scale(0.5, 0.5);
            painttile(p, codes[i]);
            p.restore();
        }
        const QRectF cell(8 + 3 * 21, top, 20, 20);
        p.setPen(QPen(QColor(0, 0, 0, 200), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cell.adjusted(-0.5, -0.5, 0.5, 0.5));
        p.setPen(QPen(QColor(255, 240, 160), 0.8, Qt::DashLine));
        p.drawRect(cell.adjusted(-0.5, -0.5, 0.5, 0.5));
        sparkle(p, cell.center(), 5, QColor(255, 236, 170));

        // A gold rim like the side panel's frame.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 160, 80), 1));
        p.drawRect(QRectF(0.5, 0.5, 136, 96));
        p.setPen(QPen(QColor(0, 0, 0, 140), 1));
        p.drawRect(QRectF(1.5, 1.5, 134, 94));
    });
}

} // namespace art
