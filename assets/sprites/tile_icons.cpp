// Tile pictures in the circuit-board style, used to show each cell on the information pages.
#include "kit.h"
#include "pictures.h"

#include <QFile>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QStringList>

#include <cmath>
#include <map>
#include <stdexcept>

namespace art {

namespace {

// Supplies a 40 x 40 picture for each cell code, taken from a loaded folder or else painted with
// gradients and paths. usetileset fills a map kept for the whole run, painttile looks there first
// and falls back to its switch, and tileicon wraps painttile to produce an image of a chosen size.
// The map is shared and unlocked, so the set has to be loaded before the pictures that should use
// it are drawn. The small helpers set pen and brush without putting them back, which is why
// painttile saves the painter around its own drawing.
const QColor kOutline(8, 10, 16);

// Covers the whole cell with an opaque colour, so it must come before the rest of a tile. The
// border is offset by half a pixel so that its one pixel pen fills the outermost pixels exactly
// instead of straddling two.
void floor(QPainter& p) {
    p.fillRect(QRectF(0, 0, 40, 40), QColor(14, 20, 30));
    p.setPen(QPen(QColor(30, 42, 58), 1));
    p.drawRect(QRectF(0.5, 0.5, 39, 39));
}

void circuit(QPainter& p, QColor board, QColor trace, int seed) {
    QLinearGradient g(0, 0, 40, 40);
    g.setColorAt(0, board.lighter(125));
    g.setColorAt(1, board.darker(125));
    p.fillRect(QRectF(0, 0, 40, 40), g);
    Rng rng(seed);
    p.setPen(QPen(trace, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Five traces start at y = 5, 12.5, 20, 27.5 and 35. Even ones bend up by 5 and odd ones down
    // by 5, so the second goes from 12.5 to 17.5 and crosses the third, which goes from 20 to 15.
    for (int i = 0; i < 5; ++i) {
        const double y = 5 + i * 7.5;
        QPainterPath path(QPointF(0, y));
        const double x1 = 6 + rng.range(0, 12);
        path.lineTo(x1, y);
        path.lineTo(x1 + 5, y + (i % 2 ? 5 : -5));
        path.lineTo(40, y + (i % 2 ? 5 : -5));
        // The brush has to be cleared in each round, since the dot below sets one and Qt would
        // fill the open trace as if it were closed.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(trace.lighter(140));
        p.drawEllipse(QPointF(x1 + 5, y + (i % 2 ? 5 : -5)), 1.6, 1.6);
    }
    // The edge is drawn last, over the ends of the traces, which run right up to both sides of the
    // cell.
    p.setPen(QPen(board.darker(200), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 39, 39));
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    p.drawLine(QPointF(1, 1), QPointF(39, 1));
}

void orb(QPainter& p, QPointF c, double r, QColor hi, QColor mid, QColor lo) {
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.4), r * 1.4);
    g.setColorAt(0, hi);
    g.setColorAt(0.45, mid);
    g.setColorAt(1, lo);
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

// The callers use dir 0 for up, 1 for right, 2 for down and 3 for left; r is the box the arrow is
// fitted to.
void arrow(QPainter& p, const QRectF& r, int dir, QColor colour) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(colour);
    p.drawPath(arrowpath(r, dir));
}

void crate(QPainter& p, QColor face, QColor band) {
    QLinearGradient g(0, 3, 0, 37);
    g.setColorAt(0, face.lighter(130));
    g.setColorAt(1, face.darker(140));
    p.setPen(QPen(kOutline, 1.4));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3, 3, 34, 34), 4, 4);
    p.setPen(QPen(band, 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(6.5, 6.5, 27, 27), 2, 2);
}

// The points are offsets from c multiplied by s, and each has its opposite on the other side of c,
// so the bolt stays centred at every size. It is 12 * s high: 20.4 pixels for the 1.7 used on the
// crate.
void bolt(QPainter& p, QPointF c, double s, QColor colour) {
    QPainterPath b;
    b.moveTo(c + QPointF(1.5 * s, -6 * s));
    b.lineTo(c + QPointF(-3 * s, 0.8 * s));
    b.lineTo(c + QPointF(0, 0.8 * s));
    b.lineTo(c + QPointF(-1.5 * s, 6 * s));
    b.lineTo(c + QPointF(3 * s, -0.8 * s));
    b.lineTo(c + QPointF(0, -0.8 * s));
    b.closeSubpath();
    p.setPen(QPen(kOutline, 0.9));
    p.setBrush(colour);
    p.drawPath(b);
}

// The map is created on the first call and starts empty, so without usetileset every lookup misses
// and painttile draws the tiles itself.
std::map<int, QImage>& settiles() {
    static std::map<int, QImage> tiles;
    return tiles;
}

} // namespace

