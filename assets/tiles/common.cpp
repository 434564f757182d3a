// The pieces whose meaning every set shares, tinted by each set's palette.
#include "common.h"

#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace {

// The outline and warning colours are fixed here and not taken from the palette, so they stay the
// same whichever theme is drawn.
const QColor kInk(22, 20, 26);
const QColor kDanger(255, 214, 40);

} // namespace

// Fills the band yellow, then lays dark slanted stripes over it. Each is 4 pixels wide and they
// repeat every 8, so dark and yellow take equal shares. The painter's state is restored, so
// callers keep their pen, brush and clip.
void hazardstripes(QPainter& p, const QRectF& band) {
    p.save();
    // Trims the slanted ends to the band. It replaces the current clip while the stripes are
    // drawn, so the band itself has to lie within the caller's cell.
    p.setClipRect(band);
    p.fillRect(band, kDanger);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // A stripe leans right by the band's height, so the first starts that far to the left;
    // otherwise the upper left corner would stay plain yellow. A band 10 high that begins at 4
    // starts its stripes at -6.
    for (double x = band.left() - band.height(); x < band.right(); x += 8) {
        QPolygonF stripe;
        stripe << QPointF(x, band.bottom()) << QPointF(x + band.height(), band.top())
               << QPointF(x + band.height() + 4, band.top()) << QPointF(x + 4, band.bottom());
        p.drawPolygon(stripe);
    }
    p.restore();
}

// The gradient's radius is half the width, so on a spot wider than it is high the top and bottom
// stay brighter than the two ends. The pen and brush are left changed.
void exitglow(QPainter& p, const QRectF& spot) {
    QRadialGradient glow(spot.center(), spot.width() / 2);
    glow.setColorAt(0, QColor(220, 255, 210));
    glow.setColorAt(0.6, QColor(90, 230, 100));
    glow.setColorAt(1, QColor(30, 140, 50));
    p.setBrush(glow);
    p.setPen(QPen(kInk, 1));
    p.drawEllipse(spot);
}

void exitsign(QPainter& p, const QRectF& panel) {
    p.fillRect(panel, QColor(10, 36, 14));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(panel);
    QRadialGradient glow(panel.center(), panel.width() / 2);
    glow.setColorAt(0, QColor(60, 160, 70));
    glow.setColorAt(1, QColor(10, 36, 14));
    // Inset by one pixel so the glow does not paint over the outline, whose 1.2 pen reaches 0.6
    // inward.
    p.fillRect(panel.adjusted(1, 1, -1, -1), glow);
    // Taking the shorter side keeps the arrow within the panel: a panel of 32 by 14 gives a size
    // of 12.6.
    double size = std::min(panel.width(), panel.height()) * 0.9;
    filloutlined(p, arrowpath(panel.center(), size, size * 0.95, 0, 1), QColor(130, 255, 140), kInk,
                 1);
}

void exitchevron(QPainter& p, QPointF tip) {
    filloutlined(p, chevronpath(tip, 5, 3.2, 0, 1), QColor(110, 255, 120), kInk, 1);
}

void softground(QPainter& p, const QColor& fill) {
    p.save();
    // The gradient's centre lies up and left of the cell's middle, so the light seems to fall from
    // that side. The plain fill colour is reached at 0.7 of 30, which is 21 pixels out.
    QRadialGradient g(QPointF(15, 13), 30);
    g.setColorAt(0, lighter(fill, 0.1));
    g.setColorAt(0.7, fill);
    g.setColorAt(1, darker(fill, 0.2));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 38, 38), 10, 10);
    p.restore();
}

void burst(QPainter& p, QPointF c, double radius, const QColor& fill) {
    QPainterPath star;
    for (int k = 0; k < 16; ++k) {
        // Vertices alternate between the full radius and 0.43 of it, so sixteen of them give eight
        // points. The 0.2 radians tilt the star off the axes.
        double a = k * M_PI / 8 + 0.2, rr = (k % 2) ? radius * 0.43 : radius;
        QPointF q = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        // The first vertex has to open the path, since a lineTo on an empty path would draw from
        // (0, 0).
        k ? star.lineTo(q) : star.moveTo(q);
    }
    star.closeSubpath();
    filloutlined(p, star, fill, kInk, 1);
}

