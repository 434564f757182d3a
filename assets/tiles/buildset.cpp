// Puts a set's 82 items together: every code's picture, pattern size and skip, in code order.
#include <QPainterPath>
#include <cmath>

#include "common.h"
#include "theme.h"

namespace {

// Wraps a painter that needs no pattern number into a strip of one, so still pictures get the same
// painter set-up and cell clipping as the animated ones. The index is dropped because it can only
// be 0.
QImage single(const std::function<void(QPainter&)>& draw) {
    return strip(1, kCell, kCell, [&](QPainter& p, int) { draw(p); });
}

// The pattern size is given apart from the picture size: a rolling strip holds nine patterns in
// one wide picture, yet its pattern width stays one cell. Items taller or wider than a cell must
// pass their size here as well as to strip.
TileItem item(const QString& name, QImage picture, int pw = kCell, int ph = kCell) {
    TileItem t;
    t.name = name;
    t.picture = std::move(picture);
    t.patternwidth = pw;
    t.patternheight = ph;
    return t;
}

QImage circuitimage(const Theme& theme, int kind) {
    return single([&](QPainter& p) { theme.circuit(p, kind); });
}

// The circuit crumbling in place: shrinking, with crumbs flying off (code 7).
QImage snapped(const Theme& theme) {
    // Painted once and used twice: as the shrinking body in each of the five patterns and as the
    // source of the crumb colours.
    QImage whole = circuitimage(theme, 1);
    return strip(5, kCell, kCell, [&](QPainter& p, int i) {
        // The scale runs 1.0, 0.8, 0.6, 0.4, 0.2, so the last pattern still shows a small remnant,
        // turned by 24 degrees.
        double s = 1.0 - 0.2 * i;
        p.save();
        // Moving the origin to the cell's centre and back makes the scaling and turning pivot on
        // (20, 20) instead of the top left corner.
        p.translate(20, 20);
        p.scale(s, s);
        p.rotate(i * 6);
        p.translate(-20, -20);
        p.setOpacity(1.0);
        p.drawImage(0, 0, whole);
        p.restore();
        Dice dice(977 + uint64_t(i));
        for (int k = 0; k < 8; ++k) {
            // Crumbs start 45 degrees apart, about 0.79 radians, and the jitter of 0.3 either way
            // is too small for neighbours to change places. Their distance grows from 10 to 13
            // pixels in pattern 0 to 28 to 31 in pattern 4, where strip's clip cuts off those
            // beyond the cell.
            double a = k * M_PI / 4 + dice.range(-0.3, 0.3);
            double r = 10 + i * 4.5 + dice.range(0, 3);
            QPointF q(20 + std::cos(a) * r, 20 + std::sin(a) * r);
            p.setPen(Qt::NoPen);
            // Sampling 8 pixels from the centre keeps both coordinates between 12 and 28, inside
            // the picture for every angle.
            p.setBrush(whole.pixelColor(20 + int(std::cos(a) * 8), 20 + int(std::sin(a) * 8)));
            p.drawRect(QRectF(q.x() - 1.5, q.y() - 1.5, 3, 3));
        }
    });
}

// The infotron fading into a spark (code 8).
QImage vanishing() {
    return strip(5, kCell, kCell, [&](QPainter& p, int i) {
        // The scale falls to 0.34 in pattern 3, and pattern 4 shows the spark alone, at its full
        // radius of 18.
        if (i < 4) infotron(p, i * 30.0, 1.0 - 0.22 * i);
        double r = 4 + i * 3.5;
        QPainterPath star;
        for (int k = 0; k < 8; ++k) {
            // Every second vertex sits at 0.28 of the radius, so eight vertices give a star of
            // four points. Odd patterns turn it by 22.5 degrees, which makes it twinkle.
            double a = k * M_PI / 4 + M_PI / 8 * (i % 2), rr = (k % 2) ? r * 0.28 : r;
            QPointF q(20 + std::cos(a) * rr, 20 + std::sin(a) * rr);
            k ? star.lineTo(q) : star.moveTo(q);
        }
        star.closeSubpath();
        filloutlined(p, star, QColor(255, 250, 190), QColor(200, 120, 20), 1);
    });
}

// A circuit eaten from one side over twenty patterns. dir: 0 eaten moving right (from the
// left edge), 1 moving left, 2 moving up (from the bottom), 3 moving down (from the top).
QImage eaten(const Theme& theme, int kind, int dir) {
    QImage whole = circuitimage(theme, kind);
    return strip(20, kCell, kCell, [&](QPainter& p, int i) {
        // Depth goes from about 1.9 in pattern 0 to 38.1 in pattern 19; dividing by 21 leaves out
        // both the untouched and the fully eaten cell.
        double depth = 40.0 * (i + 1) / 21.0;
        // The bitten edge is ragged; it is drawn as if eaten from the left, then turned.
        QPainterPath keep;
        // The direction is not part of the seed, so all four directions of a kind share the same
        // bites. With i below 20, the step of 131 keeps the seeds of different kinds apart.
        Dice dice(uint64_t(kind * 131 + i));
        // The outline overshoots the cell by a pixel on the other three sides, so only the bitten
        // edge cuts into the picture.
        keep.moveTo(depth + 2, -1);
        for (double y = 0; y <= 40; y += 5)
            keep.lineTo(depth + 3 * std::sin(y * 0.45 + kind) + dice.range(-1.5, 1.5), y);
        keep.lineTo(41, 41);
        keep.lineTo(41, -1);
        keep.closeSubpath();
        QTransform turn;
        turn.translate(20, 20);
        // Qt's y axis points down, so positive angles turn clockwise: -90 carries the left edge to
        // the bottom and 90 carries it to the top. Only the clip is turned; the circuit itself
        // stays upright.
        turn.rotate(dir == 0 ? 0 : dir == 1 ? 180 : dir == 2 ? -90 : 90);
        turn.translate(-20, -20);
        p.save();
        // This replaces strip's cell clip until the restore below, which brings it back before the
        // crumbs are drawn.
        p.setClipPath(turn.map(keep));
        p.drawImage(0, 0, whole);
        p.restore();
        // Crumbs in the bitten part.
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 4; ++k) {
            // At shallow depths crumbs land outside the cell: with a depth of 1.9, x lies between
            // -7.1 and -0.1 before turning. That is why the colour lookup below clamps its
            // coordinates.
            QPointF q = turn.map(QPointF(depth - dice.range(2, 9), dice.range(4, 36)));
            p.setBrush(
                whole.pixelColor(std::clamp(int(q.x()), 0, 39), std::clamp(int(q.y()), 0, 39)));
            p.drawRect(QRectF(q.x() - 1.2, q.y() - 1.2, 2.4, 2.4));
        }
    });
}

} // namespace

