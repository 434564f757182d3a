// "underground.dxg": caves and stone: rock, gravel and ore, timber props, crystals and gears.
#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "common.h"
#include "theme.h"

namespace {

// Draws the pictures of the cave-and-stone set and hands them out through the Theme interface. A
// few helpers for rocks, crystals, beams, cracked stone and gears are combined by the overrides,
// which either paint into a QPainter supplied by the caller or build and return a finished image.
// The set object holds no data, so the overrides can be called in any order and what they draw
// depends on their arguments alone. Irregular shapes come from Dice objects seeded with fixed
// numbers or item codes. Overrides that take a painter change its pen and brush and mostly leave
// them changed, so each picture sets its own before drawing.
const QColor kInk(18, 14, 20);
const QColor kRock(104, 98, 108);
const QColor kTimber(140, 96, 52);
const QColor kIron(96, 92, 88);

// An angular rock: a polygon with facets lit from the upper left.
void rock(QPainter& p, QPointF c, double rx, double ry, const QColor& colour, uint64_t seed) {
    // The seed is the caller's way of choosing a shape: callers that draw several rocks side by
    // side pass different numbers so that the rocks do not look alike. Each corner uses two draws,
    // angle first and then distance, so an extra draw in this loop would reshape existing rocks.
    Dice dice(seed);
    QPolygonF outline;
    const int corners = 8;
    for (int k = 0; k < corners; ++k) {
        // Corners lie 45 degrees (about 0.79 rad) apart and the jitter is 0.2 rad either way. Two
        // neighbours can therefore approach each other by 0.4 rad at most and never swap places,
        // which keeps the outline from crossing itself.
        double a = k * 2 * M_PI / corners + dice.range(-0.2, 0.2);
        // The factor only shrinks, so rx and ry are upper bounds for the corners and callers can
        // place a rock by its nominal size.
        double f = dice.range(0.82, 1.0);
        outline << c + QPointF(std::cos(a) * rx * f, std::sin(a) * ry * f);
    }
    QLinearGradient g(c + QPointF(-rx, -ry), c + QPointF(rx, ry));
    g.setColorAt(0, lighter(colour, 0.3));
    g.setColorAt(1, darker(colour, 0.45));
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(g);
    p.drawPolygon(outline);
    // Facets: lines from a point off centre to some corners.
    QPointF hub = c + QPointF(-rx * 0.15, -ry * 0.2);
    p.setPen(QPen(darker(colour, 0.3), 1));
    for (int k = 0; k < corners; k += 3)
        p.drawLine(hub, outline[k]);
    p.setPen(QPen(lighter(colour, 0.4), 1));
    // With y growing downward, corner 4 sits near 180 degrees (left) and corner 5 near 225 degrees
    // (upper left), so this highlight falls on the edge facing the light. It depends on the corner
    // count being 8.
    p.drawLine(outline[4], outline[5]);
}

// Draws a pointed shard standing on base and leaning by angle degrees, positive to the right. The
// shape is built upright around the origin and then mapped into place. With base (28, 36), angle
// 25 and length 22 the tip lands near (37.3, 16.1).
void crystal(QPainter& p, QPointF base, double angle, double length, double width,
             const QColor& colour) {
    QPainterPath shard;
    shard.moveTo(-width / 2, 0);
    shard.lineTo(-width / 2, -length * 0.75);
    shard.lineTo(0, -length);
    shard.lineTo(width / 2, -length * 0.75);
    shard.lineTo(width / 2, 0);
    shard.closeSubpath();
    QTransform t;
    // The order matters: with QTransform, points are rotated first and then moved, so the shard
    // turns about the middle of its foot and the foot stays on base. Swapping the two calls would
    // swing the base around the origin.
    t.translate(base.x(), base.y());
    t.rotate(angle);
    // The painter itself is not rotated, so the ends of the gradient are mapped as well. Otherwise
    // the light would stay horizontal on a leaning shard instead of running across its width.
    QLinearGradient g(t.map(QPointF(-width / 2, 0)), t.map(QPointF(width / 2, 0)));
    g.setColorAt(0, lighter(colour, 0.5));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, darker(colour, 0.4));
    p.setPen(QPen(kInk, 1.1));
    p.setBrush(g);
    p.drawPath(t.map(shard));
    p.setPen(QPen(lighter(colour, 0.7), 1));
    p.drawLine(t.map(QPointF(-width * 0.15, -length * 0.1)),
               t.map(QPointF(-width * 0.15, -length * 0.7)));
}

// A beam is shaded across its thickness, so the caller has to say which way it runs; the flag is
// not derived from the rectangle. The grain line lies 2 pixels off the middle and stops 3 pixels
// short of both ends, which suits beams clearly thicker than 4 pixels and longer than 6.
void timber(QPainter& p, const QRectF& r, bool vertical) {
    QLinearGradient g = vertical ? QLinearGradient(r.topLeft(), r.topRight())
                                 : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, lighter(kTimber, 0.25));
    g.setColorAt(1, darker(kTimber, 0.4));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(g);
    p.drawRect(r);
    p.setPen(QPen(darker(kTimber, 0.35), 1));
    if (vertical) {
        p.drawLine(QPointF(r.center().x() - 2, r.top() + 3),
                   QPointF(r.center().x() - 2, r.bottom() - 3));
    } else {
        p.drawLine(QPointF(r.left() + 3, r.center().y() - 2),
                   QPointF(r.right() - 3, r.center().y() - 2));
    }
}

// The stone ground under many of the wall pictures: a 39 x 39 block with three random cracks. It
// covers nearly the whole cell, so it has to be drawn before whatever lies on it. Callers pass
// their item code as seed to give neighbouring kinds different cracks.
void rockbed(QPainter& p, uint64_t seed) {
    bevelblock(p, QRectF(0.5, 0.5, 39, 39), kRock, 3, 2.5);
    Dice dice(seed);
    p.setPen(QPen(darker(kRock, 0.4), 1.1));
    for (int k = 0; k < 3; ++k) {
        QPointF a(dice.range(4, 36), dice.range(4, 36));
        p.drawLine(a, a + QPointF(dice.range(-8, 8), dice.range(-8, 8)));
    }
}