// Lays out a fan three cells high and leaves the look of its housing, hubs, blades and gusts to
// the callbacks. dx is the blowing direction, -1 or 1, and frame runs from 0 to 10. Later parts
// cover earlier ones, so the housing comes first and the arrows last.
void fanframe(QPainter& p, const FanLook& look, int dx, int frame) {
    // Housing on the far side, the wind on the blowing side.
    double left = dx < 0 ? 11 : 1, right = dx < 0 ? 39 : 29;
    look.housing(p, QRectF(left, 1, right - left, 118));
    for (int cellrow = 0; cellrow < 3; ++cellrow) {
        QPointF c((left + right) / 2, 20 + cellrow * 40);
        look.hub(p, c);
        // Four blades: a quarter turn every eleven frames loops seamlessly.
        double turn = -dx * frame * 90.0 / 11.0 + cellrow * 30;
        // Each frame turns the blades by about 8.2 degrees, so after eleven each stands where its
        // neighbour began. The 30 degrees per row keep the three hubs out of step.
        for (int b = 0; b < 4; ++b)
            rotated(p, c, turn + b * 90, [&] { look.blade(p, c); });
        // The strip beside the housing is 11 pixels wide either way: 11 for dx -1, and 40 - 29 for
        // dx 1.
        double band = dx < 0 ? left : 40 - right;
        for (int s = 0; s < 3; ++s) {
            // The three streaks are a third of a cycle apart, and fmod wraps them: frame 4 with s
            // 2 gives 1.03, which becomes 0.03.
            double phase = std::fmod(frame / 11.0 + s / 3.0, 1.0);
            // A streak is 6 long, so its start moves from -6, where it still lies over the
            // housing, to 11, where it has just left the cell. The jump back therefore happens
            // with nothing showing in the windy strip.
            double from = phase * (band + 6) - 6;
            double y = c.y() - 10 + s * 10;
            double x0 = dx < 0 ? left - from : right + from;
            look.gust(p, QPointF(x0, y), QPointF(x0 + dx * 6, y));
        }
    }
    // Steps over the middle row: the two arrows sit at 37.5 and 82.5, in the gaps between the hubs
    // at 20, 60 and 100.
    for (int cellrow = 0; cellrow < 3; cellrow += 2) {
        double y = cellrow == 0 ? 37.5 : 82.5;
        filloutlined(p, arrowpath(QPointF((left + right) / 2, y), 12, 6, dx, 0),
                     QColor(255, 236, 120), kInk, 0.8);
    }
}

// Paints count patterns side by side in one picture, calling draw with each index in turn. The
// callback works in coordinates local to its pattern, from (0, 0) to (pw, ph), and may change the
// painter freely because its state is restored after each call.
QImage strip(int count, int pw, int ph, const std::function<void(QPainter&, int)>& draw) {
    QImage image = canvas(pw * count, ph);
    QPainter p;
    beginpaint(p, image);
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(i * pw, 0);
        // Set after the translation, because the clip is given in the pattern's own coordinates.
        // It keeps overhanging shapes, such as flying crumbs, out of the next pattern.
        p.setClipRect(0, 0, pw, ph);
        draw(p, i);
        p.restore();
    }
    // Painting has to end before the image is handed back, so that no active painter still refers
    // to it.
    p.end();
    return image;
}

