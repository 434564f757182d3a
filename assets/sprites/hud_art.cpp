// Pictures of the play screen: status panel and its counters, margins, badges, end screen.
#include "kit.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {
// Paints the pictures of the play screen and the end screen, each returned as a finished QImage.
// Small pieces are painted by a lambda handed to supersampled, in the coordinates of the size
// given there; the panel, the margin tile and the end background are painted straight into a blank
// image. No state is kept between calls. The panel holds only the fixed parts, so the sizes of the
// digits and icons must agree with the wells it leaves for them.
const QColor kLabel(150, 184, 226);
const QColor kGold(236, 196, 96);

// The steep change in the first 8 percent, about 6 pixels on the status panel, reads as a lit
// upper edge.
void steelbase(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(58, 68, 92));
    g.setColorAt(0.08, QColor(40, 48, 68));
    g.setColorAt(1, QColor(18, 22, 34));
    p.fillRect(r, g);
}

// With left alignment x is the left end of the text, with right alignment the right end: x = 200
// then gives a box from 80 to 200. In both cases the text is centred in a row 14 pixels high
// starting at y.
void label(QPainter& p, double x, double y, const QString& text, int align = Qt::AlignLeft) {
    QFont f = sans(11, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    p.setFont(f);
    const QRectF r(x, y, 120, 14);
    const QRectF box = align == Qt::AlignRight ? r.translated(-120, 0) : r;
    shadowtext(p, box, align | Qt::AlignVCenter, text, kLabel, QColor(0, 0, 0, 200), 1);
}
} // namespace

// Builds the plate from back to front: steel, faint traces, rim, then wells and lettering. The
// wells come after the traces so that they lie over them. The coordinates noted below tie this
// picture to whatever is drawn on it later, so a well can't be moved alone.
QImage statuspanel() {
    QImage img = blank(640, 79, Qt::black);
    QPainter p(&img);
    antialias(p);
    steelbase(p, QRectF(0, 0, 640, 79));
    circuittraces(p, QRectF(0, 0, 640, 79), 401, QColor(90, 120, 170, 26), 40);
    // Gold rim along the top, where the play area ends.
    p.fillRect(QRectF(0, 0, 640, 2), QColor(200, 160, 70));
    p.fillRect(QRectF(0, 2, 640, 1), QColor(90, 64, 20));
    p.fillRect(QRectF(0, 3, 640, 1), QColor(255, 255, 255, 40));

    // Bombs: icon at (20, 41), two digits from x 55.
    label(p, 16, 14, "BOMBS");
    // The well spans x 12 to 92. The 26 pixel bomb icon ends at 46, and two 14 pixel digits side
    // by side from 55 end at 83.
    well(p, QRectF(12, 35, 80, 36), 7);
    // Lives: hearts from (175, 53), up to six, 27 pixels apart.
    label(p, 172, 32, "LIVES");
    // The sixth heart starts at 175 + 5 * 27 = 310 and, being 22 wide, ends at 332, inside the
    // well's right edge at 343. A seventh would not fit.
    well(p, QRectF(167, 48, 176, 29), 7);
    // Infotrons (icon at (500, 19)) and time (icon at (505, 49)), digits from x 540.
    well(p, QRectF(492, 12, 144, 32), 7);
    // Begins one pixel below the well above, which ends at y 44. The clock icon, 24 high from y
    // 49, ends at 73, inside this well's end at 77.
    well(p, QRectF(492, 45, 144, 32), 7);

    // Emblem in the middle.
    QFont title = serif(22, true, true);
    fancytext(p, QPointF(362, 40), title, "Quillnest", QColor(255, 236, 170), QColor(200, 140, 50),
              QColor(40, 24, 8), 3);
    p.setPen(QPen(QColor(200, 160, 70, 160), 1));
    p.drawLine(QPointF(362, 48), QPointF(476, 48));
    QFont hint = sans(10);
    p.setFont(hint);
    p.setPen(QColor(140, 160, 196));
    p.drawText(QRectF(350, 52, 140, 14), Qt::AlignHCenter | Qt::AlignVCenter, "F1 help  \u00b7  P pause");
    p.drawText(QRectF(350, 64, 140, 14), Qt::AlignHCenter | Qt::AlignVCenter, "Esc give up");

    // Rivets in the corners of the plate.
    for (QPointF r : {QPointF(6, 10), QPointF(634, 10), QPointF(6, 72), QPointF(634, 72), QPointF(152, 10),
                      QPointF(486, 10)}) {
        // The gradient's centre is moved up and to the left of the rivet, so the light seems to
        // come from there.
        QRadialGradient g(r + QPointF(-0.8, -0.8), 3);
        g.setColorAt(0, QColor(220, 226, 240));
        g.setColorAt(1, QColor(60, 66, 84));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(r, 2.4, 2.4);
    }
    // The painter's own destructor would run only after the return value is set up, so painting is
    // closed here first.
    p.end();
    return img;
}