// The position of a line decides its cell code: the first usable line is code 0, the next code 1.
// A failure part way throws but leaves the pictures stored so far in the map, and a second call
// replaces them code by code without clearing the rest.
void usetileset(const std::string& folder) {
    const QString dir = QString::fromStdString(folder);
    QFile manifest(dir + "/manifest.txt");
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + folder + "/manifest.txt");
    int code = 0;
    for (const QString& raw : QString::fromUtf8(manifest.readAll()).split('\n')) {
        const QString line = raw.trimmed();
        // Blank lines and comments do not advance the code, so they can be added to the manifest
        // freely. Any other line counts, and removing one shifts every code after it.
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('|');
        if (f.size() != 7) throw std::runtime_error(folder + "/manifest.txt: a line without 7 fields");
        QImage picture(dir + "/" + f[1]);
        // Fields 1, 2 and 3 are the file name, width and height. toInt gives 0 for text that is no
        // number, which the check below rejects together with a size larger than the picture.
        const int w = f[2].toInt();
        const int h = f[3].toInt();
        if (picture.isNull() || w <= 0 || h <= 0 || w > picture.width() || h > picture.height())
            throw std::runtime_error(folder + ": cannot use " + f[1].toStdString());
        // Keeps only the top left w x h pixels, so whatever else the file holds beside or below
        // that area is left out.
        settiles()[code] = picture.copy(0, 0, w, h);
        ++code;
    }
}