// Works on a copy, so the caller's picture stays as it was. In the top row it clears cell 0 and
// cells 3 to 6, keeps cells 1 and 2, and then draws the icon into cell 0; rows below are left
// alone.
QImage withicon37(const QImage& whole, const std::function<void(QPainter&)>& icon) {
    QImage image = whole.copy();
    QPainter p;
    beginpaint(p, image);
    // Clear mode is what wipes the pixels; in the normal mode a transparent fill would change
    // nothing. The mode must be switched back before the icon is drawn.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(QRect(0, 0, kCell, kCell), Qt::transparent);
    p.fillRect(QRect(3 * kCell, 0, 4 * kCell, kCell), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Comes after both fills, since it would otherwise stop the second one from reaching cells 3
    // to 6.
    p.setClipRect(0, 0, kCell, kCell);
    icon(p);
    p.end();
    return image;
}

// Draws the infotron at the cell's centre, scaled about that point. The angle is in degrees and
// moves the sparks alone; the shading and the highlight keep their place.
void infotron(QPainter& p, double angle, double scale) {
    QPointF c(20, 20);
    p.save();
    p.translate(c);
    p.scale(scale, scale);
    p.translate(-c);
    sphere(p, c, 16, QColor(206, 28, 74), kInk);
    // A bright rim and an orbit with three sparks, turning with the roll.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 140, 170), 1.6));
    p.drawEllipse(c, 13.6, 13.6);
    p.setPen(QPen(QColor(255, 200, 215), 1.4));
    p.drawEllipse(c, 8.5, 8.5);
    for (int k = 0; k < 3; ++k) {
        // The -90 puts the first spark at the top for angle 0. The three sparks are alike, so the
        // picture repeats after every 120 degrees.
        double a = (angle + k * 120.0 - 90.0) * M_PI / 180.0;
        QPointF dot = c + QPointF(std::cos(a) * 8.5, std::sin(a) * 8.5);
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(255, 246, 170));
        p.drawEllipse(dot, 3.1, 3.1);
    }
    QRadialGradient core(c, 4.5);
    core.setColorAt(0, QColor(255, 255, 240));
    core.setColorAt(1, QColor(255, 190, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(c, 3.6, 3.6);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(13.5, 11.5), 3.2, 2.2);
    p.restore();
}

// The marks come from the theme and turn with the angle, clipped to the ball. They have to be
// drawn between the sphere, which would cover them, and the highlight, which must lie on top.
void ball(QPainter& p, const Theme& theme, double angle) {
    QPointF c(20, 20);
    sphere(p, c, 17.5, theme.palette().ball, kInk);
    p.save();
    QPainterPath clip;
    // One pixel smaller than the sphere, so the marks do not run over its dark outline.
    clip.addEllipse(c, 16.5, 16.5);
    // Intersecting keeps the cell clip set by strip in force; a plain clip path would replace it.
    p.setClipPath(clip, Qt::IntersectClip);
    theme.ballmarks(p, c, 17.5, angle);
    p.restore();
    // The highlight stays where the light is while the marks turn.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(12.5, 11), 4.2, 2.8);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(QPointF(9.5, 16), 1.4, 1.4);
}

void extralife(QPainter& p) {
    QPainterPath heart;
    // The outline starts and ends at the bottom tip, and its curves mirror each other about x =
    // 20: control point (6, 24) answers to (34, 24), and (8, 9.5) to (32, 9.5).
    heart.moveTo(20, 34);
    heart.cubicTo(6, 24, 3, 15, 8, 9.5);
    heart.cubicTo(12, 5, 18, 6.5, 20, 12);
    heart.cubicTo(22, 6.5, 28, 5, 32, 9.5);
    heart.cubicTo(37, 15, 34, 24, 20, 34);
    QLinearGradient g(0, 6, 0, 34);
    g.setColorAt(0, QColor(255, 96, 110));
    g.setColorAt(1, QColor(170, 10, 40));
    p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(heart);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 235));
    p.drawEllipse(QPointF(12.5, 12.5), 3, 2.2);
    // A plus: one more life.
    p.setBrush(QColor(255, 255, 255));
    p.setPen(QPen(QColor(120, 0, 30), 1));
    p.drawRect(QRectF(18.3, 15.5, 3.4, 11));
    p.drawRect(QRectF(14.5, 19.3, 11, 3.4));
    p.setPen(Qt::NoPen);
    // Repaints the middle of the upright bar without a pen, which hides the outlines of the
    // crossbar where the two overlap.
    p.drawRect(QRectF(18.8, 16, 2.4, 10));
}

