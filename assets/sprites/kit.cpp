// Drawing helpers shared by the picture generators.
#include "kit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {

namespace {
// Supplies the tools the picture code draws with: fonts, text with shadows or outlines, panels,
// blur and decorations, plus a writer that collects finished pictures and saves them. A picture is
// usually drawn through supersampled, which runs the caller's code on an enlarged image and
// shrinks the result. ListWriter then joins the patterns of an item into a strip, reduces its
// colours and keeps it until write puts out the PNG files and a manifest. Most helpers leave their
// own pen and brush on the painter, so callers set both again before drawing shapes themselves.
// Failures in the writer and in text measuring are thrown as exceptions.
const char* transparencyword(Transparency t) {
    switch (t) {
    case Transparency::None: return "none";
    case Transparency::Key: return "key";
    case Transparency::Alpha: return "alpha";
    }
    // Reached only when the value is none of the listed ones, for example after a cast from a
    // number.
    return "alpha";
}
} // namespace

void ListWriter::add(const std::string& name, const QImage& picture, Transparency t) {
    addstrip(name, {picture}, t);
}

// Joins the patterns side by side, all in the size of the first one. An empty list is refused
// before patterns[0] is read, and a different size throws before anything is stored, so a failed
// call adds no item.
void ListWriter::addstrip(const std::string& name, const std::vector<QImage>& patterns,
                          Transparency t) {
    if (patterns.empty()) throw std::runtime_error("item " + name + " has no patterns");
    const int w = patterns[0].width();
    const int h = patterns[0].height();
    QImage strip(w * static_cast<int>(patterns.size()), h, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    // Source mode copies each pixel with its alpha as it is instead of blending it with the strip.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i].width() != w || patterns[i].height() != h)
            throw std::runtime_error("item " + name + " has patterns of different sizes");
        p.drawImage(static_cast<int>(i) * w, 0, patterns[i]);
    }
    p.end();
    if (t == Transparency::None) {
        // Opaque pictures keep no stray alpha.
        QImage opaque(strip.size(), QImage::Format_ARGB32);
        opaque.fill(Qt::black);
        // Painting over solid black makes every pixel opaque: white at half alpha becomes mid
        // grey. This comes before the dithering so that the blended colours are reduced too.
        QPainter q(&opaque);
        q.drawImage(0, 0, strip);
        q.end();
        strip = opaque;
    }
    dither565(strip);
    items_.push_back(Item{name, strip, w, h, t});
}

// Returns the first item with that name, or null when there is none. The pointer leads into
// items_, so the writer still owns the item.
const Item* ListWriter::find(const std::string& name) const {
    for (const Item& item : items_)
        if (item.name == name) return &item;
    return nullptr;
}

// Cuts one pattern back out, as a copy with its colours already reduced. With three patterns 40
// wide, p = 2 starts at x 80. p = 5 would fall in a second row below the strip, where copy gives
// transparent pixels and no error.
QImage ListWriter::pattern(const std::string& name, int p) const {
    const Item* item = find(name);
    if (!item) throw std::runtime_error(listname_ + ": no item " + name);
    const int cols = item->picture.width() / item->patternwidth;
    return item->picture.copy((p % cols) * item->patternwidth, (p / cols) * item->patternheight,
                              item->patternwidth, item->patternheight);
}

// Saves the pictures first and the manifest last, so a new manifest appears only once every file
// it names has been written. A failure part way leaves the earlier pictures replaced and the old
// manifest in place.
void ListWriter::write(const std::string& dir) const {
    if (!QDir().mkpath(QString::fromStdString(dir)))
        throw std::runtime_error("cannot create the folder " + dir);
    std::string manifest = "# " + listname_ + ": name|file|patternwidth|patternheight|skipwidth|"
                           "skipheight|transparency\n";
    for (const Item& item : items_) {
        const std::string file = item.name + ".png";
        const QString path = QString::fromStdString(dir + "/" + file);
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed save
        // doesn't leave a half-written picture under the final name.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || !item.picture.save(&out, "PNG") || !out.commit())
            throw std::runtime_error("cannot write " + path.toStdString());
        manifest += item.name + "|" + file + "|" + std::to_string(item.patternwidth) + "|" +
                    std::to_string(item.patternheight) + "|0|0|" +
                    transparencyword(item.transparency) + "\n";
    }
    QSaveFile out(QString::fromStdString(dir + "/manifest.txt"));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(manifest.data(), static_cast<qint64>(manifest.size())) !=
            static_cast<qint64>(manifest.size()) ||
        !out.commit())
        throw std::runtime_error("cannot write " + dir + "/manifest.txt");
}