void gear(QPainter& p, QPointF c, double radius, int teeth, double angle, const QColor& colour) {
    QPainterPath path;
    // Four points make one tooth: 0 and 3 at the root, 1 and 2 at the tip. A gear with 12 teeth
    // gets 48 points 7.5 degrees apart, so the picture repeats after a turn of 30 degrees.
    for (int k = 0; k < teeth * 4; ++k) {
        double a = (angle * M_PI / 180) + k * 2 * M_PI / (teeth * 4);
        double r = (k % 4 == 1 || k % 4 == 2) ? radius : radius * 0.82;
        QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
        k ? path.lineTo(q) : path.moveTo(q);
    }
    // The rim has to be closed before the ellipse is added. The ellipse is then a second outline
    // inside the first, and the odd-even rule turns it into a hole through the hub instead of
    // filling it.
    path.closeSubpath();
    path.addEllipse(c, radius * 0.25, radius * 0.25);
    path.setFillRule(Qt::OddEvenFill);
    QRadialGradient g(c + QPointF(-radius * 0.3, -radius * 0.3), radius * 1.3);
    g.setColorAt(0, lighter(colour, 0.35));
    g.setColorAt(1, darker(colour, 0.4));
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(g);
    p.drawPath(path);
    for (int k = 0; k < 4; ++k) {
        // Four round marks at 45 degrees and every quarter turn after it, moving with the gear.
        // They span 0.40 to 0.64 of the radius, which keeps them clear of the hub hole at 0.25 and
        // of the tooth roots at 0.82.
        double a = angle * M_PI / 180 + k * M_PI / 2 + M_PI / 4;
        p.setBrush(darker(colour, 0.5));
        p.drawEllipse(c + QPointF(std::cos(a) * radius * 0.52, std::sin(a) * radius * 0.52),
                      radius * 0.12, radius * 0.12);
    }
}

// Overrides every virtual of Theme, including those with a shared default picture, so the
// terminal, exit, blocks, emitter and fan of this set do not come from the base class. A new
// default added to Theme would show up here in the shared style until it is overridden too.
class Underground : public Theme {
  public:
    // The base name alone, without the extension.
    QString file() const override { return "underground"; }

    // The values fill Palette by position: casing, trim, plate, arrow, port, ball, wood, outline.
    // All the fields are QColor, so two entries in the wrong order would still compile and merely
    // tint the wrong pieces.
    Palette palette() const override {
        return {QColor(112, 106, 100), QColor(176, 146, 84),
                QColor(86, 80, 96),    QColor(255, 176, 64),
                QColor(150, 100, 210), QColor(150, 128, 106),
                QColor(160, 110, 56),  kInk};
    }

    QImage background() const override {
        QImage image = canvas(640, 480);
        QPainter p;
        beginpaint(p, image);
        // Filling the whole image first is what makes the background opaque, as item 0 must be;
        // the rock faces above it leave gaps.
        p.fillRect(image.rect(), QColor(26, 22, 30));
        Dice dice(37);
        // Dark rock faces and cracks; here and there a glint of crystal.
        for (int k = 0; k < 70; ++k) {
            QPointF c(dice.range(0, 640), dice.range(0, 480));
            QPolygonF face;
            double r = dice.range(18, 46);
            for (int n = 0; n < 6; ++n) {
                // Six corners 60 degrees apart with less than a third of that as jitter keep their
                // order around the centre. The vertical factor stays below the horizontal one's
                // upper limit, which tends to make the faces wider than tall. Faces near the rim
                // run off the image and are cut there.
                double a = n * M_PI / 3 + dice.range(-0.3, 0.3);
                face << c + QPointF(std::cos(a) * r * dice.range(0.7, 1),
                                    std::sin(a) * r * dice.range(0.6, 0.9));
            }
            p.setPen(QPen(QColor(18, 14, 22), 2));
            p.setBrush(k % 2 ? QColor(32, 28, 38) : QColor(29, 25, 34));
            p.drawPolygon(face);
        }
        for (int k = 0; k < 26; ++k) {
            QPointF c(dice.range(0, 640), dice.range(0, 480));
            p.setPen(Qt::NoPen);
            // Every third glint, starting with the first, takes the second colour: 9 of the 26.
            // Each is a diamond 3 pixels wide and 8 tall.
            p.setBrush(k % 3 ? QColor(70, 60, 110) : QColor(50, 90, 110));
            QPolygonF glint;
            glint << c + QPointF(0, -4) << c + QPointF(1.5, 0) << c + QPointF(0, 4)
                  << c + QPointF(-1.5, 0);
            p.drawPolygon(glint);
        }
        // The painter has to let go of the image before the image is returned.
        p.end();
        return image;
    }

    // Codes 3 and 4 are the straight pieces, with a band running horizontally or vertically; the
    // other codes get a single knob in the middle. The seed depends on the code, so each piece has
    // its own cracks.
    void border(QPainter& p, int code) const override {
        // Bedrock: heavy dark slabs, an iron band along the edges.
        QColor bedrock(74, 70, 80);
        Dice dice(uint64_t(code) * 91);
        bevelblock(p, QRectF(0.5, 0.5, 39, 39), bedrock, code >= 3 && code <= 4 ? 0 : 4, 3, true);
        p.setPen(QPen(darker(bedrock, 0.45), 1.2));
        for (int k = 0; k < 3; ++k) {
            QPointF a(dice.range(6, 34), dice.range(6, 34));
            p.drawLine(a, a + QPointF(dice.range(-7, 7), dice.range(-7, 7)));
        }
        QColor band(150, 120, 70);
        if (code == 3) {
            // The band runs the full 40 pixels from edge to edge, although the block behind it is
            // inset by half a pixel. Bands of adjacent cells therefore join without a gap; code 4
            // does the same vertically. Both keep the band centred on 20, with a width of 6.
            p.fillRect(QRectF(0, 17, 40, 6), band);
            for (double x : {8.0, 32.0})
                sphere(p, QPointF(x, 20), 2.4, lighter(band, 0.3), kInk);
        } else if (code == 4) {
            p.fillRect(QRectF(17, 0, 6, 40), band);
            for (double y : {8.0, 32.0})
                sphere(p, QPointF(20, y), 2.4, lighter(band, 0.3), kInk);
        } else {
            sphere(p, QPointF(20, 20), 7, band, kInk);
        }
    }

    // Kinds 1 and 2 are tested for and anything else is drawn as the third. softground lays the
    // base first and the details go over it.
    void circuit(QPainter& p, int kind) const override {
        Dice dice(uint64_t(kind) * 67);
        if (kind == 1) {
            // Gravel: small stones packed together.
            softground(p, QColor(150, 124, 86));
            for (int k = 0; k < 16; ++k) {
                // Centres stay within 7 to 33 and the largest half-width is 3.2, so no stone
                // reaches past 3.8 or 36.2 and the rim of the ground remains visible.
                QPointF c(dice.range(7, 33), dice.range(7, 33));
                p.setPen(QPen(QColor(112, 92, 64), 0.8));
                p.setBrush(mix(QColor(186, 164, 126), QColor(120, 104, 84), dice.unit()));
                p.drawEllipse(c, dice.range(1.8, 3.2), dice.range(1.4, 2.6));
            }
        } else if (kind == 2) {
            // Red clay with streaks.
            softground(p, QColor(156, 78, 54));
            p.setPen(QPen(QColor(190, 110, 80), 1.4, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 4; ++k) {
                // Streaks start at y = 8, 16, 24 and 32. Their curve first bends up and then down
                // by control points 3 pixels away, too little for neighbouring streaks to touch.
                double y = 8 + k * 8;
                QPainterPath streak;
                streak.moveTo(5, y);
                streak.cubicTo(14, y - 3, 24, y + 3, 35, y - 1);
                p.drawPath(streak);
            }
        } else {
            // Coal seam with a few shining flecks.
            // Lumps lit from above on a lighter dust, so the seam reads on a dark cave.
            softground(p, QColor(112, 106, 118));
            for (int k = 0; k < 7; ++k) {
                QPolygonF lump;
                QPointF c(dice.range(7, 33), dice.range(7, 33));
                for (int n = 0; n < 5; ++n) {
                    double a = n * 2 * M_PI / 5;
                    lump << c + QPointF(std::cos(a) * 5, std::sin(a) * 4.5);
                }
                p.setPen(QPen(QColor(20, 20, 24), 1));
                p.setBrush(QColor(36, 36, 42));
                p.drawPolygon(lump);
                p.setPen(QPen(QColor(170, 176, 200), 1.2));
                // Points 3 and 4 of the pentagon lie at 216 and 288 degrees, which is the upper
                // left side when y grows downward. The light line on that edge is what separates a
                // dark lump from its neighbours.
                p.drawLine(lump[3], lump[4]);
            }
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(230, 230, 255));
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(QPointF(dice.range(6, 34), dice.range(6, 34)), 1, 1);
        }
    }