void bombpickup(QPainter& p) {
    sphere(p, QPointF(18.5, 23.5), 12.5, QColor(58, 60, 72), kInk);
    // Fuse cap and fuse.
    p.save();
    // The cap is drawn about its own origin, so it tilts by 40 degrees in place at (26, 13).
    p.translate(26, 13);
    p.rotate(40);
    bevelblock(p, QRectF(-4, -3, 8, 6), QColor(150, 150, 160), 1.5, 1.2);
    p.restore();
    p.setPen(QPen(QColor(120, 90, 50), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath fuse;
    fuse.moveTo(28.5, 10.5);
    // The fuse ends at (35, 5.5), which is also the spark's centre s below; the two points must
    // move together.
    fuse.quadTo(31, 4, 35, 5.5);
    p.drawPath(fuse);
    // Spark.
    QPainterPath star;
    QPointF s(35, 5.5);
    for (int k = 0; k < 16; ++k) {
        // The long points reach 5 pixels from the centre, so the rightmost touches the cell's edge
        // at x = 40.
        double a = k * M_PI / 8, r = (k % 2) ? 1.8 : 5;
        QPointF q = s + QPointF(std::cos(a) * r, std::sin(a) * r);
        k ? star.lineTo(q) : star.moveTo(q);
    }
    star.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 20));
    p.drawPath(star);
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(s, 1.8, 1.8);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(13, 18), 3.4, 2.3);
}

void pushblock(QPainter& p, const Palette& colours) {
    QRectF r(1.5, 1.5, 37, 37);
    bevelblock(p, r, colours.wood, 2.5, 2.5);
    // Planks and a cross brace: a crate.
    p.setPen(QPen(darker(colours.wood, 0.45), 1));
    // The two lines lie 4 pixels above and below the hazard band, which runs from y = 15 to 25.
    for (double y : {11.0, 29.0})
        p.drawLine(QPointF(4, y), QPointF(36, y));
    hazardstripes(p, QRectF(4, 15, 32, 10));
    // The band has no outline of its own, so one is drawn after it to cover the cut ends of the
    // stripes.
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 15, 32, 10));
    // Nail heads in the corners.
    p.setPen(Qt::NoPen);
    p.setBrush(darker(colours.wood, 0.55));
    for (QPointF n : {QPointF(6, 6), QPointF(34, 6), QPointF(6, 34), QPointF(34, 34)})
        p.drawEllipse(n, 1.5, 1.5);
}

// The palette is unnamed and unused: this block keeps the same red in every set.
void fallblock(QPainter& p, const Palette&) {
    // A heavy red charge: rounded canister, white band, a burst on the band.
    QRectF r(3, 2, 34, 36);
    bevelblock(p, r, QColor(196, 34, 30), 7, 3);
    p.fillRect(QRectF(5, 14, 30, 12), QColor(242, 236, 222));
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(5, 14), QPointF(35, 14));
    p.drawLine(QPointF(5, 26), QPointF(35, 26));
    QPainterPath burst;
    QPointF c(20, 20);
    for (int k = 0; k < 16; ++k) {
        // The same star as burst draws, with 2.4 about 0.43 of 5.6. Its height of about 11 fits
        // the white band of 12. The local path named burst hides that function here.
        double a = k * M_PI / 8 + 0.2, rr = (k % 2) ? 2.4 : 5.6;
        QPointF q = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        k ? burst.lineTo(q) : burst.moveTo(q);
    }
    burst.closeSubpath();
    filloutlined(p, burst, QColor(240, 120, 20), kInk, 1);
    // Caps at top and bottom.
    p.setPen(QPen(QColor(90, 10, 10), 1.2));
    p.drawLine(QPointF(8, 6), QPointF(32, 6));
    p.drawLine(QPointF(8, 34), QPointF(32, 34));
}

