// The Quillnest emblem and the backdrop shared by the menu screens.
#include "emblem.h"

#include "kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {

// Draws the quill, the nest emblem and the menu backdrop straight into a caller's painter.
// paintemblem lays its parts out in a space 200 units wide, scales them by size, and calls
// paintquill first so that the left egg and the nest cover the nib. paintbackdrop paints a fixed
// 640 x 480 area from the back layer to the front and takes its variation from the seed. The two
// emblem functions restore the painter's state, while paintbackdrop leaves its last pen and brush
// set.
void paintquill(QPainter& p, QPointF nib, QPointF tip, double width) {
    p.save();
    const QPointF d = tip - nib;
    const double len = std::hypot(d.x(), d.y());
    p.translate(nib);
    // Turns the x axis onto the line from nib to tip, so lengths below run along x and widths
    // along y. With nib (0, 0) and tip (0, -100) the angle is -90 degrees and the quill points up
    // the screen.
    p.rotate(std::atan2(d.y(), d.x()) * 180 / M_PI);
    // Vane along +x, curving slightly.
    QPainterPath vane;
    vane.moveTo(len * 0.18, 0);
    // A cubic stays inside its control points: offsets of 0.9 and 0.8 bow the upper edge out by
    // about 0.64 of width, and the lower edge by about 0.46.
    vane.cubicTo(len * 0.4, -width * 0.9, len * 0.8, -width * 0.8, len, -width * 0.05);
    vane.cubicTo(len * 0.82, width * 0.55, len * 0.45, width * 0.7, len * 0.18, 0);
    QLinearGradient g(0, -width, 0, width);
    g.setColorAt(0, QColor(255, 252, 240));
    g.setColorAt(0.5, QColor(222, 214, 236));
    g.setColorAt(1, QColor(150, 140, 190));
    p.setPen(QPen(QColor(30, 26, 50), std::max(0.8, width * 0.08)));
    p.setBrush(g);
    p.drawPath(vane);
    // Barbs.
    p.setPen(QPen(QColor(120, 110, 160, 160), std::max(0.5, width * 0.04)));
    // The sine is small at both ends and 1 at i = 7, so the barbs shorten with the vane. They
    // start from 0.275 to 0.935 of the length.
    for (int i = 1; i < 14; ++i) {
        const double x = len * (0.22 + i * 0.055);
        p.drawLine(QPointF(x, 0), QPointF(x + len * 0.06, -width * 0.55 * std::sin(M_PI * i / 14.0)));
        p.drawLine(QPointF(x, 0), QPointF(x + len * 0.05, width * 0.42 * std::sin(M_PI * i / 14.0)));
    }
    // Notches in the vane.
    p.setPen(QPen(QColor(30, 26, 50), std::max(0.6, width * 0.06)));
    p.drawLine(QPointF(len * 0.55, -width * 0.68), QPointF(len * 0.6, -width * 0.45));
    // Spine and golden nib.
    p.setPen(QPen(QColor(90, 70, 40), std::max(0.8, width * 0.1), Qt::SolidLine, Qt::RoundCap));
    // The spine starts at 0.08, inside the nib, which reaches 0.12 and is painted later to hide
    // the joint.
    p.drawLine(QPointF(len * 0.08, 0), QPointF(len * 0.98, 0));
    QPainterPath nibpath;
    nibpath.moveTo(0, 0);
    nibpath.lineTo(len * 0.12, -width * 0.18);
    nibpath.lineTo(len * 0.12, width * 0.18);
    nibpath.closeSubpath();
    p.setPen(QPen(QColor(60, 40, 0), std::max(0.6, width * 0.05)));
    p.setBrush(QColor(240, 190, 70));
    p.drawPath(nibpath);
    p.restore();
}