    // Names the pictures that wall() draws, so both switches must list the same codes. A code
    // missing here gets the base class name, for example "wall70" for 70, and one missing in
    // wall() is drawn as plain cracked stone.
    QString wallname(int code) const override {
        switch (code) {
        case 27:
            return "bones";
        case 28:
            return "ore";
        case 32:
            return "rock";
        case 34:
            return "boulder";
        case 35:
            return "stalagmite";
        case 41:
            return "crystals";
        case 42:
            return "pickaxe";
        case 43:
            return "minelamp";
        case 44:
            return "minecart";
        case 45:
            return "goldvein";
        case 46:
            return "redcrystal";
        case 47:
            return "greencrystal";
        case 48:
            return "glowshrooms";
        case 56:
            return "brick";
        case 57:
            return "valve";
        case 58:
            return "geode";
        case 59:
            return "cog";
        case 60:
            return "prop";
        case 61:
            return "rubble";
        case 62:
            return "fossil";
        case 69:
            return "dangersign";
        default:
            return Theme::wallname(code);
        }
    }

    // Some cases start with rockbed and fill the cell, while others, such as the boulder, the
    // crystals and the rubble, paint just their shape and leave the rest of the cell as the caller
    // prepared it.
    void wall(QPainter& p, int code) const override {
        // Used for the grains of code 28; rock and rockbed build their own Dice from the seed
        // passed to them, so their shapes do not depend on this one.
        Dice dice(uint64_t(code) * 13);
        switch (code) {
        case 32:
            rockbed(p, 32);
            break;
        case 28: // a lump of iron ore
            rockbed(p, 28);
            rock(p, QPointF(20, 20), 15, 14, QColor(130, 90, 70), 28);
            for (int k = 0; k < 5; ++k)
                sphere(p, QPointF(dice.range(12, 28), dice.range(12, 28)), 2, QColor(200, 120, 80),
                       kInk);
            break;
        case 34:
            rock(p, QPointF(20, 21), 19, 18, QColor(120, 110, 104), 34);
            break;
        case 35: { // stalagmite on its rock
            rock(p, QPointF(20, 33), 19, 7, kRock, 35);
            QPainterPath cone;
            cone.moveTo(9, 32);
            cone.cubicTo(14, 20, 17, 8, 20, 1);
            cone.cubicTo(23, 8, 26, 20, 31, 32);
            cone.closeSubpath();
            QLinearGradient g(9, 0, 31, 0);
            g.setColorAt(0, QColor(200, 184, 160));
            g.setColorAt(1, QColor(120, 104, 90));
            p.setPen(QPen(kInk, 1.3));
            p.setBrush(g);
            p.drawPath(cone);
            p.setPen(QPen(QColor(110, 96, 84), 1));
            // The rings widen with their distance from the tip at y = 1: half-widths of 3.3, 5.7
            // and 7.8 at 12, 20 and 27. That keeps them inside the cone, whose half-width at the
            // foot is 11.
            for (double y : {12.0, 20.0, 27.0})
                p.drawLine(QPointF(20 - (y - 1) * 0.3, y), QPointF(20 + (y - 1) * 0.3, y));
            break;
        }
        case 41: // crystal cluster
            // The stone goes first and the tall middle crystal last, so that it stands in front of
            // the two leaning ones and all three feet overlap the stone.
            rock(p, QPointF(20, 34), 19, 6, kRock, 41);
            crystal(p, QPointF(12, 36), -25, 24, 8, QColor(80, 200, 230));
            crystal(p, QPointF(28, 36), 25, 22, 8, QColor(80, 200, 230));
            crystal(p, QPointF(20, 37), 0, 33, 10, QColor(120, 230, 250));
            break;
        case 56: // brick wall
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(70, 60, 58), 1, 1.5);
            for (int row = 0; row < 4; ++row)
                for (int k = -1; k < 3; ++k) {
                    // Odd rows shift by 9, half of the 18 pixel pitch. Even rows have bricks at 2,
                    // 20 and 38, odd rows at -7, 11 and 29. Starting k at -1 supplies the cut
                    // brick at the left end of the odd rows.
                    double x = k * 18 + (row % 2) * 9 + 2;
                    QRectF b(x, 2 + row * 9.2, 16, 7.6);
                    p.save();
                    // Bricks that begin before the cell or run beyond it are trimmed to the inside
                    // of the mortar block. The save and restore around it keep the clip from
                    // affecting later drawing.
                    p.setClipRect(QRectF(1, 1, 38, 38));
                    bevelblock(p, b, QColor(150, 80, 60), 1, 1.2);
                    p.restore();
                }
            break;
        case 27: // old bones in the dust
            rockbed(p, 27);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(236, 228, 206));
            rotated(p, QPointF(20, 24), -30, [&] {
                p.drawRoundedRect(QRectF(8, 22, 24, 4), 2, 2);
                for (double x : {8.0, 32.0}) {
                    p.drawEllipse(QPointF(x, 22.5), 2.6, 2.6);
                    p.drawEllipse(QPointF(x, 25.5), 2.6, 2.6);
                }
            });
            // The skull is drawn outside the rotated block, so it stays upright while the long
            // bone lies at a slant. It still uses the bone-coloured brush set above.
            p.drawEllipse(QPointF(26, 13), 7, 6);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(23.5, 12.5), 1.6, 1.8);
            p.drawEllipse(QPointF(28.5, 12.5), 1.6, 1.8);
            break;
        case 42: // a pickaxe left in the rock
            rockbed(p, 42);
            p.setPen(QPen(kInk, 1));
            p.setBrush(kTimber);
            rotated(p, QPointF(20, 20), 40,
                    [&] { p.drawRoundedRect(QRectF(18, 6, 4, 30), 1.5, 1.5); });
            {
                // The path has a block of its own because C++ does not allow a jump to a later
                // case label past the initialisation of a variable still in scope. Other cases use
                // braces for the same reason.
                QPainterPath head;
                head.moveTo(6, 14);
                head.quadTo(18, 2, 34, 10);
                head.quadTo(20, 8, 8, 17);
                head.closeSubpath();
                filloutlined(p, head, QColor(170, 170, 180), kInk, 1.1);
            }
            break;
        case 43: { // a mine lamp on a bracket
            rockbed(p, 43);
            p.setPen(QPen(kInk, 2));
            p.drawLine(QPointF(6, 8), QPointF(20, 8));
            p.drawLine(QPointF(20, 8), QPointF(20, 12));
            QRadialGradient g(QPointF(20, 22), 10);
            g.setColorAt(0, QColor(255, 250, 200));
            g.setColorAt(1, QColor(255, 170, 40));
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(13, 12, 14, 18), 4, 4);
            // The foot and the cap follow the glass because they overlap it, covering its lower 2
            // pixels and its top pixel so the rounded ends look seated in metal.
            p.setBrush(kIron);
            p.drawRect(QRectF(12, 28, 16, 4));
            p.drawRect(QRectF(15, 10, 10, 3));
            break;
        }
        case 44: { // a mine cart full of ore
            rockbed(p, 44);
            QPainterPath cart;
            cart.moveTo(3, 12);
            cart.lineTo(37, 12);
            cart.lineTo(33, 30);
            cart.lineTo(7, 30);
            cart.closeSubpath();
            // The ore is drawn before the cart. The lumps are centred on the cart's upper edge at
            // y = 12, so the body painted next hides their lower halves and they appear to lie
            // inside.
            for (int k = 0; k < 5; ++k)
                rock(p, QPointF(9 + k * 5.5, 12), 4.5, 4, QColor(130, 90, 70), 440 + k);
            filloutlined(p, cart, QColor(120, 116, 112), kInk, 1.3);
            p.setPen(QPen(darker(kIron, 0.3), 1.5));
            p.drawLine(QPointF(5, 18), QPointF(35, 18));
            for (double x : {12.0, 28.0})
                sphere(p, QPointF(x, 32), 4.5, QColor(70, 66, 64), kInk);
            break;
        }
        case 45: // a vein of gold in rock
            rockbed(p, 45);
            p.setPen(QPen(QColor(250, 210, 70), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            {
                QPainterPath vein;
                vein.moveTo(3, 30);
                vein.lineTo(13, 22);
                vein.lineTo(20, 25);
                vein.lineTo(30, 12);
                vein.lineTo(37, 9);
                p.drawPath(vein);
            }
            for (int k = 0; k < 3; ++k)
                sphere(p, QPointF(10 + k * 10, 24 - k * 5), 2.6, QColor(250, 210, 70), kInk);
            break;
        case 46:
        case 47: { // a single big crystal
            // Both codes share one picture in two colours, leaning opposite ways: 46 tilts left
            // with its small crystal on the right, 47 is the other way round.
            QColor colour = code == 46 ? QColor(230, 70, 90) : QColor(90, 210, 100);
            rock(p, QPointF(20, 34), 19, 6, kRock, uint64_t(code));
            crystal(p, QPointF(20, 37), code == 46 ? -8 : 8, 34, 16, colour);
            crystal(p, QPointF(code == 46 ? 30 : 10, 36), code == 46 ? 30 : -30, 16, 7, colour);
            break;
        }
        case 48: // glowing mushrooms on a rock
            rock(p, QPointF(20, 32), 19, 9, kRock, 48);
            for (int k = 0; k < 3; ++k) {
                QPointF b(10 + k * 10, 31 - (k % 2) * 4);
                p.setPen(QPen(kInk, 1));
                p.setBrush(QColor(200, 220, 230));
                p.drawRect(QRectF(b.x() - 1.5, b.y() - 8, 3, 8));
                QRadialGradient g(b + QPointF(0, -11), 8);
                g.setColorAt(0, QColor(200, 250, 255));
                g.setColorAt(1, QColor(40, 160, 220));
                p.setBrush(g);
                // Qt counts these angles in sixteenths of a degree, anticlockwise from the right.
                // From 0 over 180 * 16 gives the upper half of the ellipse with a flat underside.
                p.drawChord(QRectF(b.x() - 7, b.y() - 16, 14, 12), 0, 180 * 16);
            }
            break;
        case 57: { // a pipe valve
            rockbed(p, 57);
            p.fillRect(QRectF(0, 16, 40, 9), QColor(120, 110, 100));
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(0, 16), QPointF(40, 16));
            p.drawLine(QPointF(0, 25), QPointF(40, 25));
            bevelblock(p, QRectF(14, 13, 12, 15), QColor(176, 146, 84), 2, 1.4);
            p.setPen(QPen(QColor(200, 40, 30), 3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(20, 9), 8, 4);
            p.drawLine(QPointF(20, 9), QPointF(20, 14));
            break;
        }
        case 58: // a geode cut open
            rock(p, QPointF(20, 20), 19, 18, QColor(120, 110, 104), 58);
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(230, 220, 240));
            p.drawEllipse(QPointF(20, 20), 12, 11);
            // A step of 0.63 rad is just over 36 degrees, so ten crystals go once around the
            // hollow. Their feet follow an ellipse of 11 by 10, just inside the 12 by 11 opening.
            for (int k = 0; k < 10; ++k)
                crystal(p, QPointF(20 + std::cos(k * 0.63) * 11, 20 + std::sin(k * 0.63) * 10),
                        k * 36 + 270 + 90, 8, 4, QColor(160, 90, 220));
            break;
        case 59: // a rusty cog half buried
            rockbed(p, 59);
            gear(p, QPointF(20, 20), 16, 9, 10, QColor(170, 100, 60));
            break;
        case 60: // a timber prop holding the roof
            rockbed(p, 60);
            timber(p, QRectF(14, 0, 12, 40), true);
            timber(p, QRectF(2, 0, 36, 8), false);
            break;
        case 61: // rubble
            // Three columns and two rows from one counter: k % 3 gives x = 8, 20 or 32, and the
            // whole-number division k / 3 gives y = 30 or 17. The colour share divides by 6.0
            // instead, since k / 6 would be 0 for every rock.
            for (int k = 0; k < 6; ++k)
                rock(p, QPointF(8 + (k % 3) * 12, 30 - (k / 3) * 13), 9, 8,
                     mix(kRock, QColor(140, 120, 100), k / 6.0), 610 + uint64_t(k));
            break;
        case 62: { // an ammonite in the rock
            rockbed(p, 62);
            p.setPen(QPen(QColor(230, 210, 170), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath spiral;
            for (int k = 0; k <= 60; ++k) {
                // The radius grows by as much as the angle, so the turns lie about 6.3 pixels
                // apart, wider than the 2.2 pixel pen. The last point has an angle of 13.2 rad, a
                // little over two turns, and a radius of 14.2, which stays inside the cell.
                double a = k * 0.22, r = 1 + k * 0.22;
                QPointF q(20 + std::cos(a) * r, 20 + std::sin(a) * r);
                k ? spiral.lineTo(q) : spiral.moveTo(q);
            }
            p.drawPath(spiral);
            break;
        }
        case 69: { // a danger board
            // The post starts at y = 22 and the board reaches down to 26, so the board must come
            // second to cover the joint.
            timber(p, QRectF(17, 22, 6, 18), true);
            bevelblock(p, QRectF(3, 4, 34, 22), QColor(220, 196, 120), 1.5, 1.6);
            QFont font("Liberation Sans");
            // A size in pixels keeps the word fitted to the 34 pixel board whatever the resolution
            // of the paint device; a size in points would vary with it.
            font.setPixelSize(9);
            font.setBold(true);
            p.setFont(font);
            p.setPen(QColor(170, 20, 10));
            p.drawText(QRectF(3, 4, 34, 22), Qt::AlignCenter, "DANGER");
            break;
        }
        default:
            rockbed(p, uint64_t(code));
            break;
        }
    }

    void enterable(QPainter& p) const override {
        // A cobweb in the corner of the passage: swept away by walking through.
        p.setPen(QPen(QColor(220, 220, 232), 1));
        p.setBrush(Qt::NoBrush);
        QPointF corner(2, 2);
        // Six threads 18 degrees apart cover the quarter circle from right to down, since y grows
        // downward. From (2, 2) a length of 38 takes the outer two exactly to 40, the edge of the
        // cell.
        for (int k = 0; k <= 5; ++k) {
            double a = k * (M_PI / 2) / 5;
            p.drawLine(corner, corner + QPointF(std::cos(a) * 38, std::sin(a) * 38));
        }
        for (double r : {10.0, 19.0, 28.0, 36.0}) {
            QPainterPath web;
            for (int k = 0; k <= 5; ++k) {
                double a = k * (M_PI / 2) / 5;
                QPointF q = corner + QPointF(std::cos(a) * r, std::sin(a) * r);
                if (k == 0)
                    web.moveTo(q);
                else {
                    // The control point lies halfway between two threads at 0.86 of the radius,
                    // which makes the web sag toward the corner. For r = 36 the middle of each
                    // piece is about 33 from the corner instead of 36.
                    double am = (k - 0.5) * (M_PI / 2) / 5;
                    web.quadTo(corner + QPointF(std::cos(am) * r * 0.86, std::sin(am) * r * 0.86),
                               q);
                }
            }
            p.drawPath(web);
        }
        sphere(p, QPointF(27, 27), 3, QColor(60, 50, 60), kInk);
    }

    // The same chip as chiptall() with the axes exchanged; a change to the fittings belongs in
    // both. The lambda ignores its frame argument because the strip has a single frame.
    QImage chipwide() const override {
        return strip(1, 80, 40, [&](QPainter& p, int) {
            timber(p, QRectF(1, 10, 78, 20), false);
            for (double x : {10.0, 70.0}) {
                // The fitting is as high as the beam, 10 to 30, and is painted over it, so it
                // looks wrapped around the wood.
                p.fillRect(QRectF(x - 3, 10, 6, 20), kIron);
                sphere(p, QPointF(x, 20), 2.2, QColor(170, 166, 160), kInk);
            }
        });
    }

    QImage chiptall() const override {
        return strip(1, 40, 80, [&](QPainter& p, int) {
            timber(p, QRectF(10, 1, 20, 78), true);
            for (double y : {10.0, 70.0}) {
                p.fillRect(QRectF(10, y - 3, 20, 6), kIron);
                sphere(p, QPointF(20, y), 2.2, QColor(170, 166, 160), kInk);
            }
        });
    }

    QImage large30() const override {
        // A rock shelf with rails and a train of ore carts.
        return strip(1, 280, 80, [&](QPainter& p, int) {
            bevelblock(p, QRectF(0.5, 60, 279, 19.5), kRock, 2, 2.5);
            p.fillRect(QRectF(0, 56, 280, 5), QColor(150, 146, 140));
            p.setPen(QPen(kInk, 1));
            p.drawLine(QPointF(0, 56), QPointF(280, 56));
            for (int c = 0; c < 3; ++c) {
                // Carts start at 8, 98 and 188 and are 84 wide, which leaves 6 pixels between them
                // and ends the train at 272 of 280. The load is painted before the body so that
                // the body hides its lower half.
                double x = 8 + c * 90;
                for (int k = 0; k < 6; ++k)
                    rock(p, QPointF(x + 10 + k * 12, 18), 8, 7,
                         k % 2 ? QColor(130, 90, 70) : QColor(90, 86, 96),
                         300 + uint64_t(c * 10 + k));
                QPainterPath cart;
                cart.moveTo(x, 18);
                cart.lineTo(x + 84, 18);
                cart.lineTo(x + 76, 48);
                cart.lineTo(x + 8, 48);
                cart.closeSubpath();
                filloutlined(p, cart, QColor(120, 116, 112), kInk, 1.4);
                p.setPen(QPen(darker(kIron, 0.3), 2));
                p.drawLine(QPointF(x + 3, 28), QPointF(x + 81, 28));
                for (double w : {x + 20, x + 64})
                    sphere(p, QPointF(w, 50), 7, QColor(70, 66, 64), kInk);
            }
        });
    }

    QImage large36() const override {
        // A roof beam held up by props.
        return strip(1, 280, 40, [&](QPainter& p, int) {
            timber(p, QRectF(0, 2, 280, 14), false);
            for (int k = 0; k < 4; ++k)
                timber(p, QRectF(14 + k * 80, 16, 12, 24), true);
            for (int k = 0; k < 7; ++k)
                sphere(p, QPointF(20 + k * 40, 9), 2, QColor(170, 166, 160), kInk);
        });
    }

    QImage large37() const override {
        // A long rock slab with a great crystal growing up at its left end.
        QImage whole = strip(1, 280, 80, [&](QPainter& p, int) {
            bevelblock(p, QRectF(0.5, 42, 279, 37.5), kRock, 4, 3);
            Dice dice(37);
            p.setPen(QPen(darker(kRock, 0.4), 1.2));
            for (int k = 0; k < 12; ++k) {
                // Starting at 48 to 74 and moving at most 5 up or down, the cracks stay between 43
                // and 79, on the face of the slab, which begins at 42.
                QPointF a(dice.range(8, 272), dice.range(48, 74));
                p.drawLine(a, a + QPointF(dice.range(-10, 10), dice.range(-5, 5)));
            }
            crystal(p, QPointF(62, 50), -20, 40, 16, QColor(80, 200, 230));
            crystal(p, QPointF(98, 50), 18, 38, 16, QColor(80, 200, 230));
            // The great crystal stands at y = 52 and is 52 long, so its tip touches the top of the
            // picture; any longer and it would be cut off. It comes last to stand in front of the
            // other two.
            crystal(p, QPointF(80, 52), 0, 52, 22, QColor(130, 230, 250));
        });
        // The second drawing repeats the motif in coordinates that fit a 40 x 40 cell, since the
        // wide picture could not simply be cropped to it. withicon37 receives it together with the
        // finished picture.
        return withicon37(whole, [&](QPainter& p) {
            bevelblock(p, QRectF(1, 28, 38, 11), kRock, 2, 1.5);
            crystal(p, QPointF(20, 30), 0, 28, 12, QColor(130, 230, 250));
            crystal(p, QPointF(10, 30), -25, 16, 7, QColor(80, 200, 230));
            crystal(p, QPointF(30, 30), 25, 16, 7, QColor(80, 200, 230));
        });
    }

    QImage large40() const override {
        // A mine entrance: timber frame, dark tunnel, rails running in, a lamp.
        return strip(1, 240, 120, [&](QPainter& p, int) {
            bevelblock(p, QRectF(0.5, 0.5, 239, 119), kRock, 6, 3);
            Dice dice(40);
            p.setPen(QPen(darker(kRock, 0.4), 1.2));
            for (int k = 0; k < 14; ++k) {
                QPointF a(dice.range(6, 234), dice.range(6, 114));
                p.drawLine(a, a + QPointF(dice.range(-10, 10), dice.range(-8, 8)));
            }
            // The opening is painted before its frame. The posts overlap its sides by 4 pixels
            // each and the lintel ends at its top edge, so the bare edges of the dark rectangle
            // are not seen there.
            QRectF tunnel(60, 30, 120, 90);
            QRadialGradient g(QPointF(120, 90), 80);
            g.setColorAt(0, QColor(8, 6, 10));
            g.setColorAt(1, QColor(40, 34, 40));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRect(tunnel);
            // Rails converging into the dark.
            p.setPen(QPen(QColor(170, 166, 160), 3));
            p.drawLine(QPointF(86, 120), QPointF(110, 70));
            p.drawLine(QPointF(154, 120), QPointF(130, 70));
            p.setPen(QPen(kTimber, 3));
            for (int k = 0; k < 4; ++k) {
                // Sleepers get shorter as they recede: half-lengths 34, 28.5, 23 and 17.5 at y =
                // 116, 104, 92 and 80. The rails are about 32 and 15 from the middle at the first
                // and last of these, so each sleeper sticks out a little on both sides.
                double y = 116 - k * 12, half = 34 - k * 5.5;
                p.drawLine(QPointF(120 - half, y), QPointF(120 + half, y));
            }
            timber(p, QRectF(48, 26, 16, 94), true);
            timber(p, QRectF(176, 26, 16, 94), true);
            timber(p, QRectF(40, 14, 160, 16), false);
            // Lamp hanging from the lintel.
            p.setPen(QPen(kInk, 1.5));
            p.drawLine(QPointF(120, 30), QPointF(120, 40));
            QRadialGradient lamp(QPointF(120, 47), 9);
            lamp.setColorAt(0, QColor(255, 250, 200));
            lamp.setColorAt(1, QColor(255, 160, 40));
            p.setBrush(lamp);
            p.drawRoundedRect(QRectF(113, 40, 14, 15), 4, 4);
            QFont font("Liberation Sans");
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.setPen(QColor(250, 220, 150));
            // The text uses the same rectangle as the lintel, so it is centred on the wood. Moving
            // one means moving the other.
            p.drawText(QRectF(40, 14, 160, 16), Qt::AlignCenter, "SHAFT 7");
        });
    }

    // The picture is two cells tall. The pattern height tells the item so, and the skip of 40 is
    // the part that rises above the player's cell. Those two numbers have to follow the height of
    // the picture; width and keying keep their TileItem defaults.
    TileItem overhang() const override {
        // A column of dripstone reaching into the cell above; the player passes behind it.
        TileItem t;
        t.name = "column";
        t.picture = strip(1, 40, 80, [&](QPainter& p, int) {
            QPainterPath column;
            column.moveTo(6, 80);
            column.cubicTo(10, 60, 14, 50, 15, 40);
            column.cubicTo(16, 30, 12, 12, 16, 0);
            column.lineTo(24, 0);
            column.cubicTo(28, 12, 24, 30, 25, 40);
            column.cubicTo(26, 50, 30, 60, 34, 80);
            column.closeSubpath();
            QLinearGradient g(6, 0, 34, 0);
            g.setColorAt(0, QColor(210, 196, 170));
            g.setColorAt(0.6, QColor(160, 140, 120));
            g.setColorAt(1, QColor(100, 86, 76));
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(g);
            p.drawPath(column);
            p.setPen(QPen(QColor(120, 104, 90), 1));
            for (int k = 1; k < 8; ++k) {
                // Rings have a half-width of 4 down to y = 40, where the column is slim, and then
                // gain 3 for every 10 pixels, reaching 13 at y = 70 as the foot spreads.
                double y = k * 10, half = y < 40 ? 4 : 4 + (y - 40) * 0.3;
                p.drawLine(QPointF(20 - half, y), QPointF(20 + half, y));
            }
            crystal(p, QPointF(26, 66), 30, 12, 6, QColor(130, 230, 250));
        });
        t.patternheight = 80;
        t.skipheight = 40;
        return t;
    }

    void animated(QPainter& p, int frame) const override {
        // A winding gear: the big cog turns one tooth in ten frames, the small one the other way.
        bevelblock(p, QRectF(2, 2, 116, 116), QColor(70, 64, 72), 6, 3);
        timber(p, QRectF(4, 4, 112, 10), false);
        // Twelve teeth are 30 degrees apart, so each frame turns the big cog by 3 degrees. Frame 9
        // stands at 27 and the next step, 30, looks the same as frame 0, which makes the turning
        // loop without a jump.
        double big = frame * (360.0 / 12) / 10;
        gear(p, QPointF(48, 64), 40, 12, big, QColor(150, 120, 80));
        // With half the teeth and half the radius, this cog turns twice as fast and backward: 6
        // degrees a frame, 60 in ten frames, exactly one of its teeth. The centres are about 59
        // apart, less than the radii together (60), so the teeth reach into each other.
        gear(p, QPointF(96, 30), 20, 6, -big * 2 + 15, QColor(176, 146, 84));
        sphere(p, QPointF(48, 64), 7, QColor(100, 96, 90), kInk);
        sphere(p, QPointF(96, 30), 4, QColor(100, 96, 90), kInk);
        // A chain running off the big cog.
        p.setPen(QPen(QColor(190, 186, 180), 2));
        for (int k = 0; k < 6; ++k) {
            double y = std::fmod(frame * 2.0 + k * 8.0, 48.0) + 64;
            p.drawEllipse(QPointF(88, y), 2, 3);
        }
    }

    // The head lies at the top of the cell and the body below it, because the picture must face up
    // for its heading to be right when turned. It is mirrored about x = 20.
    void creature(QPainter& p) const override {
        // A cave spider, fangs and eyes forward.
        p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 4; ++k) {
            double y = 15 + k * 5;
            // Each leg is drawn once per side, with side giving the sign. The feet end at y = 11,
            // 20, 29 and 38, evenly spread although the legs leave the body only 5 pixels apart.
            // Body and head are painted afterwards and cover the inner ends.
            for (int side : {-1, 1}) {
                QPainterPath legpath;
                legpath.moveTo(20 + side * 5, y);
                legpath.lineTo(20 + side * 13, y - 6 + k * 2);
                legpath.lineTo(20 + side * 18, y + 2 + (k - 1.5) * 4);
                p.drawPath(legpath);
            }
        }
        sphere(p, QPointF(20, 28), 8.5, QColor(110, 60, 140), kInk);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 200, 90));
        p.drawEllipse(QPointF(20, 29), 2.4, 4);
        sphere(p, QPointF(20, 14), 6, QColor(80, 50, 100), kInk);
        p.setBrush(QColor(255, 60, 50));
        for (QPointF e : {QPointF(17.5, 11), QPointF(22.5, 11), QPointF(19, 9), QPointF(21, 9)})
            p.drawEllipse(e, 1.3, 1.3);
        p.setPen(QPen(QColor(230, 230, 230), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(18, 18), QPointF(17, 21));
        p.drawLine(QPointF(22, 18), QPointF(23, 21));
    }

    // The face looks straight out and not along any direction, since this creature shows no
    // heading. The fixed seed gives the body its outline independently of where the call comes
    // from.
    void creature2(QPainter& p) const override {
        // A lava blob with a face.
        Dice dice(39);
        QPainterPath body = blob(QPointF(20, 21), 16, 15, 7, 2, dice);
        QRadialGradient g(QPointF(20, 24), 18);
        g.setColorAt(0, QColor(255, 240, 140));
        g.setColorAt(0.5, QColor(255, 140, 30));
        g.setColorAt(1, QColor(200, 40, 20));
        p.setPen(QPen(QColor(60, 10, 0), 1.5));
        p.setBrush(g);
        p.drawPath(body);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 20, 10));
        for (QPointF spot : {QPointF(9, 14), QPointF(30, 27), QPointF(27, 10)})
            p.drawEllipse(spot, 2, 1.5);
        for (double x : {15.5, 24.5}) {
            p.setBrush(QColor(50, 10, 0));
            p.drawEllipse(QPointF(x, 20), 2.6, 3.4);
            p.setBrush(QColor(255, 255, 200));
            p.drawEllipse(QPointF(x - 0.7, 19), 0.9, 0.9);
        }
        p.setPen(QPen(QColor(50, 10, 0), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(17, 28), QPointF(23, 28));
    }

    // Fills 40 x 120 from back to front: shaft, rungs and chevron, then posts and top beam, then
    // the board with the sign, and last the landing. Each layer hides the edges of the one before,
    // so the order of the calls is part of the picture.
    void exit(QPainter& p) const override {
        // A mine shaft: a timber head frame with a lantern, the dark shaft, a plank landing.
        timber(p, QRectF(0.5, 8, 39, 9), false);
        QPainterPath shaft;
        shaft.addRect(QRectF(7, 32, 26, 56));
        QLinearGradient g(0, 32, 0, 88);
        g.setColorAt(0, QColor(8, 6, 10));
        g.setColorAt(1, QColor(30, 80, 40));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(g);
        p.drawPath(shaft);
        // Ladder rungs going down into the shaft.
        p.setPen(QPen(QColor(120, 90, 50), 1.6));
        for (double y = 40; y < 88; y += 9)
            p.drawLine(QPointF(12, y), QPointF(28, y));
        exitchevron(p, QPointF(20, 44));
        for (double x : {0.5, 32.5})
            timber(p, QRectF(x, 6, 7, 84), true);
        timber(p, QRectF(0.5, 0.5, 39, 7), false);
        // A board hung from the head frame carries the sign.
        bevelblock(p, QRectF(5, 12, 30, 24), kIron, 2, 1.6);
        exitsign(p, QRectF(8, 15, 24, 18));
        // The landing: planks over the shaft mouth.
        for (int k = 0; k < 4; ++k)
            timber(p, QRectF(0.5, 86 + k * 8.3, 39, 8), false);
        exitglow(p, QRectF(5, 88, 30, 11));
    }

    // State 0 is a separate picture and returns early. States 1 and 2 share the box and differ in
    // handle height and colours; any value other than 0 and 2 is drawn as not yet used.
    void terminal(QPainter& p, int state) const override {
        if (state == 0) {
            // A signal box bolted to the rock: a dial and a lit lamp, the switch of the charges.
            rockbed(p, 53);
            bevelblock(p, QRectF(5, 4, 30, 32), kIron, 2, 2.2);
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(236, 226, 190));
            p.drawEllipse(QPointF(20, 15), 7.5, 7.5);
            p.setPen(QPen(QColor(200, 30, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(20, 15), QPointF(24, 10));
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(90, 255, 120));
            p.drawEllipse(QPointF(12, 29), 2.6, 2.6);
            p.setBrush(QColor(200, 40, 30));
            p.drawEllipse(QPointF(20, 29), 2.6, 2.6);
            p.setBrush(QColor(180, 180, 190));
            p.drawEllipse(QPointF(28, 29), 2.6, 2.6);
            return;
        }
        // The blasting box: a T-handle pushed down into a wooden box.
        bool used = state == 2;
        double handle = used ? 14 : 4;
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(150, 150, 156));
        // The height shrinks as the top moves down, so the rod ends at y = 20 in both states: 6 to
        // 20 when raised, 16 to 20 when pushed. The box painted afterwards starts at 17 and hides
        // the lower end, as if the rod went into it.
        p.drawRect(QRectF(18, handle + 2, 4, 18 - handle));
        bevelblock(p, QRectF(5, handle - 1, 30, 5),
                   used ? QColor(110, 110, 116) : QColor(60, 56, 52), 2, 1.5);
        timber(p, QRectF(3, 17, 34, 21), false);
        hazardstripes(p, QRectF(5, 29, 30, 6));
        p.setPen(QPen(kInk, 1));
        // Without an empty brush, drawRect would fill the frame and paint over the stripes just
        // drawn.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 29, 30, 6));
        p.setBrush(used ? QColor(70, 60, 60) : QColor(255, 60, 40));
        p.drawEllipse(QPointF(9, 23), 2.6, 2.6);
        filloutlined(p, arrowpath(QPointF(27, 23), 8, 8, 0, 1),
                     used ? QColor(140, 140, 140) : QColor(255, 236, 120), kInk, 1);
    }

    void pushblock(QPainter& p) const override {
        // A crate of blasting sticks: slats, a warning band and the red sticks showing.
        bevelblock(p, QRectF(1.5, 1.5, 37, 37), kTimber, 2, 2.5);
        p.setPen(QPen(darker(kTimber, 0.45), 1));
        for (double y : {13.0, 27.0})
            p.drawLine(QPointF(4, y), QPointF(36, y));
        for (int k = 0; k < 4; ++k) {
            // Sticks start at 6, 13.5, 21 and 28.5 and are 6 wide, so the last ends at 34.5 inside
            // the crate. The fuse below starts 3 further right, at the middle of its stick's upper
            // end.
            bevelblock(p, QRectF(6 + k * 7.5, 4, 6, 9), QColor(200, 40, 34), 1.5, 1.2);
            p.setPen(QPen(QColor(240, 230, 200), 1));
            p.drawLine(QPointF(9 + k * 7.5, 4), QPointF(9 + k * 7.5 + 1.5, 1.5));
        }
        hazardstripes(p, QRectF(4, 16, 32, 8));
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 16, 32, 8));
        burst(p, QPointF(20, 32), 5, QColor(240, 120, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(darker(kIron, 0.3));
        for (QPointF n : {QPointF(5, 32), QPointF(35, 32)})
            p.drawEllipse(n, 1.5, 1.5);
    }

    void fallblock(QPainter& p) const override {
        // A powder keg: staves, iron hoops, a red band with the burst.
        QPainterPath keg;
        keg.moveTo(8, 2);
        keg.lineTo(32, 2);
        // The control points at 39 pull the side out to about 37, giving the keg its belly; the
        // left side mirrors this. The last curve ends on the starting point, so the outline is
        // closed without a further call.
        keg.cubicTo(39, 12, 39, 28, 32, 38);
        keg.lineTo(8, 38);
        keg.cubicTo(1, 28, 1, 12, 8, 2);
        QLinearGradient g(2, 0, 38, 0);
        g.setColorAt(0, lighter(kTimber, 0.2));
        g.setColorAt(0.4, kTimber);
        g.setColorAt(1, darker(kTimber, 0.5));
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(g);
        p.drawPath(keg);
        p.save();
        // Bands and hoops are drawn across the full 40 pixels and cut to the curved sides by this
        // clip. It is lifted by the restore before the burst is drawn.
        p.setClipPath(keg);
        p.setPen(QPen(darker(kTimber, 0.4), 1));
        for (double x : {11.0, 17.0, 23.0, 29.0})
            p.drawLine(QPointF(x, 2), QPointF(x, 38));
        p.fillRect(QRectF(0, 14, 40, 12), QColor(196, 34, 30));
        p.setPen(QPen(QColor(60, 58, 60), 2.6));
        for (double y : {7.0, 33.0})
            p.drawLine(QPointF(0, y), QPointF(40, y));
        p.restore();
        burst(p, QPointF(20, 20), 6, QColor(255, 200, 40));
    }

    void emitter(QPainter& p) const override {
        // A caged arc lamp hung from a beam, its electrode pointing down at the gate.
        timber(p, QRectF(0.5, 1, 39, 8), false);
        bevelblock(p, QRectF(8, 8, 24, 18), kIron, 3, 2);
        p.setPen(QPen(kInk, 1.2));
        for (double x : {13.0, 20.0, 27.0})
            p.drawLine(QPointF(x, 9), QPointF(x, 25));
        QRadialGradient glow(QPointF(20, 17), 9);
        glow.setColorAt(0, QColor(230, 250, 255));
        // Alpha 0 at the outer end lets the glow fade into the cage and not end in a hard rim. It
        // is painted after the bars so that the light lies over them.
        glow.setColorAt(1, QColor(80, 170, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(20, 17), 9, 8);
        QPainterPath tip;
        tip.moveTo(15, 26);
        tip.lineTo(25, 26);
        tip.lineTo(21.5, 38);
        tip.lineTo(18.5, 38);
        tip.closeSubpath();
        filloutlined(p, tip, QColor(176, 146, 84), kInk, 1.1);
        hazardstripes(p, QRectF(2, 2.5, 36, 4));
    }

    // Supplies four drawing callbacks and leaves the layout to fanframe, which also receives dx
    // and frame unchanged. The callbacks capture nothing and draw relative to the rectangle or
    // points they are given, so they know neither the direction nor the frame.
    void fan(QPainter& p, int dx, int frame) const override {
        // A mine ventilator: riveted iron casing, steel blades, dust blown along the drift.
        FanLook look;
        look.housing = [](QPainter& q, const QRectF& r) {
            bevelblock(q, r, kIron, 3, 2.5);
            q.setPen(Qt::NoPen);
            q.setBrush(lighter(kIron, 0.4));
            // Rivets are counted from the upper edge at a spacing of 10, so the housing can have
            // any height and the row fills it.
            for (double y = r.top() + 4; y < r.bottom(); y += 10) {
                q.drawEllipse(QPointF(r.left() + 3, y), 1.2, 1.2);
                q.drawEllipse(QPointF(r.right() - 3, y), 1.2, 1.2);
            }
        };
        look.hub = [](QPainter& q, QPointF c) {
            q.setPen(QPen(kInk, 1.2));
            q.setBrush(QColor(24, 22, 26));
            q.drawEllipse(c, 12, 12);
            q.setPen(QPen(QColor(176, 146, 84), 1.4));
            q.setBrush(Qt::NoBrush);
            q.drawEllipse(c, 12.5, 12.5);
        };
        look.blade = [](QPainter& q, QPointF c) {
            QPainterPath blade;
            // The blade points up from the centre, from 11 to 1 pixels above it, which keeps it
            // inside the hub disc of radius 12. No angle is passed in, so any turn has to come
            // from the painter.
            blade.addRect(QRectF(c.x() - 2.5, c.y() - 11, 5, 10));
            filloutlined(q, blade, QColor(190, 190, 196), kInk, 0.8);
        };
        look.gust = [](QPainter& q, QPointF a, QPointF b) {
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(200, 180, 150));
            // Three grains shrink from a to b, with radii of 1.4, 1.1 and 0.9, so the dust appears
            // to thin out toward b.
            q.drawEllipse(a, 1.4, 1.4);
            q.drawEllipse((a + b) / 2, 1.1, 1.1);
            q.drawEllipse(b, 0.9, 0.9);
        };
        fanframe(p, look, dx, frame);
    }

    void ballmarks(QPainter& p, QPointF c, double r, double angle) const override {
        // A boulder's strata: two bands across it.
        rotated(p, c, angle, [&] {
            p.setPen(QPen(QColor(110, 90, 70), 2.2));
            p.setBrush(Qt::NoBrush);
            p.drawLine(c + QPointF(-r, -5), c + QPointF(r, -5));
            p.drawLine(c + QPointF(-r, 4), c + QPointF(r, 4));
            p.setPen(QPen(QColor(196, 176, 150), 1.2));
            p.drawLine(c + QPointF(-r, -3), c + QPointF(r, -3));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(100, 84, 70));
            // The offset is in pixels and does not scale with r. The spot lies almost 13 from the
            // centre and is 2 wide to each side, so the ball needs a radius of about 15 to contain
            // it.
            p.drawEllipse(c + QPointF(8, 10), 2, 1.6);
        });
    }
};

} // namespace

// The way for other code to get this set, since the class itself is confined to this source by the
// unnamed namespace. Each call creates a new object that the caller owns.
std::unique_ptr<Theme> makeunderground() {
    return std::make_unique<Underground>();
}