QImage blank(int w, int h, QColor fill) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// These settings belong to the painter and not to the image, so every new painter needs this call.
void antialias(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// The draw function works in final coordinates, because the painter is already scaled. A 77 by 57
// picture at scale 4 is drawn on 308 by 228 pixels and averaged down; scale 1 gains no extra
// smoothing. The inner block ends the painter before the big image is read.
QImage supersampled(int w, int h, int scale, const std::function<void(QPainter&)>& draw) {
    QImage big = blank(w * scale, h * scale);
    {
        QPainter p(&big);
        antialias(p);
        p.scale(scale, scale);
        draw(p);
    }
    return big.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Reduces colours to 5, 6 and 5 bits in place, using a 4 by 4 pattern to decide which pixels round
// up. Alpha isn't touched. The image is first converted to plain ARGB, so that the colours being
// rounded aren't already multiplied by alpha.
void dither565(QImage& img) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = row[x];
            const double t = (bayer[y & 3][x & 3] + 0.5) / 16.0;
            auto q = [t](int v, int bits) {
                const int levels = (1 << bits) - 1;
                // For v = 100 at 5 bits, 100 * 31 / 255 is about 12.16. The threshold t runs from
                // 0.03 to 0.97, so 3 pixels in 16 reach 13 and the others stay at 12, which keeps
                // the average close to the wanted shade.
                int k = static_cast<int>(std::floor(v * levels / 255.0 + t));
                k = std::clamp(k, 0, levels);
                // Repeats the top bits in the low ones to get back to 8 bits, so 31 becomes 255
                // and not 248; 12 becomes 99.
                return bits == 5 ? (k << 3) | (k >> 2) : (k << 2) | (k >> 4);
            };
            row[x] = qRgba(q(qRed(c), 5), q(qGreen(c), 6), q(qBlue(c), 5), qAlpha(c));
        }
    }
}

// Call it after the Qt application object exists and before any text is drawn or measured. Missing
// files are passed over silently; Qt then substitutes another font, which can change text widths
// and line breaks.
void loadfonts() {
    const char* files[] = {
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Italic.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-BoldItalic.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    for (const char* f : files)
        if (QFileInfo::exists(f)) QFontDatabase::addApplicationFont(f);
}

namespace {
// The size is rounded to whole pixels and kept at 1 or more, since Qt doesn't accept a pixel size
// of zero. Hinting is off so that letter shapes and widths stay in proportion when supersampled
// enlarges the drawing.
QFont makefont(const char* family, double px, bool bold, bool italic) {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}
} // namespace

QFont sans(double px, bool bold, bool italic) { return makefont("Liberation Sans", px, bold, italic); }
QFont serif(double px, bool bold, bool italic) { return makefont("Liberation Serif", px, bold, italic); }
QFont mono(double px, bool bold) { return makefont("DejaVu Sans Mono", px, bold, false); }
QFont condensed(double px, bool bold) { return makefont("Liberation Sans Narrow", px, bold, false); }

// t = 0 gives a and t = 1 gives b, alpha included; 100 and 200 at 0.25 give 125. t isn't clamped,
// so it should stay between 0 and 1.
QColor mix(QColor a, QColor b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()),
                  m(a.alpha(), b.alpha()));
}

QColor withalpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// Uses the font already set on the painter, so set it first. The shadow is drawn before the text
// so that it lies underneath.
void shadowtext(QPainter& p, const QRectF& r, int flags, const QString& text, QColor colour,
                QColor shadow, double offset) {
    p.setPen(shadow);
    p.drawText(r.translated(offset, offset), flags, text);
    p.setPen(colour);
    p.drawText(r, flags, text);
}