void oneway(QPainter& p, const Palette& colours, int dx, int dy) {
    bevelblock(p, QRectF(1.5, 1.5, 37, 37), colours.plate, 5, 2.5);
    // Grooves across the travel direction.
    p.setPen(QPen(darker(colours.plate, 0.3), 1.2));
    // The lines stand upright for sideways travel and lie flat otherwise, so exactly one of dx and
    // dy is expected to be non-zero.
    for (double t : {8.0, 32.0}) {
        if (dx != 0)
            p.drawLine(QPointF(t, 6), QPointF(t, 34));
        else
            p.drawLine(QPointF(6, t), QPointF(34, t));
    }
    filloutlined(p, arrowpath(QPointF(20, 20), 28, 22, dx, dy), colours.arrow, kInk, 1.8);
}

// Paints from the inside out: sliding chevrons, then the ring over their clipped ends, then the
// rivets and the notch. The frame moves the chevrons only.
void port(QPainter& p, const Palette& colours, int dx, int dy, int frame) {
    QPointF c(20, 20);
    // Chevrons sliding through the ring; one spacing per four frames, so the loop is seamless.
    p.save();
    QPainterPath inside;
    inside.addEllipse(c, 13.5, 13.5);
    p.setClipPath(inside, Qt::IntersectClip);
    // Five chevrons 12 pixels apart cover the opening of radius 13.5 in every frame. Each frame
    // moves them by 3, so frame 4 would put each one where the next stood in frame 0.
    for (int k = -2; k <= 2; ++k) {
        double along = k * 12.0 + frame * 3.0;
        QPointF tip = c + QPointF(dx * (along + 5), dy * (along + 5));
        filloutlined(p, chevronpath(tip, 6.5, 4.2, dx, dy), QColor(255, 236, 120), kInk, 1.1);
    }
    p.restore();
    // The ring: a thick band with a dark outline on both sides.
    QPainterPath ring;
    ring.addEllipse(c, 19, 19);
    ring.addEllipse(c, 13.5, 13.5);
    // With odd-even filling the area inside the inner circle stays open, so the chevrons remain
    // visible.
    ring.setFillRule(Qt::OddEvenFill);
    QRadialGradient g(c + QPointF(-5, -6), 24);
    g.setColorAt(0, lighter(colours.port, 0.4));
    g.setColorAt(1, darker(colours.port, 0.35));
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(g);
    p.drawPath(ring);
    // Rivets at the four quarters, and a notch on the exit side.
    p.setPen(Qt::NoPen);
    p.setBrush(lighter(colours.port, 0.6));
    for (int k = 0; k < 4; ++k) {
        // The extra 45 degrees put the rivets on the diagonals, clear of the notch, which sits on
        // an axis. The radius of 16.2 is near the middle of the band between 13.5 and 19.
        double a = k * M_PI / 2 + M_PI / 4;
        p.drawEllipse(c + QPointF(std::cos(a) * 16.2, std::sin(a) * 16.2), 1.3, 1.3);
    }
    p.setBrush(QColor(255, 236, 120));
    p.setPen(QPen(kInk, 1));
    p.drawEllipse(c + QPointF(dx * 16.2, dy * 16.2), 2.2, 2.2);
}

