// Drawing helpers shared by the picture generators: item lists, fonts, colours, shapes, dithering.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

// Small deterministic generator: the same seed draws the same picture on every machine.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t state_;
};

enum class Transparency { None, Key, Alpha };

// One item of an image list as the manifest describes it.
struct Item {
    std::string name;
    QImage picture;
    int patternwidth = 0;
    int patternheight = 0;
    Transparency transparency = Transparency::Alpha;
};

// Collects the items of one list in index order and writes the PNG files and manifest.txt.
class ListWriter {
public:
    explicit ListWriter(std::string listname) : listname_(std::move(listname)) {}
    void add(const std::string& name, const QImage& picture, Transparency t = Transparency::Alpha);
    // A strip of equally sized patterns laid out left to right.
    void addstrip(const std::string& name, const std::vector<QImage>& patterns,
                  Transparency t = Transparency::Alpha);
    // Writes <dir>/<name>.png for every item and <dir>/manifest.txt; throws std::runtime_error.
    void write(const std::string& dir) const;
    const std::vector<Item>& items() const { return items_; }
    const std::string& listname() const { return listname_; }
    const Item* find(const std::string& name) const;
    // Pattern p of an item, as the game cuts it.
    QImage pattern(const std::string& name, int p = 0) const;

private:
    std::string listname_;
    std::vector<Item> items_;
};

QImage blank(int w, int h, QColor fill = Qt::transparent);
// Draws at `scale` times the size and shrinks with area averaging: cleaner thin lines than 1x AA.
QImage supersampled(int w, int h, int scale, const std::function<void(QPainter&)>& draw);
void antialias(QPainter& p);

// Quantises to the 5-6-5 bits of a 16-bit surface with a 4x4 ordered dither, so gradients do
// not band when the game converts the picture; each channel is rebuilt by bit replication so
// both truncating and rounding conversions give back the same colour.
void dither565(QImage& img);

QFont sans(double px, bool bold = false, bool italic = false);
QFont serif(double px, bool bold = false, bool italic = false);
QFont mono(double px, bool bold = false);
QFont condensed(double px, bool bold = false);
// Registers the fonts the pictures use from their usual places; the offscreen platform finds
// them through fontconfig otherwise.
void loadfonts();

QColor mix(QColor a, QColor b, double t);
QColor withalpha(QColor c, int alpha);

// Text drawn with a soft dark shadow below-right.
void shadowtext(QPainter& p, const QRectF& r, int flags, const QString& text, QColor colour,
                QColor shadow = QColor(0, 0, 0, 170), double offset = 2.0);
// Text as a path filled with a vertical gradient and stroked with an outline.
void fancytext(QPainter& p, const QPointF& baseline, const QFont& font, const QString& text,
               QColor top, QColor bottom, QColor outline, double outlinewidth);
double textwidth(const QFont& font, const QString& text);
// The rectangle `text` takes laid out in r with flags, measured for the painter's device whatever
// its pen; throws when non-empty text measures nothing.
QRectF textbounds(const QPainter& p, const QRectF& r, const QFont& font, const QString& text,
                  int flags);
// Wraps `text` into the width and draws it; returns the height used.
double paragraph(QPainter& p, const QRectF& r, const QFont& font, const QString& text,
                 QColor colour, int align = Qt::AlignLeft);

// A rounded glassy panel: vertical gradient, light top edge, dark outline.
void panel(QPainter& p, const QRectF& r, double radius, QColor top, QColor bottom,
           QColor edge = QColor(255, 255, 255, 60), QColor outline = QColor(0, 0, 0, 160));
// A recessed well for counters and fields.
void well(QPainter& p, const QRectF& r, double radius, QColor fill = QColor(8, 12, 22));
// Gaussian-like blur of an alpha picture by repeated box passes (for glows and shadows).
QImage blurred(const QImage& src, int radius);
// The arrow of a direction, a filled triangle inside r: 0 up, 1 right, 2 down, 3 left.
QPainterPath arrowpath(const QRectF& r, int direction);
// Faint circuit-board traces over a rectangle, seeded.
void circuittraces(QPainter& p, const QRectF& area, uint64_t seed, QColor colour, int count);
// Star sparkle (four points) centred at c.
void sparkle(QPainter& p, QPointF c, double size, QColor colour);

} // namespace art