// Turns the text into a path so it can be outlined and filled with a gradient. The point is the
// left end of the baseline, so callers centre the text by subtracting half of textwidth.
void fancytext(QPainter& p, const QPointF& baseline, const QFont& font, const QString& text,
               QColor top, QColor bottom, QColor outline, double outlinewidth) {
    QPainterPath path;
    path.addText(baseline, font, text);
    const QRectF b = path.boundingRect();
    // The gradient spans the drawn letters and not the font's line height, so both end colours
    // appear whichever letters are used.
    QLinearGradient g(b.topLeft(), b.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    if (outlinewidth > 0) {
        // The outline is centred on the letter edge and the fill then covers its inner half, so a
        // width of 4 shows about 2 outside the letters.
        p.setPen(QPen(outline, outlinewidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

double textwidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

QRectF textbounds(const QPainter& p, const QRectF& r, const QFont& font, const QString& text,
                  int flags) {
    // The font's own metrics on the painter's device: the painter's measure reports an empty
    // rectangle while its pen is off, and the lines that follow then land on each other.
    const QRectF b = QFontMetricsF(font, p.device()).boundingRect(r, flags, text);
    // Text that measures as zero high would make callers stack lines on top of each other, so it
    // stops the run instead. Empty text is allowed.
    if (!text.isEmpty() && b.height() <= 0)
        throw std::runtime_error("cannot measure the text \"" + text.left(40).toStdString() + "\"");
    return b;
}

// Returns the height of the wrapped text so the caller can place the next item. Measuring and
// drawing use the same rectangle and flags, otherwise the line breaks could differ. The shadow's
// offset of 1 isn't counted.
double paragraph(QPainter& p, const QRectF& r, const QFont& font, const QString& text,
                 QColor colour, int align) {
    p.setFont(font);
    const QRectF used = textbounds(p, r, font, text, align | Qt::TextWordWrap);
    p.setPen(QColor(0, 0, 0, 150));
    p.drawText(r.translated(1, 1), align | Qt::TextWordWrap, text);
    p.setPen(colour);
    p.drawText(r, align | Qt::TextWordWrap, text);
    return used.height();
}

// The light edge is drawn 1.5 inside the dark outline, with a radius 1 smaller so the two curves
// run side by side.
void panel(QPainter& p, const QRectF& r, double radius, QColor top, QColor bottom, QColor edge,
           QColor outline) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
}

// The faint light shape is drawn first and 1 lower, so only a thin strip of it shows below the
// well. With the darker shade at the top, the area looks sunken.
void well(QPainter& p, const QRectF& r, double radius, QColor fill) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, fill.darker(140));
    g.setColorAt(1, fill.lighter(130));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawRoundedRect(r.adjusted(0, 1, 0, 1), radius, radius);
    p.setBrush(g);
    p.setPen(QPen(QColor(0, 0, 0, 200), 1.2));
    p.drawRoundedRect(r, radius, radius);
}

// Averages along rows and then columns, three times over, which comes close to a Gaussian blur.
// Premultiplied colours keep clear pixels from tinting their neighbours. The work grows with the
// radius, and a radius of 0 changes nothing.
QImage blurred(const QImage& src, int radius) {
    QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width();
    const int h = img.height();
    for (int pass = 0; pass < 3; ++pass) {
        for (int dir = 0; dir < 2; ++dir) {
            const int n = dir == 0 ? w : h;
            const int lines = dir == 0 ? h : w;
            // Holds a copy of the whole line, so the averages are taken from the old values and
            // not from pixels already written in this pass.
            std::vector<int> line(static_cast<size_t>(n) * 4);
            for (int l = 0; l < lines; ++l) {
                for (int i = 0; i < n; ++i) {
                    const int x = dir == 0 ? i : l;
                    const int y = dir == 0 ? l : i;
                    const QRgb c = reinterpret_cast<const QRgb*>(img.constScanLine(y))[x];
                    line[i * 4 + 0] = qAlpha(c);
                    line[i * 4 + 1] = qRed(c);
                    line[i * 4 + 2] = qGreen(c);
                    line[i * 4 + 3] = qBlue(c);
                }
                for (int i = 0; i < n; ++i) {
                    int s[4] = {0, 0, 0, 0};
                    for (int k = i - radius; k <= i + radius; ++k) {
                        if (k < 0 || k >= n) continue;
                        for (int ch = 0; ch < 4; ++ch) s[ch] += line[k * 4 + ch];
                    }
                    const int x = dir == 0 ? i : l;
                    const int y = dir == 0 ? l : i;
                    // The divisor stays the same even where samples fall outside the image. With
                    // radius 2 and an even value of 100, the first pixel gets 300 / 5 = 60.
                    const int d = 2 * radius + 1; // edges fade out rather than clamp
                    reinterpret_cast<QRgb*>(img.scanLine(y))[x] =
                        qRgba(s[1] / d, s[2] / d, s[3] / d, s[0] / d);
                }
            }
        }
    }
    return img;
}

// Makes a triangle that fills the rectangle: 0 points up, 1 right, 2 down and any other value
// left.
QPainterPath arrowpath(const QRectF& r, int direction) {
    QPainterPath path;
    const QPointF c = r.center();
    switch (direction) {
    case 0:
        path.moveTo(c.x(), r.top());
        path.lineTo(r.right(), r.bottom());
        path.lineTo(r.left(), r.bottom());
        break;
    case 1:
        path.moveTo(r.right(), c.y());
        path.lineTo(r.left(), r.bottom());
        path.lineTo(r.left(), r.top());
        break;
    case 2:
        path.moveTo(c.x(), r.bottom());
        path.lineTo(r.left(), r.top());
        path.lineTo(r.right(), r.top());
        break;
    default:
        path.moveTo(r.left(), c.y());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.right(), r.bottom());
        break;
    }
    path.closeSubpath();
    return path;
}

// Draws wandering lines whose corners lie on a grid of 16, with a dot at both ends. The random
// calls share one sequence, so adding, removing or reordering one changes every line after it.
// Lines can run outside the area, since only the start is picked inside it.
void circuittraces(QPainter& p, const QRectF& area, uint64_t seed, QColor colour, int count) {
    Rng rng(seed);
    const double grid = 16;
    for (int i = 0; i < count; ++i) {
        QPointF at(area.left() + std::floor(rng.range(0, area.width() / grid)) * grid,
                   area.top() + std::floor(rng.range(0, area.height() / grid)) * grid);
        QPainterPath path(at);
        int dir = rng.below(4);
        const int segments = 2 + rng.below(4);
        for (int s = 0; s < segments; ++s) {
            const double len = grid * (1 + rng.below(5));
            const double dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
            const double dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
            // Even segments run straight and odd ones diagonally. With dir 1, the first gives
            // index 2, straight down, and the next gives 3, down and left. A diagonal moves the
            // full length on both axes, which keeps its end on the grid.
            const int d8 = dir * 2 + (s % 2 ? 1 : 0);
            at += QPointF(dx[d8 % 8] * len, dy[d8 % 8] * len);
            path.lineTo(at);
            // Adding 1 or 3 modulo 4 is a quarter turn one way or the other, so a line never
            // doubles straight back.
            if (rng.below(3) == 0) dir = (dir + (rng.below(2) ? 1 : 3)) % 4;
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        p.drawEllipse(path.elementAt(0), 2.6, 2.6);
        p.drawEllipse(at, 2.6, 2.6);
    }
}

// Draws a star with four points. The control points lie only 0.18 of the size from the centre on
// each axis, which pulls the sides inwards: at size 10 the tips are 10 away and the controls 1.8.
void sparkle(QPainter& p, QPointF c, double size, QColor colour) {
    QPainterPath path;
    const double s = size;
    const double k = size * 0.18;
    path.moveTo(c.x(), c.y() - s);
    path.quadTo(c.x() + k, c.y() - k, c.x() + s, c.y());
    path.quadTo(c.x() + k, c.y() + k, c.x(), c.y() + s);
    path.quadTo(c.x() - k, c.y() + k, c.x() - s, c.y());
    path.quadTo(c.x() - k, c.y() - k, c.x(), c.y() - s);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

} // namespace art