// State 0 is a screen with keys and returns early. The other states share the detonator box: 2
// shows it used, and any other value shows it armed.
void terminal(QPainter& p, const Palette& colours, int state) {
    if (state == 0) {
        bevelblock(p, QRectF(2, 3, 36, 35), colours.casing, 3, 2.5);
        QRectF screen(6, 7, 28, 18);
        p.fillRect(screen, QColor(8, 40, 24));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(screen);
        p.setPen(QPen(QColor(90, 255, 140), 1.4));
        p.drawLine(QPointF(9, 11), QPointF(26, 11));
        p.drawLine(QPointF(9, 15), QPointF(21, 15));
        p.drawLine(QPointF(9, 19), QPointF(24, 19));
        p.fillRect(QRectF(26, 17.5, 4, 3), QColor(180, 255, 200));
        // Keys.
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k < 6; ++k)
                bevelblock(p, QRectF(6 + k * 4.8, 28 + row * 4.5, 4, 3.6),
                           lighter(colours.casing, 0.45), 0.8, 0.8, false);
        return;
    }
    // A detonator box worked by pressing down on its plunger.
    bool used = state == 2;
    // Height of the plunger's handle: 5 while armed, 14 once pressed, so it drops by 9 pixels.
    double handle = used ? 14 : 5;
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(150, 150, 156));
    // The rod's lower end stays at y = 20 in both states, 7 to 20 armed and 16 to 20 used. The
    // box, drawn later from y = 17, hides that end.
    p.drawRect(QRectF(18, handle + 2, 4, 18 - handle));
    bevelblock(p, QRectF(6, handle - 1, 28, 5), used ? QColor(110, 110, 116) : QColor(220, 40, 30),
               2, 1.5);
    bevelblock(p, QRectF(3, 17, 34, 21), colours.casing, 3, 2.5);
    hazardstripes(p, QRectF(5, 29, 30, 6));
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 29, 30, 6));
    // Lamp: red and lit while armed, dark when spent.
    p.setBrush(used ? QColor(70, 60, 60) : QColor(255, 60, 40));
    p.drawEllipse(QPointF(10, 23), 2.6, 2.6);
    // The small glint is drawn only on a lit lamp.
    if (!used) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 200));
        p.drawEllipse(QPointF(9.3, 22.3), 0.9, 0.9);
    }
    // A downward arrow on the box: worked from above.
    filloutlined(p, arrowpath(QPointF(27, 23), 8, 8, 0, 1),
                 used ? QColor(140, 140, 140) : QColor(255, 236, 120), kInk, 1);
}

void emitter(QPainter& p, const Palette& colours) {
    bevelblock(p, QRectF(2, 2, 36, 26), colours.casing, 3, 2.5);
    // Nozzle pointing down into the cell below.
    QPainterPath nozzle;
    nozzle.moveTo(12, 27);
    nozzle.lineTo(28, 27);
    nozzle.lineTo(24, 38);
    nozzle.lineTo(16, 38);
    nozzle.closeSubpath();
    // The gradient runs across the nozzle, light to dark, which makes the flat shape look round.
    QLinearGradient g(12, 0, 28, 0);
    g.setColorAt(0, lighter(colours.trim, 0.3));
    g.setColorAt(1, darker(colours.trim, 0.4));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(g);
    p.drawPath(nozzle);
    // Painted over the nozzle's end, so the tip seems to glow.
    p.fillRect(QRectF(16.5, 36, 7, 2.5), QColor(150, 230, 255));
    hazardstripes(p, QRectF(5, 6, 30, 6));
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(5, 6, 30, 6));
    p.setBrush(QColor(120, 220, 255));
    p.drawEllipse(QPointF(20, 19), 3.2, 3.2);
}