void paintemblem(QPainter& p, QPointF c, double size) {
    p.save();
    // Factor from design units to pixels: size 100 gives 0.5, so the bowl from -90 to 90 becomes
    // 90 pixels wide.
    const double s = size / 200.0;
    // Quill behind the nest.
    paintquill(p, c + QPointF(-30 * s, 20 * s), c + QPointF(60 * s, -100 * s), 26 * s);
    // Nest: a bowl woven from many curved twigs.
    QPainterPath bowl;
    bowl.moveTo(c + QPointF(-90 * s, 10 * s));
    bowl.cubicTo(c + QPointF(-80 * s, 70 * s), c + QPointF(80 * s, 70 * s), c + QPointF(90 * s, 10 * s));
    // Returns along a sagging rim, at y 22 in the middle against 55 for the underside, which
    // leaves a crescent.
    bowl.cubicTo(c + QPointF(60 * s, 26 * s), c + QPointF(-60 * s, 26 * s), c + QPointF(-90 * s, 10 * s));
    QLinearGradient g(c + QPointF(0, 0), c + QPointF(0, 60 * s));
    g.setColorAt(0, QColor(150, 100, 50));
    g.setColorAt(1, QColor(70, 40, 20));
    // Eggs first, so the rim overlaps them.
    const QColor eggs[] = {QColor(255, 120, 190), QColor(250, 240, 220), QColor(140, 220, 255)};
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x -30, 0 and 30, with the middle egg 8 units higher than its neighbours.
        const QPointF e = c + QPointF((i - 1) * 30 * s, (i == 1 ? -2 : 6) * s);
        QRadialGradient eg(e + QPointF(-6 * s, -8 * s), 26 * s);
        eg.setColorAt(0, Qt::white);
        eg.setColorAt(0.5, eggs[i]);
        eg.setColorAt(1, eggs[i].darker(170));
        p.setPen(QPen(QColor(40, 20, 10), 1.4 * s));
        p.setBrush(eg);
        p.drawEllipse(e, 16 * s, 20 * s);
    }
    p.setPen(QPen(QColor(40, 22, 8), 2 * s));
    p.setBrush(g);
    p.drawPath(bowl);
    // The fixed seed keeps the weave the same between repaints. The rim twigs go on drawing from
    // this generator, so an extra draw in the first loop changes them too.
    Rng rng(2024);
    for (int i = 0; i < 26; ++i) {
        const double y0 = rng.range(14, 52);
        // Half-width of an ellipse at this height, to keep the twigs within the bowl: 70 at y0 =
        // 14, about 45 at y0 = 52. The max keeps the root defined if y0 is ever allowed beyond 64.
        const double span = 70 * std::sqrt(std::max(0.0, 1 - std::pow((y0 - 14) / 50.0, 2)));
        QPainterPath twig(c + QPointF(-span * s - rng.range(0, 14) * s, y0 * s));
        twig.quadTo(c + QPointF(rng.range(-20, 20) * s, (y0 + rng.range(-10, 12)) * s),
                    c + QPointF(span * s + rng.range(0, 14) * s, (y0 + rng.range(-8, 8)) * s));
        const QColor tc = mix(QColor(200, 150, 80), QColor(100, 60, 25), rng.unit());
        p.setPen(QPen(tc, rng.range(1.5, 3.2) * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(twig);
    }
    // Rim twigs sticking out.
    for (int i = 0; i < 9; ++i) {
        const double x = -88 + i * 22;
        p.setPen(QPen(QColor(170, 120, 60), 2.2 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(x * s, (14 + (i % 2) * 4) * s),
                   c + QPointF((x + rng.range(-14, 14)) * s, (6 + rng.range(-6, 4)) * s));
    }
    p.restore();
}

void paintbackdrop(QPainter& p, int seed) {
    QLinearGradient g(0, 0, 0, 480);
    g.setColorAt(0, QColor(14, 18, 50));
    g.setColorAt(0.55, QColor(24, 30, 76));
    g.setColorAt(1, QColor(8, 10, 28));
    p.fillRect(QRectF(0, 0, 640, 480), g);
    // Soft glows behind the title and the centre.
    QRadialGradient a(QPointF(200, 90), 300);
    a.setColorAt(0, QColor(110, 60, 170, 90));
    // Fades to the same colour at zero alpha. Past the radius a gradient repeats its last stop, so
    // filling the whole screen shows no edge.
    a.setColorAt(1, QColor(110, 60, 170, 0));
    p.fillRect(QRectF(0, 0, 640, 480), a);
    QRadialGradient b(QPointF(340, 380), 280);
    b.setColorAt(0, QColor(20, 140, 160, 70));
    b.setColorAt(1, QColor(20, 140, 160, 0));
    p.fillRect(QRectF(0, 0, 640, 480), b);
    circuittraces(p, QRectF(0, 0, 640, 480), static_cast<uint64_t>(seed), QColor(90, 170, 230, 40), 70);
    circuittraces(p, QRectF(0, 0, 640, 480), static_cast<uint64_t>(seed) + 1, QColor(200, 140, 255, 30), 25);
    // Stars in the upper sky.
    Rng rng(static_cast<uint64_t>(seed) * 3 + 7);
    for (int i = 0; i < 70; ++i) {
        const QPointF s(rng.range(0, 640), rng.range(0, 260));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 240, 60 + rng.below(140)));
        const double r = 0.5 + rng.unit() * 0.9;
        p.drawEllipse(s, r, r);
    }
    // Vignette.
    QRadialGradient v(QPointF(320, 240), 420);
    // Up to the first stop the gradient is clear, so the middle 252 pixels stay untouched. A
    // corner, 400 pixels out, gets an alpha of about 132.
    v.setColorAt(0.6, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(QRectF(0, 0, 640, 480), v);
}

} // namespace art