// Builds the digit as a path, because a path can be outlined and measured by its real shape. d is
// meant to be 0 to 9: a larger or negative number gives several characters, too wide for the 14
// pixel cell. The equal cells let a counter change without its digits shifting.
QImage digit(int d) {
    return supersampled(14, 22, 4, [d](QPainter& p) {
        QFont f = mono(20, true);
        QPainterPath path;
        path.addText(0, 0, f, QString::number(d));
        const QRectF b = path.boundingRect();
        // Moves the middle of the shape, not of its font cell, to (7, 11), the centre of the
        // image. A narrow 1 therefore sits in the middle as well.
        path.translate(7 - b.center().x(), 11 - b.center().y());
        // Three passes from wide to narrow: a faint glow, a dark outline, then the fill without a
        // pen. The fill covers the inner half of each stroke, so 0.7 of the 1.4 outline remains
        // visible. In another order the strokes would eat into the digit.
        p.setPen(QPen(QColor(255, 140, 30, 70), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(QColor(60, 24, 0), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        QLinearGradient g(0, 3, 0, 19);
        g.setColorAt(0, QColor(255, 240, 170));
        g.setColorAt(1, QColor(255, 156, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
    });
}

QImage infotronseparator() {
    return supersampled(10, 22, 4, [](QPainter& p) {
        // The same line is drawn twice, 4.2 wide in dark and then 2.2 in light, which leaves an
        // outline one pixel wide on each side.
        p.setPen(QPen(QColor(60, 24, 0), 4.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, 4), QPointF(2.5, 18));
        p.setPen(QPen(QColor(255, 200, 100), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7.5, 4), QPointF(2.5, 18));
    });
}

QImage minuteseparator() {
    // Drawn two pixels above the digits, so the dots sit at the digits' middle.
    return supersampled(8, 24, 4, [](QPainter& p) {
        // The dots' midpoint is 13.5. Drawn two pixels higher that becomes 11.5 in the digits'
        // rows, close to their middle at 11.
        for (double y : {9.5, 17.5}) {
            p.setPen(QPen(QColor(60, 24, 0), 1.2));
            p.setBrush(QColor(255, 200, 100));
            p.drawEllipse(QPointF(4, y), 2.1, 2.1);
        }
    });
}

QImage clockicon() {
    return supersampled(24, 24, 4, [](QPainter& p) {
        const QPointF c(12, 12.5);
        p.setPen(QPen(QColor(20, 24, 40), 1.2));
        QRadialGradient rim(c + QPointF(-3, -3), 13);
        rim.setColorAt(0, QColor(250, 220, 140));
        rim.setColorAt(1, QColor(170, 110, 30));
        p.setBrush(rim);
        p.drawEllipse(c, 10.5, 10.5);
        p.setBrush(QColor(250, 248, 236));
        // The face covers the inner part of the larger disc and leaves a rim 2.5 pixels wide.
        p.drawEllipse(c, 8, 8);
        p.setPen(QPen(QColor(60, 60, 80), 0.9));
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            // Every third mark starts further in, so the quarter hours are 1.7 long and the others
            // 0.9. Angles count from three o'clock, which makes no difference to marks that repeat
            // every quarter turn.
            const double r0 = i % 3 == 0 ? 5.6 : 6.4;
            p.drawLine(c + QPointF(std::cos(a) * r0, std::sin(a) * r0),
                       c + QPointF(std::cos(a) * 7.3, std::sin(a) * 7.3));
        }
        p.setPen(QPen(QColor(20, 24, 40), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(0, -5.5));
        p.setPen(QPen(QColor(200, 40, 30), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(4.5, 2));
        p.setBrush(QColor(20, 24, 40));
        p.setPen(Qt::NoPen);
        // Painted last to cover the point where the two hands meet.
        p.drawEllipse(c, 1.2, 1.2);
    });
}

QImage infotronicon() { return tileicon(12, 24); }

QImage lifeicon() {
    return supersampled(22, 22, 4, [](QPainter& p) {
        QPainterPath heart;
        // Runs from the lower point up the left side, over both lobes and down the right. The
        // right half mirrors the left around x = 11, so 2.5 pairs with 19.5 and 5 with 17. Edit
        // the points in pairs or the heart turns lopsided.
        heart.moveTo(11, 19.5);
        heart.cubicTo(2, 13, 0.5, 8, 2.5, 5);
        heart.cubicTo(5, 1.5, 9.5, 2, 11, 6);
        heart.cubicTo(12.5, 2, 17, 1.5, 19.5, 5);
        heart.cubicTo(21.5, 8, 20, 13, 11, 19.5);
        QRadialGradient g(QPointF(7.5, 7), 14);
        g.setColorAt(0, QColor(255, 150, 140));
        g.setColorAt(0.45, QColor(235, 40, 50));
        g.setColorAt(1, QColor(130, 10, 24));
        p.setPen(QPen(QColor(50, 0, 8), 1.2));
        p.setBrush(g);
        p.drawPath(heart);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(6.5, 6.8), 2.2, 1.4);
    });
}

QImage levelicon() {
    return supersampled(24, 24, 4, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 30, 40), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 3), QPointF(6, 22));
        QPainterPath flag;
        flag.moveTo(6.5, 4);
        flag.cubicTo(11, 2, 14, 7, 20, 4.5);
        flag.lineTo(20, 13);
        // The lower edge uses the points of the upper one moved down by 8.5 and taken in reverse,
        // so the flag keeps the same height along its wave.
        flag.cubicTo(14, 15.5, 11, 10.5, 6.5, 12.5);
        flag.closeSubpath();
        QLinearGradient g(6, 4, 20, 13);
        g.setColorAt(0, QColor(120, 220, 140));
        g.setColorAt(1, QColor(30, 140, 70));
        p.setPen(QPen(QColor(10, 50, 20), 1));
        p.setBrush(g);
        p.drawPath(flag);
    });
}

QImage bombicon() {
    return supersampled(26, 26, 4, [](QPainter& p) {
        const QPointF c(11.5, 15);
        QRadialGradient g(c + QPointF(-3.5, -3.5), 12);
        g.setColorAt(0, QColor(150, 156, 176));
        g.setColorAt(0.5, QColor(48, 52, 68));
        g.setColorAt(1, QColor(10, 10, 16));
        p.setPen(QPen(QColor(0, 0, 0), 1.1));
        p.setBrush(g);
        p.drawEllipse(c, 9, 9);
        p.setBrush(QColor(70, 74, 90));
        // After the shift the neck spans x 12 to 17 and y 4.5 to 8.5. The ball's top is at y 6, so
        // the two overlap without a gap, and the fuse starts inside the neck at y 5.
        p.drawRect(QRectF(14.5, 4.5, 5, 4).translated(-2.5, 0));
        QPainterPath fuse;
        fuse.moveTo(14.5, 5);
        fuse.quadTo(17, 0.5, 21, 3);
        p.setPen(QPen(QColor(150, 110, 60), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(fuse);
        sparkle(p, QPointF(21.5, 3.5), 3.6, QColor(255, 200, 60));
        // A pale star of half the size on the same spot gives the spark a bright core.
        sparkle(p, QPointF(21.5, 3.5), 1.8, QColor(255, 255, 220));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 140));
        p.drawEllipse(c + QPointF(-3.6, -3.8), 2.4, 1.6);
    });
}

QImage margintile() {
    QImage img = blank(160, 160, QColor(16, 20, 36));
    QPainter p(&img);
    antialias(p);
    // Every mark is drawn at all nine wrapped places, so the tile repeats without seams.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            p.save();
            // A mark that runs over an edge is brought back in by the copy on the other side: a
            // point at x 165 lands at 5 in the pass with dx = -1.
            p.translate(dx * 160, dy * 160);
            p.setPen(QPen(QColor(30, 38, 64), 1));
            // The spacing of 20 divides the 160 pixel tile evenly, so each diagonal meets the next
            // one at the edge. The range starts at -160 because lines from there also cross the
            // tile.
            for (int k = -160; k < 320; k += 20) p.drawLine(QPointF(k, 0), QPointF(k + 160, 160));
            // The seeds must be the same in all nine passes. If they depended on dx or dy, the
            // copies would differ and the traces would break off at the edges.
            circuittraces(p, QRectF(0, 0, 160, 160), 77, QColor(44, 60, 100), 9);
            circuittraces(p, QRectF(0, 0, 160, 160), 78, QColor(70, 56, 110), 4);
            p.restore();
        }
    }
    p.end();
    return img;
}