// Draws the fixed parts first, lit according to the phase, then one of three endings: the open
// gap, the charging thread or the live beam. The first two return early, so the code at the end
// runs for frames 2 to 5 only.
void phased(QPainter& p, const Palette& colours, int frame) {
    // Frames 0 and 1 charge, 2 to 5 carry the deadly beam, 6 and 7 are open to walk through.
    bool dangerous = frame >= 2 && frame <= 5;
    bool open = frame >= 6;
    // The beam's guides: a cap under the emitter and a receptor plate on the floor, and a
    // striped post on each side, so even the quiet gate reads as a trap at a glance.
    bevelblock(p, QRectF(9, 0, 22, 4), colours.trim, 1, 1);
    bevelblock(p, QRectF(7, 33, 26, 6), colours.trim, 1.5, 1.2);
    // Amber while charging, red while the beam is live, then green, brighter in frame 7 than in
    // frame 6.
    QColor lamp = open        ? (frame == 6 ? QColor(60, 200, 80) : QColor(140, 255, 150))
                  : dangerous ? QColor(255, 70, 50)
                              : QColor(255, 190, 40);
    for (double x : {1.0, 32.0}) {
        bevelblock(p, QRectF(x, 0.5, 7, 39), colours.trim, 1.5, 1.2);
        p.save();
        // The stripes are drawn lying down and turned upright about the post's middle: a band 28
        // long and 4 wide then covers y = 6 to 34.
        p.translate(x + 3.5, 20);
        p.rotate(90);
        hazardstripes(p, QRectF(-14, -2, 28, 4));
        p.restore();
        p.setPen(QPen(kInk, 1));
        p.setBrush(lamp);
        p.drawEllipse(QPointF(x + 3.5, 3.8), 2.4, 2.4);
    }
    p.setPen(QPen(kInk, 1));
    p.setBrush(lamp);
    p.drawEllipse(QPointF(20, 36), 2.4, 1.8);
    if (open) {
        // Open: a dashed outline of the gap, the colour of the lamps.
        QPen dash(lamp, 1.4, Qt::DashLine);
        p.setPen(dash);
        p.drawLine(QPointF(10, 6), QPointF(10, 31));
        p.drawLine(QPointF(30, 6), QPointF(30, 31));
        return;
    }
    // The seed comes from the frame, 3 for frame 0 and 7922 for frame 1, so sparks and arcs differ
    // between frames.
    Dice dice(uint64_t(frame) * 7919 + 3);
    if (!dangerous) {
        // Charging: a pale dashed thread growing thicker, with a few sparks.
        QPen thread(QColor(150, 220, 255), frame == 0 ? 2.5 : 4, Qt::DashLine, Qt::FlatCap);
        // Dash lengths count in pen widths: at width 4 the dashes are 6 pixels and the gaps 4, at
        // width 2.5 they are 3.75 and 2.5.
        thread.setDashPattern({1.5, 1.0});
        thread.setDashOffset(frame * 1.2);
        p.setPen(thread);
        p.drawLine(QPointF(20, 4), QPointF(20, 33));
        p.setPen(QPen(QColor(230, 250, 255), 1.4));
        for (int k = 0; k < 4; ++k) {
            QPointF a(20 + dice.range(-7, 7), dice.range(5, 30));
            p.drawLine(a, a + QPointF(dice.range(-3, 3), dice.range(-3, 3)));
        }
        return;
    }
    // The live beam: a bright core with crackling arcs, different in every frame.
    QLinearGradient g(10, 0, 30, 0);
    g.setColorAt(0, QColor(40, 120, 255));
    g.setColorAt(0.5, QColor(235, 250, 255));
    g.setColorAt(1, QColor(40, 120, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // Half the beam's width alternates between 5 and 6, so the beam flickers between 10 and 12
    // pixels.
    double half = 5 + (frame % 2);
    p.drawRect(QRectF(20 - half, 4, 2 * half, 29));
    // The wide blue arc goes first and the thin white one over it.
    for (int arc = 0; arc < 2; ++arc) {
        QPainterPath bolt;
        double x = 20;
        bolt.moveTo(x, 4);
        for (double y = 8; y <= 33; y += 4) {
            // The arcs stray up to 11 pixels either side, between x = 9 and 31, which takes them
            // out of the beam but not onto the posts at 8 and 32.
            x = 20 + dice.range(-11, 11);
            bolt.lineTo(x, y);
        }
        p.setPen(QPen(arc ? QColor(255, 255, 255) : QColor(120, 200, 255), arc ? 1.2 : 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(bolt);
    }
}

// Repeats the layout and timing of fanframe, but paints its parts directly from the palette. A
// change to the frame count or the spacing has to be made in both if the fans are to keep step.
void fan(QPainter& p, const Palette& colours, int dx, int frame) {
    // Housing on the far side, the wind on the blowing side.
    double left = dx < 0 ? 11 : 1, right = dx < 0 ? 39 : 29;
    bevelblock(p, QRectF(left, 1, right - left, 118), colours.casing, 4, 2.5);
    for (int cellrow = 0; cellrow < 3; ++cellrow) {
        QPointF c((left + right) / 2, 20 + cellrow * 40);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(QColor(28, 30, 36));
        p.drawEllipse(c, 12, 12);
        // Four blades: a quarter turn every eleven frames loops seamlessly.
        double turn = -dx * frame * 90.0 / 11.0 + cellrow * 30;
        for (int b = 0; b < 4; ++b) {
            rotated(p, c, turn + b * 90, [&] {
                QPainterPath blade;
                // Two curves leave the hub and return to it, reaching 11 pixels out, so a blade
                // stays within the dark well of radius 12.
                blade.moveTo(c);
                blade.cubicTo(c + QPointF(3, -4), c + QPointF(6, -11), c + QPointF(1, -11));
                blade.cubicTo(c + QPointF(-3, -10), c + QPointF(-3, -4), c);
                filloutlined(p, blade, lighter(colours.trim, 0.35), kInk, 0.8);
            });
        }
        p.setBrush(colours.trim);
        p.setPen(QPen(kInk, 1));
        // Drawn after the blades to cover the point where they all meet.
        p.drawEllipse(c, 2.8, 2.8);
        // Guard bars.
        p.setPen(QPen(darker(colours.casing, 0.4), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 12.5, 12.5);
        // Wind streaks drifting away from the fan.
        double band = dx < 0 ? left : 40 - right; // width of the windy strip
        for (int s = 0; s < 3; ++s) {
            double phase = std::fmod(frame / 11.0 + s / 3.0, 1.0);
            // In frame 0 the three streaks start at -6, about -0.3 and 5.3 pixels from the
            // housing, so the wind is already spread out when the loop begins.
            double from = phase * (band + 6) - 6;
            double y = c.y() - 10 + s * 10;
            double x0 = dx < 0 ? left - from : right + from;
            double x1 = x0 + dx * 6;
            p.setPen(QPen(QColor(200, 240, 255), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
        }
    }
    // Arrow on the housing toward the wind.
    for (int cellrow = 0; cellrow < 3; cellrow += 2) {
        double y = cellrow == 0 ? 37.5 : 82.5;
        filloutlined(p, arrowpath(QPointF((left + right) / 2, y), 12, 6, dx, 0),
                     QColor(255, 236, 120), kInk, 0.8);
    }
}

// Fills a column one cell wide and three high, from the sign at the top to the pad ending at y =
// 119, so it needs a painter with that much room.
void exitdoor(QPainter& p, const Palette& colours) {
    // Sign over the door.
    bevelblock(p, QRectF(1, 2, 38, 25), colours.casing, 3, 2.5);
    QRectF panel(4, 5, 32, 14);
    p.fillRect(panel, QColor(10, 36, 14));
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(panel);
    QFont font("Liberation Sans");
    // A pixel size keeps the lettering the same height whatever the screen's resolution, so it
    // still fits the panel of 14.
    font.setPixelSize(11);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    p.setFont(font);
    p.setPen(QColor(110, 255, 120));
    p.drawText(panel.adjusted(0, 0, 0, 1), Qt::AlignCenter, "EXIT");
    // A chevron pointing down at the doorway.
    filloutlined(p, chevronpath(QPointF(20, 26.5), 4.5, 3, 0, 1), QColor(110, 255, 120), kInk, 1);
    // Posts of the doorway, the player stands between them.
    for (double x : {1.0, 34.0}) {
        // The posts run from 25 to 89 and overlap both the sign, which ends at 27, and the pad,
        // which begins at 82. They are drawn between the two, so the pad covers their feet.
        bevelblock(p, QRectF(x, 25, 5, 64), colours.trim, 1.5, 1.4);
        // Gives five lamps on each post, at 34, 46, 58, 70 and 82.
        for (double y = 34; y < 84; y += 12) {
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(QColor(110, 255, 120));
            p.drawEllipse(QPointF(x + 2.5, y), 1.3, 1.3);
        }
    }
    // The pad below the door.
    bevelblock(p, QRectF(0.5, 82, 39, 37), colours.casing, 3, 2.5);
    QRectF top(4, 85, 32, 10);
    // The radius is half the width of the ellipse, which is only 10 high, so the dark green shows
    // at its two ends alone.
    QRadialGradient glow(top.center(), 16);
    glow.setColorAt(0, QColor(200, 255, 200));
    glow.setColorAt(1, QColor(40, 160, 60));
    p.setBrush(glow);
    p.setPen(QPen(kInk, 1));
    p.drawEllipse(top);
    p.setPen(QPen(darker(colours.casing, 0.45), 1.2));
    for (double y : {102.0, 110.0})
        p.drawLine(QPointF(5, y), QPointF(35, y));
}