void painttile(QPainter& p, int code, double phase) {
    const auto found = settiles().find(code);
    // The loaded picture serves the resting state only; a nonzero phase goes on to the drawn
    // version, which can move. This path returns before save(), so the pen set by floor stays on
    // the painter.
    if (found != settiles().end() && phase == 0) {
        // The set's own picture; of an object taller or wider than a cell, its first cell.
        floor(p);
        // The crop is always 40 x 40. A smaller picture is padded with zero pixels, transparent
        // where the format has alpha, and then the floor shows through.
        p.drawImage(QPointF(0, 0), found->second.copy(0, 0, 40, 40));
        return;
    }
    // Pairs with the restore() at the end, which undoes the rotations, clips and pens of the
    // cases. Each case must therefore leave by break, not by return.
    p.save();
    switch (code) {
    case 12: { // infotron: a glowing core with an orbit
        floor(p);
        QRadialGradient glow(QPointF(20, 20), 19);
        glow.setColorAt(0, QColor(255, 80, 160, 120));
        glow.setColorAt(1, QColor(255, 80, 160, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(20, 20), 19, 19);
        orb(p, QPointF(20, 20), 10, QColor(255, 230, 250), QColor(240, 40, 140), QColor(110, 0, 60));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 220, 120), 1.6));
        // Moving the origin to the centre before turning makes the orbit spin around the core.
        // Phase 0 tilts it by -30 degrees and phase 1 by 10. The small dot at (17, 0) sits on the
        // tip of the ellipse and turns with it.
        p.translate(20, 20);
        p.rotate(-30 + phase * 40);
        p.drawEllipse(QPointF(0, 0), 17, 6);
        p.setBrush(QColor(255, 240, 170));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(17, 0), 2.4, 2.4);
        break;
    }
    case 13: { // extra life
        floor(p);
        orb(p, QPointF(20, 20), 16, QColor(255, 250, 220, 200), QColor(250, 210, 90, 170), QColor(170, 110, 20, 200));
        QPainterPath heart;
        heart.moveTo(20, 29);
        // The right half mirrors the left about x = 20, for example 9 and 31 or 8 and 32, so both
        // sides have to be changed together.
        heart.cubicTo(8, 21, 9, 11, 15, 11);
        heart.cubicTo(18, 11, 20, 13, 20, 15);
        heart.cubicTo(20, 13, 22, 11, 25, 11);
        heart.cubicTo(31, 11, 32, 21, 20, 29);
        p.setPen(QPen(kOutline, 1.1));
        p.setBrush(QColor(230, 30, 50));
        p.drawPath(heart);
        break;
    }
    case 14: { // a plate that can be walked on
        floor(p);
        p.setPen(QPen(QColor(70, 90, 110), 1));
        p.setBrush(QColor(40, 52, 68));
        p.drawRoundedRect(QRectF(4, 4, 32, 32), 3, 3);
        p.setBrush(QColor(90, 110, 130));
        p.setPen(Qt::NoPen);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) p.drawEllipse(QPointF(10.5 + x * 6.3, 10.5 + y * 6.3), 1.2, 1.2);
        break;
    }
    case 15:
        floor(p);
        break;
    case 16: circuit(p, QColor(30, 110, 50), QColor(200, 170, 70), 16); break;
    case 17: circuit(p, QColor(24, 80, 120), QColor(170, 210, 230), 17); break;
    case 18: circuit(p, QColor(110, 70, 30), QColor(240, 200, 120), 18); break;
    case 19: { // bomb pickup
        floor(p);
        const QPointF c(18, 23);
        orb(p, c, 12, QColor(150, 156, 176), QColor(48, 52, 68), QColor(10, 10, 16));
        p.setPen(QPen(QColor(150, 110, 60), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The fuse begins at (25, 13), about 12.2 from the centre of the ball and so right on its
        // rim of radius 12.
        QPainterPath fuse(QPointF(25, 13));
        fuse.quadTo(28, 5, 33, 7);
        p.drawPath(fuse);
        sparkle(p, QPointF(33.5, 7), 5, QColor(255, 190, 50));
        sparkle(p, QPointF(33.5, 7), 2.5, QColor(255, 255, 220));
        break;
    }
    case 20: { // ball
        floor(p);
        orb(p, QPointF(20, 20), 16.5, QColor(245, 248, 255), QColor(140, 150, 170), QColor(40, 44, 60));
        p.setPen(QPen(QColor(60, 64, 80, 150), 1.2));
        p.setBrush(Qt::NoBrush);
        // The ball is painted before the rotation, so its highlight stays at the upper left while
        // only the seam turns with phase.
        p.translate(20, 20);
        p.rotate(phase * 40);
        p.drawEllipse(QPointF(0, 0), 6, 16);
        break;
    }
    case 21: { // charge box: pushed every way, explosive
        floor(p);
        crate(p, QColor(210, 110, 30), QColor(90, 40, 10));
        bolt(p, QPointF(20, 20), 1.7, QColor(255, 240, 90));
        for (int d = 0; d < 4; ++d) {
            // Puts one arrow at the middle of each side, with d running clockwise from the top, so
            // the position agrees with the direction the arrow points.
            const QRectF r = d == 0 ? QRectF(17, 4, 6, 3.5) : d == 1 ? QRectF(32.5, 17, 3.5, 6)
                           : d == 2 ? QRectF(17, 32.5, 6, 3.5) : QRectF(4, 17, 3.5, 6);
            arrow(p, r, d, QColor(255, 230, 180));
        }
        break;
    }
    case 22: { // fuel cell: pushed sideways, falls, explosive
        floor(p);
        QLinearGradient g(5, 0, 35, 0);
        g.setColorAt(0, QColor(150, 120, 0));
        g.setColorAt(0.4, QColor(255, 230, 80));
        g.setColorAt(1, QColor(130, 100, 0));
        p.setPen(QPen(kOutline, 1.4));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(7, 3, 26, 34), 6, 6);
        // The slanted stripes run past the body on both sides, and the clip trims them to a band
        // 26 x 12. It has to be switched off again before the arrows, which lie outside that band
        // and would vanish.
        p.setClipRect(QRectF(7, 14, 26, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 20, 20));
        for (int i = -2; i < 6; ++i) {
            QPolygonF stripe;
            stripe << QPointF(7 + i * 8, 26) << QPointF(11 + i * 8, 14) << QPointF(15 + i * 8, 14)
                   << QPointF(11 + i * 8, 26);
            p.drawPolygon(stripe);
        }
        p.setClipping(false);
        arrow(p, QRectF(1, 16, 5, 8), 3, QColor(255, 240, 200));
        arrow(p, QRectF(34, 16, 5, 8), 1, QColor(255, 240, 200));
        break;
    }
    case 23: case 24: case 25: case 26: { // one-way trap doors
        floor(p);
        // Code 23 points left, 24 down, 25 up and 26 right.
        const int dir = code == 23 ? 3 : code == 24 ? 2 : code == 25 ? 0 : 1;
        QLinearGradient g(0, 0, 40, 40);
        g.setColorAt(0, QColor(110, 40, 40));
        g.setColorAt(1, QColor(50, 14, 18));
        p.setPen(QPen(QColor(240, 190, 60), 1.6, Qt::DashLine));
        p.setBrush(g);
        p.drawRect(QRectF(3, 3, 34, 34));
        arrow(p, QRectF(11, 11, 18, 18), dir, QColor(255, 220, 120));
        break;
    }
    case 28: case 29: { // chip
        floor(p);
        p.setPen(QPen(QColor(200, 200, 210), 1.6));
        // The pins are drawn first and reach to x = 8 and from x = 32, one pixel under the body,
        // so no gap shows between pin and chip.
        for (int i = 0; i < 5; ++i) {
            p.drawLine(QPointF(2, 8 + i * 6), QPointF(8, 8 + i * 6));
            p.drawLine(QPointF(32, 8 + i * 6), QPointF(38, 8 + i * 6));
        }
        QLinearGradient g(0, 2, 0, 38);
        g.setColorAt(0, QColor(70, 74, 84));
        g.setColorAt(1, QColor(20, 22, 28));
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(7, 3, 26, 34), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 124, 134));
        p.drawEllipse(QPointF(12, 8), 1.6, 1.6);
        p.setFont(mono(5, true));
        p.setPen(QColor(180, 184, 196));
        p.drawText(QRectF(7, 16, 26, 8), Qt::AlignCenter, "QN-4");
        break;
    }
    case 32: { // hardware wall
        // No floor here: the gradient fills the whole cell by itself.
        QLinearGradient g(0, 0, 0, 40);
        g.setColorAt(0, QColor(110, 116, 130));
        g.setColorAt(1, QColor(50, 54, 66));
        p.fillRect(QRectF(0, 0, 40, 40), g);
        p.setPen(QPen(QColor(30, 32, 40), 1));
        p.drawRect(QRectF(0.5, 0.5, 39, 39));
        p.setPen(QPen(QColor(180, 186, 200), 1));
        p.drawLine(QPointF(1, 1), QPointF(39, 1));
        for (QPointF s : {QPointF(6, 6), QPointF(34, 6), QPointF(6, 34), QPointF(34, 34)})
            orb(p, s, 2.4, QColor(230, 230, 240), QColor(140, 140, 150), QColor(50, 50, 60));
        p.setPen(QPen(QColor(30, 34, 44), 2));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(12, 13 + i * 5), QPointF(28, 13 + i * 5));
        break;
    }
    case 38: { // snapper: spinning blades
        floor(p);
        p.translate(20, 20);
        p.rotate(phase * 45);
        for (int k = 0; k < 2; ++k) {
            QPainterPath blade;
            blade.moveTo(-3, 0);
            blade.cubicTo(-6, -10, -2, -16, 0, -17);
            blade.cubicTo(3, -12, 4, -6, 3, 0);
            blade.closeSubpath();
            p.setPen(QPen(kOutline, 1));
            p.setBrush(QColor(230, 60, 60));
            p.drawPath(blade);
            // Half a turn places the second blade opposite the first. After both rounds the turns
            // add up to 360 degrees, so the head and eyes below keep just the angle given by
            // phase.
            p.rotate(180);
        }
        orb(p, QPointF(0, 0), 7, QColor(255, 230, 200), QColor(200, 30, 40), QColor(80, 0, 10));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(-2.5, -1.5), 1.8, 2.2);
        p.drawEllipse(QPointF(2.5, -1.5), 1.8, 2.2);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(-2.2, -1.2), 0.9, 1.1);
        p.drawEllipse(QPointF(2.8, -1.2), 0.9, 1.1);
        break;
    }
    case 39: { // spark: crackling electron
        floor(p);
        QRadialGradient glow(QPointF(20, 20), 19);
        glow.setColorAt(0, QColor(120, 220, 255, 200));
        glow.setColorAt(1, QColor(40, 120, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(20, 20), 19, 19);
        // Only the whole part of phase enters the seed: 1.2 and 1.9 both give 40, so the sparks
        // keep their shape within a step and change at the next.
        Rng rng(39 + static_cast<int>(phase));
        p.setPen(QPen(QColor(230, 250, 255), 1.3, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 7; ++k) {
            // The seven rays are about 0.9 radians apart and each is shifted by at most 0.3, so
            // two neighbours close in by 0.6 at most and their tips never swap places.
            const double a = k * 2 * M_PI / 7 + rng.range(-0.3, 0.3);
            QPainterPath z(QPointF(20, 20));
            z.lineTo(20 + std::cos(a + 0.3) * 8, 20 + std::sin(a + 0.3) * 8);
            z.lineTo(20 + std::cos(a - 0.2) * 13, 20 + std::sin(a - 0.2) * 13);
            z.lineTo(20 + std::cos(a) * 18, 20 + std::sin(a) * 18);
            p.setBrush(Qt::NoBrush);
            p.drawPath(z);
        }
        orb(p, QPointF(20, 20), 6.5, QColor(255, 255, 255), QColor(150, 230, 255), QColor(30, 100, 220));
        break;
    }
    case 49: case 50: case 51: case 52: { // ports
        floor(p);
        // Code 49 points right, 50 down, 51 left and 52 up, an order of its own that differs from
        // the trap doors.
        const int dir = code == 49 ? 1 : code == 50 ? 2 : code == 51 ? 3 : 0;
        QRadialGradient g(QPointF(20, 20), 18);
        g.setColorAt(0, QColor(40, 70, 110));
        g.setColorAt(0.75, QColor(70, 130, 200));
        g.setColorAt(1, QColor(20, 40, 70));
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(g);
        p.drawEllipse(QPointF(20, 20), 17, 17);
        p.setBrush(QColor(10, 16, 28));
        p.drawEllipse(QPointF(20, 20), 10, 10);
        arrow(p, QRectF(12, 12, 16, 16), dir, QColor(150, 240, 255));
        break;
    }
    case 53: case 54: case 55: { // terminals
        floor(p);
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(QColor(150, 156, 170));
        p.drawRoundedRect(QRectF(4, 5, 32, 26), 3, 3);
        p.setBrush(code == 55 ? QColor(30, 34, 30) : QColor(10, 60, 30));
        p.drawRect(QRectF(8, 9, 24, 17));
        // Code 55 has a dark screen without text. For the others the lines end at x = 18, 23 and
        // 28, inside the screen's right edge at 32.
        if (code != 55) {
            p.setPen(QPen(QColor(80, 255, 140), 1.2));
            for (int i = 0; i < 3; ++i) p.drawLine(QPointF(11, 13 + i * 4.5), QPointF(18 + (i * 5) % 11, 13 + i * 4.5));
        }
        p.setPen(QPen(kOutline, 1));
        p.setBrush(QColor(110, 116, 130));
        p.drawRect(QRectF(14, 31, 12, 4));
        p.drawRect(QRectF(8, 35, 24, 3));
        if (code == 54) arrow(p, QRectF(26, 0, 10, 7), 2, QColor(255, 220, 120));
        break;
    }
    case 63: { // exit
        QLinearGradient g(0, 0, 0, 40);
        g.setColorAt(0, QColor(60, 160, 90));
        g.setColorAt(1, QColor(20, 80, 40));
        p.fillRect(QRectF(0, 0, 40, 40), g);
        p.setPen(QPen(kOutline, 1.4));
        p.setBrush(QColor(16, 30, 20));
        p.drawRoundedRect(QRectF(8, 12, 24, 27), 10, 10);
        // Squares off the lower corners of the rounded shape, leaving a door with an arched top.
        p.drawRect(QRectF(8, 24, 24, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 150));
        p.drawRect(QRectF(4, 2, 32, 9));
        p.setFont(sans(8, true));
        p.setPen(QColor(20, 60, 30));
        p.drawText(QRectF(4, 2, 32, 9), Qt::AlignCenter, "EXIT");
        break;
    }
    case 65: { // zapper: an electric grid that opens and closes
        floor(p);
        // Live while the phase within a cycle of 8 lies strictly between 2 and 6: 3 and 11 are
        // live, while 0, 2 and 6 are not. At rest the wires are thus flat and dim.
        const bool live = std::fmod(phase, 8) > 2 && std::fmod(phase, 8) < 6;
        p.setPen(QPen(QColor(120, 130, 150), 2));
        p.drawLine(QPointF(4, 4), QPointF(4, 36));
        p.drawLine(QPointF(36, 4), QPointF(36, 36));
        p.setPen(QPen(live ? QColor(180, 240, 255) : QColor(60, 80, 100), live ? 1.6 : 1));
        for (int i = 0; i < 5; ++i) {
            QPainterPath z(QPointF(4, 7 + i * 6.5));
            for (int k = 1; k <= 8; ++k) z.lineTo(4 + k * 4, 7 + i * 6.5 + (live ? (k % 2 ? -2 : 2) : 0));
            p.setBrush(Qt::NoBrush);
            p.drawPath(z);
        }
        break;
    }
    case 66: case 67: { // fans blowing left (66) or right (67)
        floor(p);
        // The sign turns the air streams around. The other positions are mirrored by hand about x
        // = 20, such as the housing at 24 to 36 for code 66 and 4 to 16 for code 67, so a change
        // on one side needs its twin.
        const double s = code == 66 ? -1 : 1;
        p.setPen(QPen(kOutline, 1.2));
        p.setBrush(QColor(120, 130, 150));
        p.drawRoundedRect(QRectF(code == 66 ? 24 : 4, 4, 12, 32), 3, 3);
        p.setPen(QPen(QColor(200, 240, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            const double y = 11 + i * 9;
            const double x0 = code == 66 ? 22 : 18;
            QPainterPath w(QPointF(x0, y));
            w.cubicTo(x0 + s * 5, y - 3, x0 + s * 9, y + 3, x0 + s * 15, y);
            p.setBrush(Qt::NoBrush);
            p.drawPath(w);
        }
        arrow(p, QRectF(code == 66 ? 2 : 30, 15, 8, 10), code == 66 ? 3 : 1, QColor(200, 240, 255));
        break;
    }
    // Codes without a drawing, such as 27 or 33, look like the empty cell 15 and raise no error.
    default:
        floor(p);
        break;
    }
    p.restore();
}

QImage tileicon(int code, int size) {
    // Drawing always happens in 40 x 40 units, and the scale fits them to the requested size: for
    // size 20 the factor is 0.5.
    return supersampled(size, size, 4, [code, size](QPainter& p) {
        p.scale(size / 40.0, size / 40.0);
        // The small version of code 12 does not consult the loaded set. Its ring is 2.4 wide
        // instead of 1.6 and its core has radius 12 instead of 10, so both hold up better when
        // shrunk. At size 40 and above the normal tile with its floor is used.
        if (size < 40 && code == 12) {
            // Without its floor, for the status panel.
            QRadialGradient glow(QPointF(20, 20), 20);
            glow.setColorAt(0, QColor(255, 80, 160, 140));
            glow.setColorAt(1, QColor(255, 80, 160, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(QPointF(20, 20), 20, 20);
            orb(p, QPointF(20, 20), 12, QColor(255, 230, 250), QColor(240, 40, 140), QColor(110, 0, 60));
            p.translate(20, 20);
            p.rotate(-30);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(255, 220, 120), 2.4));
            p.drawEllipse(QPointF(0, 0), 19, 7);
            // Leaves only the lambda; supersampled still delivers the finished image.
            return;
        }
        painttile(p, code);
    });
}

} // namespace art