QImage pausebadge() {
    return supersampled(124, 48, 2, [](QPainter& p) {
        panel(p, QRectF(1, 1, 122, 46), 12, QColor(40, 52, 86, 235), QColor(14, 18, 34, 235),
              QColor(255, 255, 255, 60), QColor(200, 160, 70));
        p.setPen(Qt::NoPen);
        p.setBrush(kGold);
        // Two bars 6 pixels wide and 4 apart make the pause sign. They end at x 30, before the
        // text boxes, which start at 35 and 36.
        p.drawRoundedRect(QRectF(14, 13, 6, 22), 2, 2);
        p.drawRoundedRect(QRectF(24, 13, 6, 22), 2, 2);
        p.setFont(sans(19, true));
        shadowtext(p, QRectF(35, 4, 84, 28), Qt::AlignCenter, "PAUSED", QColor(255, 244, 214));
        p.setFont(sans(10));
        p.setPen(QColor(170, 190, 225));
        p.drawText(QRectF(36, 29, 84, 14), Qt::AlignCenter, "press P to go on");
    });
}

QImage messagestrip() {
    // Light, so the maroon message text on it reads well.
    // The text is drawn from the strip's top: Arial 10 fills about 16 rows, so the body is 18 tall.
    return supersampled(500, 21, 2, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // The shadow lies 2 pixels right of the body and 2.4 below it. It ends at (499, 20.5),
        // just inside the 500 x 21 image, so a larger offset would be cut off.
        p.drawRoundedRect(QRectF(3, 3, 496, 17.5), 9, 9);
        QLinearGradient g(0, 0, 0, 18);
        g.setColorAt(0, QColor(255, 252, 238, 242));
        g.setColorAt(1, QColor(240, 226, 190, 242));
        p.setPen(QPen(QColor(160, 110, 50), 1.2));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(1, 0.6, 496, 17.4), 8.7, 8.7);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.drawLine(QPointF(12, 2), QPointF(486, 2));
        // The diamonds sit 10 pixels in from each end of the body, which spans x 1 to 497. Their
        // middle at y 9.3 is also the body's middle, 0.6 + 8.7.
        for (double x : {11.0, 487.0}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(170, 60, 40));
            QPainterPath d;
            d.moveTo(x, 5.3);
            d.lineTo(x + 4, 9.3);
            d.lineTo(x, 13.3);
            d.lineTo(x - 4, 9.3);
            d.closeSubpath();
            p.drawPath(d);
        }
    });
}