void Theme::exit(QPainter& p) const {
    exitdoor(p, palette());
}

// The leading :: in the body picks the free function; without it the name would resolve to this
// member, which takes other arguments.
void Theme::terminal(QPainter& p, int state) const {
    ::terminal(p, palette(), state);
}

void Theme::pushblock(QPainter& p) const {
    ::pushblock(p, palette());
}

void Theme::fallblock(QPainter& p) const {
    ::fallblock(p, palette());
}

void Theme::emitter(QPainter& p) const {
    ::emitter(p, palette());
}

void Theme::fan(QPainter& p, int dx, int frame) const {
    ::fan(p, palette(), dx, frame);
}

// Entries are addressed by code, so the order of assignment is free, but each of the codes 0 to 81
// needs one. The lambdas may capture locals and loop variables by reference because strip runs
// them before it returns.
std::vector<TileItem> buildset(const Theme& theme) {
    const Palette colours = theme.palette();
    std::vector<TileItem> items(82);

    items[0] = item("background", theme.background(), 640, 480);
    // Must be set before the closing loop, which passes the flag to finish.
    items[0].keyed = false;
    const char* borders[] = {"bordertopleft",  "bordertopright",   "borderhorizontal",
                             "bordervertical", "borderbottomleft", "borderbottomright"};
    for (int code = 1; code <= 6; ++code)
        items[size_t(code)] =
            item(borders[code - 1], single([&](QPainter& p) { theme.border(p, code); }));
    items[7] = item("snappedcircuit", snapped(theme));
    items[8] = item("snappedinfotron", vanishing());
    // Rolling: nine patterns make one turn; left-rolling pictures turn the other way.
    items[9] = item("infotronleft",
                    strip(9, kCell, kCell, [](QPainter& p, int i) { infotron(p, -40.0 * i); }));
    items[10] = item(
        "ballleft", strip(9, kCell, kCell, [&](QPainter& p, int i) { ball(p, theme, -40.0 * i); }));
    items[11] = item("occupied", canvas(kCell, kCell));
    items[12] =
        item("infotron", strip(9, kCell, kCell, [](QPainter& p, int i) { infotron(p, 40.0 * i); }));
    items[13] = item("extralife", single(extralife));
    items[14] = item("enterable", single([&](QPainter& p) { theme.enterable(p); }));
    items[15] = item("empty", canvas(kCell, kCell));
    for (int kind = 1; kind <= 3; ++kind)
        items[size_t(15 + kind)] = item(QString("circuit%1").arg(kind), circuitimage(theme, kind));
    items[19] = item("bomb", single(bombpickup));
    items[20] =
        item("ball", strip(9, kCell, kCell, [&](QPainter& p, int i) { ball(p, theme, 40.0 * i); }));
    items[21] = item("block", single([&](QPainter& p) { theme.pushblock(p); }));
    items[22] = item("fallingblock", single([&](QPainter& p) { theme.fallblock(p); }));
    // Steps are in picture coordinates, so a dy of 1 means down.
    const struct {
        int code, dx, dy;
        const char* name;
    } oneways[] = {{23, -1, 0, "onewayleft"},
                   {24, 0, 1, "onewaydown"},
                   {25, 0, -1, "onewayup"},
                   {26, 1, 0, "onewayright"}};
    for (const auto& w : oneways)
        items[size_t(w.code)] =
            item(w.name, single([&](QPainter& p) { oneway(p, colours, w.dx, w.dy); }));
    for (int code :
         {27, 28, 32, 34, 35, 41, 42, 43, 44, 45, 46, 47, 48, 56, 57, 58, 59, 60, 61, 62, 69})
        items[size_t(code)] =
            item(theme.wallname(code), single([&](QPainter& p) { theme.wall(p, code); }));
    items[29] = item("chipwide", theme.chipwide());
    items[31] = item("chiptall", theme.chiptall());
    items[30] = item("large30", theme.large30());
    items[36] = item("large36", theme.large36());
    items[37] = item("large37", theme.large37());
    items[40] = item("large40", theme.large40());
    items[33] = theme.overhang();
    // Pattern k faces k eighths of a turn anticlockwise from up.
    items[38] = item("creature", strip(8, kCell, kCell, [&](QPainter& p, int k) {
                         rotated(p, QPointF(20, 20), -45.0 * k, [&] { theme.creature(p); });
                     }));
    items[39] = item("creature2", single([&](QPainter& p) { theme.creature2(p); }));
    const struct {
        int code, dx, dy;
        const char* name;
    } ports[] = {{49, 1, 0, "portright"},
                 {50, 0, 1, "portdown"},
                 {51, -1, 0, "portleft"},
                 {52, 0, -1, "portup"}};
    for (const auto& w : ports)
        items[size_t(w.code)] = item(w.name, strip(4, kCell, kCell, [&](QPainter& p, int f) {
                                         port(p, colours, w.dx, w.dy, f);
                                     }));
    items[53] = item("terminal", single([&](QPainter& p) { theme.terminal(p, 0); }));
    items[54] = item("terminalabove", single([&](QPainter& p) { theme.terminal(p, 1); }));
    items[55] = item("terminalused", single([&](QPainter& p) { theme.terminal(p, 2); }));
    items[63] = item("exit", strip(1, kCell, 3 * kCell, [&](QPainter& p, int) { theme.exit(p); }),
                     kCell, 3 * kCell);
    items[64] = item("emitter", single([&](QPainter& p) { theme.emitter(p); }));
    items[65] =
        item("phased", strip(8, kCell, kCell, [&](QPainter& p, int f) { phased(p, colours, f); }));
    // The count of 11 matches the divisor inside fan; changing one without the other makes the
    // loop jump.
    items[66] = item("fanleft",
                     strip(11, kCell, 3 * kCell, [&](QPainter& p, int f) { theme.fan(p, -1, f); }),
                     kCell, 3 * kCell);
    items[67] = item("fanright",
                     strip(11, kCell, 3 * kCell, [&](QPainter& p, int f) { theme.fan(p, 1, f); }),
                     kCell, 3 * kCell);
    items[68] =
        item("animated",
             strip(10, 3 * kCell, 3 * kCell, [&](QPainter& p, int f) { theme.animated(p, f); }),
             3 * kCell, 3 * kCell);
    // The order must match the dir numbers that eaten takes, or names and pictures part ways.
    const char* dirs[] = {"right", "left", "up", "down"};
    // Codes run in blocks of four per kind: kind 2 with dir 3 gives 70 + 4 + 3 = 77, named
    // eat2down, and the last is 81.
    for (int kind = 1; kind <= 3; ++kind)
        for (int dir = 0; dir < 4; ++dir)
            items[size_t(70 + 4 * (kind - 1) + dir)] =
                item(QString("eat%1%2").arg(kind).arg(dirs[dir]), eaten(theme, kind, dir));
    // Runs last and by reference, so finish receives each stored picture after all painting is
    // done.
    for (TileItem& t : items)
        finish(t.picture, t.keyed);
    return items;
}
