// Drawing helpers shared by every graphics set: canvases, shading, arrows, rotation, finishing.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <functional>

constexpr int kCell = 40;

// A transparent canvas of w x h pixels, ready for QPainter.
QImage canvas(int w, int h);
// A painter with antialiasing on.
void beginpaint(QPainter& p, QImage& image);

// Deterministic pseudo-random numbers, so every build draws the same pictures.
class Dice {
public:
    explicit Dice(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 12345) {}
    uint32_t next();
    double unit(); // 0 <= x < 1
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

// Mixes a toward b by t (0..1).
QColor mix(const QColor& a, const QColor& b, double t);
QColor lighter(const QColor& c, double t); // toward white
QColor darker(const QColor& c, double t);  // toward black

// A rounded block lit from the upper left: fill, light and dark bevel edges, dark outline.
void bevelblock(QPainter& p, const QRectF& r, const QColor& base, double radius = 4,
                double bevel = 3, bool outline = true);
// A sphere shaded by a radial gradient with a highlight at the upper left.
void sphere(QPainter& p, QPointF centre, double radius, const QColor& base,
            const QColor& outline = QColor(20, 20, 24));
// A solid arrow pointing in direction (dx, dy) (one of the four), centred on c.
QPainterPath arrowpath(QPointF c, double length, double width, int dx, int dy);
// A chevron (open arrow head) pointing in direction (dx, dy), its tip at tip.
QPainterPath chevronpath(QPointF tip, double size, double thickness, int dx, int dy);
// A lumpy closed outline around centre (bushes, boulders, clouds): radius varies by up to
// lumpiness, in lumps bumps.
QPainterPath blob(QPointF centre, double rx, double ry, int lumps, double lumpiness, Dice& dice);
// A leaf from base pointing at angle degrees (0 = up), length and width in pixels.
QPainterPath leaf(QPointF base, double angle, double length, double width);
// Fills a path with colour and a dark outline.
void filloutlined(QPainter& p, const QPainterPath& path, const QColor& fill,
                  const QColor& outline = QColor(20, 20, 24), double width = 1.5);
// Draws with the painter rotated by degrees (clockwise on screen) about centre.
void rotated(QPainter& p, QPointF centre, double degrees, const std::function<void()>& draw);

// Copies src into dst at (x, y).
void blit(QImage& dst, const QImage& src, int x, int y);
// Keeps only the pixels inside the path (others become transparent).
void clipto(QImage& image, const QPainterPath& keep);

// Prepares a picture for the 16-bit surface: ordered dithering to RGB565 and, for colour-keyed
// pictures, alpha made all-or-nothing at 128. Opaque pixels never land on pure black or magenta,
// the usual colour keys.
void finish(QImage& image, bool keyed);
