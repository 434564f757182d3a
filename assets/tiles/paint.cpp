// Drawing helpers shared by every graphics set.
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

// Makes cleared, premultiplied canvases and supplies the shading, shapes, masking and colour
// reduction that turn them into pictures. A drawing goes from canvas through beginpaint to a
// QPainter; the path builders only return geometry, which filloutlined or clipto can then apply.
// finish belongs last, after the painter has ended, because it replaces the image and rounds its
// colours. The drawing helpers that change a caller's pen, brush or transform save and restore the
// painter.
QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void beginpaint(QPainter& p, QImage& image) {
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// SplitMix64: the state advances by a fixed odd step and the shifts and multiplications scramble a
// copy of it, so any seed works, zero included. Each call moves the state, so an added or removed
// draw changes every later number from the same Dice.
uint32_t Dice::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

double Dice::unit() {
    return next() / 4294967296.0;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// White takes the alpha of c, so the mix changes the colour but not the opacity.
QColor lighter(const QColor& c, double t) {
    QColor white(255, 255, 255, c.alpha());
    return mix(c, white, t);
}

QColor darker(const QColor& c, double t) {
    QColor black(0, 0, 0, c.alpha());
    return mix(c, black, t);
}

void bevelblock(QPainter& p, const QRectF& r, const QColor& base, double radius, double bevel,
                bool outline) {
    p.save();
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, lighter(base, 0.25));
    g.setColorAt(1, darker(base, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    // Light on the top and left edges, shade on the bottom and right.
    QRectF inner = r.adjusted(bevel * 0.5, bevel * 0.5, -bevel * 0.5, -bevel * 0.5);
    QPainterPath light;
    light.moveTo(inner.bottomLeft() + QPointF(0, -radius));
    light.lineTo(inner.topLeft() + QPointF(0, radius * 0.5));
    light.quadTo(inner.topLeft(), inner.topLeft() + QPointF(radius * 0.5, 0));
    light.lineTo(inner.topRight() + QPointF(-radius, 0));
    // Without this the open path would be filled with the gradient as well; it also keeps the
    // later outline hollow.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lighter(base, 0.55), bevel, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(light);
    QPainterPath shade;
    shade.moveTo(inner.topRight() + QPointF(0, radius));
    shade.lineTo(inner.bottomRight() + QPointF(0, -radius * 0.5));
    shade.quadTo(inner.bottomRight(), inner.bottomRight() + QPointF(-radius * 0.5, 0));
    shade.lineTo(inner.bottomLeft() + QPointF(radius, 0));
    p.setPen(QPen(darker(base, 0.45), bevel, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shade);
    if (outline) {
        p.setPen(QPen(darker(base, 0.75), 1.2));
        p.drawRoundedRect(r.adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
    }
    p.restore();
}

void sphere(QPainter& p, QPointF c, double radius, const QColor& base, const QColor& outline) {
    p.save();
    // The gradient centre sits about 0.53 radius toward the upper left, so the far rim is 1.53
    // radius away, beyond the 1.35 reach, and takes the darkest colour.
    QRadialGradient g(c + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.35);
    g.setColorAt(0, lighter(base, 0.55));
    g.setColorAt(0.45, base);
    g.setColorAt(1, darker(base, 0.6));
    p.setBrush(g);
    p.setPen(QPen(outline, 1.5));
    p.drawEllipse(c, radius, radius);
    p.restore();
}

QPainterPath arrowpath(QPointF c, double length, double width, int dx, int dy) {
    // Built pointing right, then turned.
    double h = length / 2, head = length * 0.48, shaft = width * 0.42, wing = width / 2;
    QPainterPath path;
    path.moveTo(h, 0);
    path.lineTo(h - head, -wing);
    path.lineTo(h - head, -shaft);
    path.lineTo(-h, -shaft);
    path.lineTo(-h, shaft);
    path.lineTo(h - head, shaft);
    path.lineTo(h - head, wing);
    path.closeSubpath();
    QTransform t;
    t.translate(c.x(), c.y());
    // With y growing downward, (0, 1) gives 90 degrees, a clockwise turn from right to down. The
    // rotation acts on the points before the translation, so the arrow turns about its own centre.
    t.rotate(std::atan2(double(dy), double(dx)) * 180.0 / M_PI);
    return t.map(path);
}

QPainterPath chevronpath(QPointF tip, double size, double thickness, int dx, int dy) {
    QPainterPath path;
    // The origin, which lands on tip, is the notch at the back; the outer point lies thickness
    // further on.
    path.moveTo(0, 0);
    path.lineTo(-size, -size);
    path.lineTo(-size + thickness, -size);
    path.lineTo(thickness, 0);
    path.lineTo(-size + thickness, size);
    path.lineTo(-size, size);
    path.closeSubpath();
    QTransform t;
    t.translate(tip.x(), tip.y());
    t.rotate(std::atan2(double(dy), double(dx)) * 180.0 / M_PI);
    return t.map(path);
}

void filloutlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& outline,
                  double width) {
    p.save();
    // Half the stroke falls outside the path, 0.75 pixel at the default width, and round joins
    // keep sharp corners from growing spikes.
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void rotated(QPainter& p, QPointF centre, double degrees, const std::function<void()>& draw) {
    p.save();
    // Points are shifted to put centre at the origin, turned, then shifted back, because the last
    // transform added acts first.
    p.translate(centre);
    p.rotate(degrees);
    p.translate(-centre);
    draw();
    p.restore();
}

void blit(QImage& dst, const QImage& src, int x, int y) {
    QPainter p(&dst);
    p.drawImage(x, y, src);
}

void clipto(QImage& image, const QPainterPath& keep) {
    QImage mask = canvas(image.width(), image.height());
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillPath(keep, Qt::white);
    }
    QPainter p(&image);
    // DestinationIn scales the image's alpha by the mask's, so antialiased edges stay partly
    // transparent until finish makes them all-or-nothing for a keyed picture.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask);
}

void finish(QImage& image, bool keyed) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Straight alpha is needed here, since premultiplied channels would be quantised too dark at
    // soft edges.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb px = line[x];
            int a = qAlpha(px);
            if (keyed) a = a >= 128 ? 255 : 0;
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            // The threshold lies strictly between 0 and 1 and repeats every 4 pixels. Red 128
            // scales to 15.56 of 31, so 9 of the 16 positions round up to 16 and 7 stay at 15;
            // channel values 0 and 255 are never shifted.
            double t = (bayer[y & 3][x & 3] + 0.5) / 16.0;
            auto quant = [t](int v, int levels) {
                int q = static_cast<int>(v * levels / 255.0 + t);
                return std::clamp(q, 0, levels);
            };
            int r = quant(qRed(px), 31), g = quant(qGreen(px), 63), b = quant(qBlue(px), 31);
            if (r == 0 && g == 0 && b == 0) g = 1, r = 1, b = 1; // not pure black
            if (r == 31 && g == 0 && b == 31) g = 1;             // not pure magenta
            // Copying the top bits into the low ones spreads the levels over the full range: 31
            // becomes 255 and 16 becomes 132.
            line[x] = qRgba((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2), a);
        }
    }
}

// Each lump gets one random offset and six outline steps; lumps must be at least 1, as it is used
// as a divisor. The call takes exactly lumps numbers from dice.
QPainterPath blob(QPointF c, double rx, double ry, int lumps, double lumpiness, Dice& dice) {
    QPainterPath path;
    const int steps = lumps * 6;
    std::vector<double> bumps(static_cast<size_t>(lumps));
    for (double& b : bumps)
        b = dice.range(-lumpiness, lumpiness);
    for (int i = 0; i <= steps; ++i) {
        double a = i * 2 * M_PI / steps;
        // The modulo sends the last step back to lump 0, so the outline closes without a jump.
        double t = double(i % steps) / 6.0;
        int k = int(t) % lumps;
        double f = t - std::floor(t);
        // Blends neighbouring offsets and adds an arch between them. With 3 lumps, step 9 gives t
        // = 1.5, so the bump is the mean of offsets 1 and 2 plus half the lumpiness.
        double bump = bumps[size_t(k)] * (1 - f) + bumps[size_t((k + 1) % lumps)] * f +
                      lumpiness * 0.5 * std::sin(f * M_PI);
        QPointF q = c + QPointF(std::cos(a) * (rx + bump), std::sin(a) * (ry + bump));
        i ? path.lineTo(q) : path.moveTo(q);
    }
    path.closeSubpath();
    return path;
}

QPainterPath leaf(QPointF base, double angle, double length, double width) {
    QPainterPath path;
    path.moveTo(0, 0);
    // The curve does not reach its control points: each side bulges to about 0.6 of width, so the
    // leaf is about 1.2 times width across.
    path.cubicTo(width, -length * 0.3, width * 0.6, -length * 0.8, 0, -length);
    path.cubicTo(-width * 0.6, -length * 0.8, -width, -length * 0.3, 0, 0);
    QTransform t;
    t.translate(base.x(), base.y());
    t.rotate(angle);
    return t.map(path);
}