// Result 1 is a completed level and 2 a lost last life; every other value falls through to the
// aborted badge. The value is tested twice, first for the colours and words and then for the
// emblem, so a new outcome needs a branch in both places.
QImage outcomebadge(int result) {
    return supersampled(228, 134, 2, [result](QPainter& p) {
        QColor top;
        QColor bottom;
        QColor rim;
        QString big;
        QString small;
        if (result == 1) {
            top = QColor(46, 140, 90, 240);
            bottom = QColor(10, 60, 40, 240);
            rim = QColor(250, 214, 110);
            big = "You made it!";
            small = "Level complete";
        } else if (result == 2) {
            top = QColor(170, 40, 40, 240);
            bottom = QColor(70, 8, 14, 240);
            rim = QColor(255, 170, 150);
            big = "Killed!";
            small = "No lives left";
        } else {
            top = QColor(80, 90, 120, 240);
            bottom = QColor(26, 30, 48, 240);
            rim = QColor(200, 210, 235);
            big = "Aborted";
            small = "The level was given up";
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        // The shadow is the panel's shape moved by (4, 6) and painted before it. It ends at (226,
        // 132), which is why the image is larger than the panel.
        p.drawRoundedRect(QRectF(6, 8, 220, 124), 18, 18);
        panel(p, QRectF(2, 2, 220, 124), 18, top, bottom, QColor(255, 255, 255, 80), rim);
        p.setPen(QPen(withalpha(rim, 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(8, 8, 208, 112), 13, 13);

        // Emblem.
        const QPointF c(112, 36);
        if (result == 1) {
            QPainterPath star;
            for (int i = 0; i < 10; ++i) {
                const double a = -M_PI / 2 + i * M_PI / 5;
                // Points alternate between the outer radius 19 and the inner 8, which turns ten
                // steps of 36 degrees into a five-pointed star. Starting at -90 degrees puts the
                // first tip straight up, at (112, 17).
                const double r = i % 2 ? 8 : 19;
                const QPointF pt = c + QPointF(std::cos(a) * r, std::sin(a) * r);
                if (i == 0) star.moveTo(pt); else star.lineTo(pt);
            }
            star.closeSubpath();
            QRadialGradient g(c + QPointF(-4, -6), 22);
            g.setColorAt(0, QColor(255, 250, 200));
            g.setColorAt(1, QColor(230, 150, 30));
            p.setPen(QPen(QColor(90, 50, 0), 1.5));
            p.setBrush(g);
            p.drawPath(star);
            sparkle(p, c + QPointF(-38, -6), 5, QColor(255, 240, 170));
            sparkle(p, c + QPointF(40, 2), 4, QColor(255, 240, 170));
        } else if (result == 2) {
            // A broken heart.
            QPainterPath heart;
            heart.moveTo(c.x(), c.y() + 17);
            heart.cubicTo(c.x() - 22, c.y() + 2, c.x() - 20, c.y() - 16, c.x() - 9, c.y() - 16);
            heart.cubicTo(c.x() - 3, c.y() - 16, c.x(), c.y() - 12, c.x(), c.y() - 9);
            heart.cubicTo(c.x(), c.y() - 12, c.x() + 3, c.y() - 16, c.x() + 9, c.y() - 16);
            heart.cubicTo(c.x() + 20, c.y() - 16, c.x() + 22, c.y() + 2, c.x(), c.y() + 17);
            QRadialGradient g(c + QPointF(-6, -8), 26);
            g.setColorAt(0, QColor(255, 170, 160));
            g.setColorAt(1, QColor(150, 10, 20));
            p.setPen(QPen(QColor(40, 0, 4), 1.5));
            p.setBrush(g);
            p.drawPath(heart);
            p.setPen(QPen(QColor(40, 0, 4), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // Starts exactly in the notch between the lobes, at c.y() - 9, and stops 7 pixels
            // above the lower point. If the heart's notch moves, this start has to move with it.
            QPainterPath crack(QPointF(c.x(), c.y() - 9));
            crack.lineTo(c.x() - 4, c.y() - 2);
            crack.lineTo(c.x() + 3, c.y() + 3);
            crack.lineTo(c.x() - 1, c.y() + 10);
            // Filling a path closes it implicitly, so with the heart's brush still set the zigzag
            // would be filled as a shape.
            p.setBrush(Qt::NoBrush);
            p.drawPath(crack);
        } else {
            p.setPen(QPen(QColor(20, 20, 30), 1.5));
            p.setBrush(QColor(230, 235, 245));
            p.drawEllipse(c, 17, 17);
            p.setPen(QPen(QColor(170, 30, 40), 5, Qt::SolidLine, Qt::RoundCap));
            // Each arm reaches 9.9 pixels from the centre, 12.4 with its round cap, and so stays
            // inside the disc of radius 17.
            p.drawLine(c + QPointF(-7, -7), c + QPointF(7, 7));
            p.drawLine(c + QPointF(-7, 7), c + QPointF(7, -7));
        }
        QFont f = serif(30, true, true);
        const double w = textwidth(f, big);
        // The start point is set back by half the measured width, so each of the three headlines
        // is centred on x 112. That is the middle of the panel, which spans x 2 to 222.
        fancytext(p, QPointF(112 - w / 2, 92), f, big, QColor(255, 250, 230), rim,
                  QColor(20, 10, 0, 220), 3.5);
        p.setFont(sans(12, true));
        p.setPen(withalpha(QColor(255, 255, 255), 220));
        p.drawText(QRectF(10, 98, 204, 18), Qt::AlignCenter, small);
    });
}

QImage endbackground() {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    antialias(p);
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(8, 10, 36));
    sky.setColorAt(0.55, QColor(40, 24, 80));
    sky.setColorAt(1, QColor(120, 50, 80));
    p.fillRect(img.rect(), sky);
    // One generator with a fixed seed serves the stars and then the fireworks, so changing the
    // number of stars also changes the rays.
    Rng rng(1212);
    for (int i = 0; i < 160; ++i) {
        const QPointF s(rng.range(0, 640), rng.range(0, 420));
        const int a = 90 + rng.below(160);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 230, a));
        // Width and height are drawn separately, which makes the stars slightly uneven.
        p.drawEllipse(s, 0.7 + rng.unit() * 0.9, 0.7 + rng.unit() * 0.9);
    }
    // Fireworks over the title.
    const QPointF bursts[] = {QPointF(90, 110), QPointF(560, 90), QPointF(600, 300), QPointF(50, 330)};
    const QColor colours[] = {QColor(255, 200, 90), QColor(120, 220, 255), QColor(255, 120, 160),
                              QColor(160, 255, 150)};
    for (int b = 0; b < 4; ++b) {
        for (int i = 0; i < 28; ++i) {
            // Rays are about 12.9 degrees apart and the jitter is at most about 2.9 degrees either
            // way, so neighbours vary but never change places.
            const double a = i * 2 * M_PI / 28 + rng.range(-0.05, 0.05);
            const double r1 = 14 + rng.range(0, 6);
            const double r2 = 44 + rng.range(0, 18);
            QLinearGradient g(bursts[b] + QPointF(std::cos(a) * r1, std::sin(a) * r1),
                              bursts[b] + QPointF(std::cos(a) * r2, std::sin(a) * r2));
            // Each ray is clear at its inner end and brightest at its tip. The gradient needs the
            // same two end points as the line drawn with it.
            g.setColorAt(0, withalpha(colours[b], 0));
            g.setColorAt(1, colours[b]);
            p.setPen(QPen(QBrush(g), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(bursts[b] + QPointF(std::cos(a) * r1, std::sin(a) * r1),
                       bursts[b] + QPointF(std::cos(a) * r2, std::sin(a) * r2));
        }
        sparkle(p, bursts[b], 7, QColor(255, 255, 240));
    }
    // Hills.
    QPainterPath hills(QPointF(0, 480));
    hills.lineTo(0, 420);
    hills.cubicTo(140, 380, 240, 440, 360, 415);
    hills.cubicTo(470, 392, 560, 410, 640, 395);
    hills.lineTo(640, 480);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 10, 30));
    p.drawPath(hills);

    QFont f = serif(64, true, true);
    const QString title = "Well done!";
    const double w = textwidth(f, title);
    // The halo gets a layer of its own because the blur must not touch the sky and the fireworks
    // already painted.
    QImage glow = blank(640, 200);
    {
        // The inner block ends this painter before the layer is read for blurring.
        QPainter g(&glow);
        antialias(g);
        QPainterPath path;
        path.addText(320 - w / 2, 120, f, title);
        g.setPen(QPen(QColor(255, 190, 80, 200), 8));
        g.drawPath(path);
    }
    // The layer starts at the screen's origin, so its text position is the same as that of the
    // sharp title. The title is painted afterwards, over its halo.
    p.drawImage(0, 0, blurred(glow, 8));
    fancytext(p, QPointF(320 - w / 2, 120), f, title, QColor(255, 248, 210), QColor(230, 150, 40),
              QColor(50, 20, 0), 4);
    p.setFont(serif(20, false, true));
    p.setPen(QColor(230, 220, 255));
    p.drawText(QRectF(0, 136, 640, 30), Qt::AlignCenter, "the last level of Quillnest is behind you");
    p.end();
    return img;
}

QImage endmessage() {
    return supersampled(390, 270, 2, [](QPainter& p) {
        panel(p, QRectF(2, 2, 386, 266), 20, QColor(255, 248, 228, 245), QColor(232, 214, 170, 245),
              QColor(255, 255, 255, 160), QColor(150, 100, 40));
        p.setPen(QPen(QColor(180, 130, 60, 150), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(10, 10, 370, 250), 14, 14);
        QFont f = serif(32, true, true);
        const QString head = "Congratulations!";
        // x 195 is half of the 390 pixel image. The rule and the text boxes below are centred on
        // it too, so a change of width means moving all of them.
        fancytext(p, QPointF(195 - textwidth(f, head) / 2, 52), f, head, QColor(170, 40, 30),
                  QColor(110, 20, 10), QColor(255, 255, 255, 0), 0);
        p.setPen(QPen(QColor(170, 120, 50), 1));
        p.drawLine(QPointF(70, 64), QPointF(320, 64));
        // This box reaches down to y 194, while the thanks below begin at 178. The text has to
        // stay short enough to end above that.
        paragraph(p, QRectF(30, 74, 330, 120), serif(17),
                  "Every circuit is eaten, every infotron is home and the last exit is yours. "
                  "Quillnest has no level left that can stand in your way.",
                  QColor(60, 36, 20), Qt::AlignHCenter);
        p.setFont(serif(16, false, true));
        p.setPen(QColor(110, 60, 30));
        p.drawText(QRectF(20, 178, 350, 24), Qt::AlignCenter, "Thank you for playing!  \u2014 the Quillnest team");
        p.setFont(sans(12, true));
        p.setPen(QColor(120, 90, 60));
        p.drawText(QRectF(20, 226, 350, 20), Qt::AlignCenter, "Press Esc to return to the players");
    });
}

} // namespace art
