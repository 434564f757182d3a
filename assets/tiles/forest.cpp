// "forest.dxg": a wood: logs, moss and soil, stones, mushrooms and a waterwheel.
#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "common.h"
#include "theme.h"

namespace {

// Shared outline colour. Most shapes are edged with it, and palette() hands it out as its last
// entry, so changing it recolours both the pictures and that palette slot.
const QColor kInk(24, 20, 14);
const QColor kBark(104, 70, 40);
const QColor kLeaf(70, 140, 52);
const QColor kStone(134, 132, 124);

// A log lying along x over the rect, shaded as a cylinder, with bark lines.
void log(QPainter& p, const QRectF& r, Dice& dice, bool vertical = false) {
    // The shading has to run across the thickness, not along the length: left to right for an
    // upright log, top to bottom for a lying one. The light stop comes first, so light seems to
    // fall from the left or from above.
    QLinearGradient g = vertical ? QLinearGradient(r.topLeft(), r.topRight())
                                 : QLinearGradient(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, lighter(kBark, 0.3));
    g.setColorAt(0.4, kBark);
    g.setColorAt(1, darker(kBark, 0.45));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QPen(darker(kBark, 0.4), 1.1, Qt::SolidLine, Qt::RoundCap));
    double length = vertical ? r.height() : r.width();
    double across = vertical ? r.width() : r.height();
    // One bark mark for each full 7 units of length, rounded down: a 40 long log gets 5 marks and
    // a 280 long fence rail gets 40. The marks cost three dice draws each, so resizing a log also
    // shifts whatever the caller draws from the same dice afterwards.
    for (int k = 0; k < int(length / 7); ++k) {
        // Here a is the place along the log and b the place across it, kept 3 units off both long
        // edges so that the strokes do not touch the outline. The branches below only swap which
        // of them is x and which is y.
        double a = dice.range(2, length - 8), b = dice.range(3, across - 3);
        double len = dice.range(4, 9);
        if (vertical)
            p.drawLine(QPointF(r.left() + b, r.top() + a),
                       QPointF(r.left() + b, r.top() + a + len));
        else
            p.drawLine(QPointF(r.left() + a, r.top() + b),
                       QPointF(r.left() + a + len, r.top() + b));
    }
}

// The cut end of a log: tree rings.
void logend(QPainter& p, QPointF c, double radius) {
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(kBark);
    p.drawEllipse(c, radius, radius);
    // The pale disc is 3 units smaller than the bark disc under it, which leaves a bark rim 3
    // wide. The order matters, since the larger disc would hide the smaller one.
    p.setBrush(QColor(214, 176, 120));
    p.drawEllipse(c, radius - 3, radius - 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(160, 116, 70), 1));
    // Rings start 3 units inside the pale disc and stop before they shrink to a dot. A radius of
    // 17 gives rings at 11, 7.8, 4.6 and 1.4; a radius of 6 starts at 0 and gets none, so small
    // log ends stay plain.
    for (double r = radius - 6; r > 1; r -= 3.2)
        p.drawEllipse(c, r, r);
}

// Ground for things that stand on grass. The control points lie at y 30 but the curve only climbs
// to 32.5, so the mound covers about the lowest 7.5 units of the cell. Callers paint it first, so
// that trunks, posts and stems overlap it.
void grassmound(QPainter& p) {
    QPainterPath mound;
    mound.moveTo(1, 40);
    mound.cubicTo(4, 30, 36, 30, 39, 40);
    mound.closeSubpath();
    filloutlined(p, mound, QColor(70, 104, 44), kInk, 1);
}

// A bevelled stone filling the cell with moss on top: the base of solid growths.
void mossyslab(QPainter& p, Dice& dice) {
    // Half a unit of margin on each side keeps the slab inside the 40 by 40 cell. Only the moss
    // draws from the dice here.
    bevelblock(p, QRectF(0.5, 0.5, 39, 39), kStone, 3, 3);
    p.setPen(QPen(darker(kStone, 0.35), 1));
    p.drawLine(QPointF(3, 27), QPointF(37, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(88, 140, 56));
    // The moss lies along the foot of the slab, around y 32 to 40, because the mushrooms drawn on
    // it have their feet between y 36 and 38 and should seem to grow out of it.
    p.drawPath(blob(QPointF(20, 36), 17, 4, 8, 1.5, dice));
}

void mushroom(QPainter& p, QPointF base, double size, const QColor& cap) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(236, 226, 200));
    p.drawRoundedRect(
        QRectF(base.x() - size * 0.22, base.y() - size * 0.75, size * 0.44, size * 0.75), 2, 2);
    QPainterPath top;
    // The cap's flat underside lies at 0.6 of the size while the stem reaches 0.75, so the cap,
    // painted later, covers the stem's top and no gap shows between them.
    top.moveTo(base.x() - size * 0.7, base.y() - size * 0.6);
    top.cubicTo(base.x() - size * 0.7, base.y() - size * 1.45, base.x() + size * 0.7,
                base.y() - size * 1.45, base.x() + size * 0.7, base.y() - size * 0.6);
    top.closeSubpath();
    QLinearGradient g(0, base.y() - size * 1.3, 0, base.y() - size * 0.6);
    g.setColorAt(0, lighter(cap, 0.25));
    g.setColorAt(1, darker(cap, 0.25));
    filloutlined(p, top, QColor(0, 0, 0, 0), kInk, 1.2);
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(g);
    p.drawPath(top);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 235));
    p.drawEllipse(QPointF(base.x() - size * 0.3, base.y() - size * 0.95), size * 0.1, size * 0.08);
    p.drawEllipse(QPointF(base.x() + size * 0.25, base.y() - size * 1.05), size * 0.12, size * 0.1);
    p.drawEllipse(QPointF(base.x() + size * 0.02, base.y() - size * 0.8), size * 0.08, size * 0.07);
}

// The outline and leaf marks come from a private Dice made from the seed, not from the caller's. A
// caller can therefore scatter berries or flowers from its own dice without the bush changing
// them, and the other way round.
void bush(QPainter& p, QPointF c, double rx, double ry, const QColor& colour, uint64_t seed) {
    Dice dice(seed);
    QPainterPath shape = blob(c, rx, ry, 7, 2.5, dice);
    // The gradient's centre is moved up and to the left, so the bush looks lit from that corner.
    // The boulder does the same, which keeps the light consistent between them.
    QRadialGradient g(c + QPointF(-rx * 0.3, -ry * 0.4), rx * 1.4);
    g.setColorAt(0, lighter(colour, 0.3));
    g.setColorAt(1, darker(colour, 0.35));
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(g);
    p.drawPath(shape);
    p.setPen(QPen(darker(colour, 0.3), 1));
    for (int k = 0; k < 6; ++k) {
        QPointF q = c + QPointF(dice.range(-rx * 0.6, rx * 0.6), dice.range(-ry * 0.5, ry * 0.6));
        // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock, hence the
        // factor 16. From 200 degrees through 140 more is the lower part of the small ellipse,
        // which reads as the shadow under a clump of leaves.
        p.drawArc(QRectF(q.x() - 3, q.y() - 2, 6, 4), 200 * 16, 140 * 16);
    }
}

// Like the bush, it takes its shape from its own seed, so the caller's dice are untouched. The
// moss is drawn from the dice after the outline, so turning it on or off leaves the outline as it
// was.
void boulder(QPainter& p, QPointF c, double rx, double ry, const QColor& colour, uint64_t seed,
             bool moss) {
    Dice dice(seed);
    QPainterPath shape = blob(c, rx, ry, 5, 1.8, dice);
    QRadialGradient g(c + QPointF(-rx * 0.35, -ry * 0.45), rx * 1.5);
    g.setColorAt(0, lighter(colour, 0.35));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, darker(colour, 0.45));
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(g);
    p.drawPath(shape);
    if (moss) {
        // The moss is centred near the top edge and would spill over it, so it is clipped to the
        // stone. The restore is needed because the clip would otherwise stay on the painter and
        // cut whatever is drawn next, such as the rune on the terminal's stone. It also brings
        // back the pen and brush.
        p.save();
        p.setClipPath(shape);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 150, 60));
        p.drawPath(blob(c + QPointF(-rx * 0.2, -ry * 0.9), rx * 0.7, ry * 0.35, 6, 2, dice));
        p.restore();
    }
    p.setPen(QPen(darker(colour, 0.45), 1.1));
    p.drawLine(c + QPointF(rx * 0.1, -ry * 0.1), c + QPointF(rx * 0.45, ry * 0.35));
}

// The theme keeps no state: its methods are const, there are no fields, and each picture makes its
// own Dice from a fixed number or from the code it is given. Methods that take a painter draw
// straight into it, mostly in cells 40 units wide; those that return images or a TileItem make
// their own canvas. Later strokes cover earlier ones throughout, so the order of statements is
// part of each picture.
class Forest : public Theme {
  public:
    QString file() const override { return "forest"; }

    Palette palette() const override {
        // The colours are matched to the fields of Palette by position alone, so reordering either
        // side would swap colours without a compile error. The second and sixth entries are
        // deliberately equal in value; change both if they are to stay alike.
        return {QColor(124, 88, 52),  QColor(150, 146, 136),
                QColor(96, 112, 84),  QColor(236, 226, 110),
                QColor(70, 150, 120), QColor(150, 146, 136),
                QColor(176, 124, 62), kInk};
    }

    QImage background() const override {
        QImage image = canvas(640, 480);
        QPainter p;
        beginpaint(p, image);
        p.fillRect(image.rect(), QColor(22, 34, 18));
        // One run of dice feeds the patches, then the twigs, then the leaves. Changing a loop
        // count or adding a draw moves everything that comes after it, so expect a different floor
        // from a small edit.
        Dice dice(23);
        // Fallen leaves, twigs and dark patches on the forest floor, flat colours.
        for (int k = 0; k < 40; ++k) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(18, 28, 14));
            p.drawPath(blob(QPointF(dice.range(0, 640), dice.range(0, 480)), dice.range(20, 50),
                            dice.range(14, 34), 6, 6, dice));
        }
        for (int k = 0; k < 50; ++k) {
            QPointF a(dice.range(0, 640), dice.range(0, 480));
            // Half a turn is enough, because a twig has no front or back: the other half would
            // only repeat the same slopes.
            double ang = dice.range(0, M_PI);
            double len = dice.range(14, 40);
            p.setPen(QPen(QColor(44, 40, 24), 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(a, a + QPointF(std::cos(ang) * len, std::sin(ang) * len));
        }
        const QColor leaves[] = {QColor(40, 58, 26), QColor(52, 48, 24), QColor(34, 50, 30)};
        for (int k = 0; k < 260; ++k) {
            p.setPen(Qt::NoPen);
            // The bound must equal the length of the leaves array; change them together.
            p.setBrush(leaves[dice.below(3)]);
            p.drawPath(leaf(QPointF(dice.range(0, 640), dice.range(0, 480)), dice.range(0, 360),
                            dice.range(7, 13), dice.range(3, 5)));
        }
        // The return value is made before the painter's destructor runs, so painting is ended here
        // by hand. Otherwise the image would be handed out with a painter still active on it.
        p.end();
        return image;
    }

    void border(QPainter& p, int code) const override {
        // Seeding from the code gives each border piece its own bark pattern, while pieces of the
        // same code look the same and can repeat along an edge.
        Dice dice(uint64_t(code) * 37);
        if (code == 3) {
            // The log runs from x -4 to 44, past both sides of the 40 wide cell. Its rounded ends
            // and their outline fall outside, so neighbouring pieces read as one long log.
            log(p, QRectF(-4, 4, 48, 32), dice);
        } else if (code == 4) {
            // The same trick turned upright: y runs from -4 to 44, so that stacked pieces join
            // without a visible end.
            log(p, QRectF(4, -4, 32, 48), dice, true);
        } else {
            // Corners: the cut end of a post where two logs meet.
            log(p, QRectF(2, 2, 36, 36), dice);
            // The disc spans 3 to 37 and so fits just inside the 36 wide block beneath it. Codes
            // other than 3 and 4 all land here, which means that an unexpected code is drawn as a
            // corner.
            logend(p, QPointF(20, 20), 17);
        }
    }

    void circuit(QPainter& p, int kind) const override {
        // Kinds 1 and 2 have their own ground and any other value falls through to leaf litter.
        // Each kind lays softground first, and the details go on top of it.
        Dice dice(uint64_t(kind) * 53);
        // Loose ground, soft and quiet, so the mossy stone walls stand out as the solid things.
        if (kind == 1) {
            // Soft earth with a few pebbles and a root.
            const QColor earth(98, 68, 42);
            softground(p, earth);
            p.setPen(QPen(darker(earth, 0.25), 1.3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath root;
            root.moveTo(6, 11);
            root.cubicTo(14, 14, 18, 9, 28, 15);
            p.drawPath(root);
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 6; ++k) {
                // Centres stay between 8 and 32 and the widest pebble has a radius of 2.4, so the
                // pebbles keep more than 5 units away from the cell's edges and none is cut off
                // where two cells meet.
                QPointF c(dice.range(8, 32), dice.range(8, 32));
                p.setBrush(mix(lighter(earth, 0.22), darker(earth, 0.15), dice.unit()));
                p.drawEllipse(c, dice.range(1.4, 2.4), dice.range(1.1, 1.8));
            }
        } else if (kind == 2) {
            // Moss: a cushion of small tufts.
            const QColor moss(60, 108, 42);
            softground(p, moss);
            for (int k = 0; k < 18; ++k) {
                QPointF c(dice.range(7, 33), dice.range(7, 33));
                p.setPen(Qt::NoPen);
                // A coin toss between two shades on either side of the ground colour, so the tufts
                // add texture but the cell as a whole keeps about the same brightness.
                p.setBrush(dice.below(2) ? lighter(moss, 0.15) : darker(moss, 0.15));
                p.drawEllipse(c, 2.4, 2);
            }
        } else {
            // Leaf litter: autumn leaves heaped on earth.
            const QColor earth(90, 60, 34);
            softground(p, earth);
            const QColor colours[] = {QColor(176, 104, 44), QColor(160, 66, 36),
                                      QColor(184, 142, 62)};
            // Colours go round in turn instead of by dice, so the mix is fixed: of eight leaves,
            // the first two colours get three each and the last gets two. Later leaves lie over
            // earlier ones.
            for (int k = 0; k < 8; ++k) {
                QPainterPath l = leaf(QPointF(dice.range(10, 30), dice.range(12, 34)),
                                      dice.range(0, 360), dice.range(10, 13), dice.range(4.5, 6));
                filloutlined(p, l, colours[k % 3], darker(colours[k % 3], 0.4), 0.7);
            }
        }
    }

    // The codes listed here are the same ones that have a picture of their own in wall(). Add or
    // remove a code in both places, or the name and the picture will disagree. Codes not listed
    // keep the base class's name and get the plain stone block.
    QString wallname(int code) const override {
        switch (code) {
        case 27:
            return "toadstools";
        case 28:
            return "stump";
        case 32:
            return "stone";
        case 34:
            return "boulder";
        case 35:
            return "bush";
        case 41:
            return "bramble";
        case 42:
            return "fern";
        case 43:
            return "toadstool";
        case 44:
            return "beehive";
        case 45:
            return "birdhouse";
        case 46:
            return "woodpile";
        case 47:
            return "flowers";
        case 48:
            return "berries";
        case 56:
            return "palisade";
        case 57:
            return "signpost";
        case 58:
            return "lantern";
        case 59:
            return "anthill";
        case 60:
            return "lichenrock";
        case 61:
            return "hollowlog";
        case 62:
            return "sapling";
        case 69:
            return "owlhole";
        default:
            return Theme::wallname(code);
        }
    }

    void wall(QPainter& p, int code) const override {
        // These dice serve only the details drawn directly in the cases below. Bushes and boulders
        // take a separate fixed seed as an argument, by habit the same number as the code.
        Dice dice(uint64_t(code) * 71);
        switch (code) {
        case 32: { // a dressed stone block with moss on top
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), kStone, 3, 3);
            p.setPen(QPen(darker(kStone, 0.35), 1));
            // One level joint at mid height, with the upright joints at x 14 above it and x 27
            // below. The stagger makes the block look like four stones laid in bond.
            p.drawLine(QPointF(3, 20), QPointF(37, 20));
            p.drawLine(QPointF(14, 3), QPointF(14, 20));
            p.drawLine(QPointF(27, 20), QPointF(27, 37));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(88, 140, 56));
            // Centred at y 2 and about 4 high each way, so the moss hangs over the top edge,
            // unlike the slab of the toadstools, where it lies at the foot.
            p.drawPath(blob(QPointF(20, 2), 17, 4, 8, 1.5, dice));
            break;
        }
        case 28: // a stump seen from above
            grassmound(p);
            logend(p, QPointF(20, 20), 17);
            break;
        case 34:
            boulder(p, QPointF(20, 21), 17, 16, kStone, 34, true);
            break;
        case 35:
            bush(p, QPointF(20, 21), 18, 17, kLeaf, 35);
            break;
        case 41: { // bramble: a dark bush with thorns
            bush(p, QPointF(20, 21), 17, 16, QColor(60, 90, 40), 41);
            p.setPen(QPen(QColor(120, 60, 50), 1.6, Qt::SolidLine, Qt::RoundCap));
            for (int k = 0; k < 10; ++k) {
                // Ten thorns at steps of 36 degrees. Each starts inside the bush and runs 4 units
                // outwards: the first goes from (35, 21) to (39, 21), while the bush ends near x
                // 37, so only the tip stands clear.
                double a = k * M_PI / 5;
                QPointF o(20 + std::cos(a) * 15, 21 + std::sin(a) * 14);
                p.drawLine(o, o + QPointF(std::cos(a) * 4, std::sin(a) * 4));
            }
            break;
        }
        case 56: // palisade: sharpened stakes
            for (int k = 0; k < 4; ++k) {
                // Four stakes 9 wide at a step of 9.7 leave gaps of 0.7 and end at x 39.1, so the
                // row just fills the cell.
                QRectF r(1 + k * 9.7, 6, 9, 34);
                log(p, r, dice, true);
                QPainterPath tip;
                // The point begins 1 unit below the top of the stake and is painted after it,
                // which hides the stake's rounded corners.
                tip.moveTo(r.left(), r.top() + 1);
                tip.lineTo(r.center().x(), 0.5);
                tip.lineTo(r.right(), r.top() + 1);
                tip.closeSubpath();
                filloutlined(p, tip, QColor(214, 176, 120), kInk, 1);
            }
            // The cross rail is painted last so that it lies over the stakes, and it spans the
            // full 40 units without an outline so that it runs on into the next palisade cell.
            p.fillRect(QRectF(0, 27, 40, 4), darker(kBark, 0.3));
            break;
        case 27: // toadstools on a mossy stone: solid, not a bite
            mossyslab(p, dice);
            mushroom(p, QPointF(12, 36), 12, QColor(200, 40, 30));
            // The larger toadstool comes second because the two caps overlap between about x 16
            // and 20, and it should stand in front.
            mushroom(p, QPointF(27, 37), 16, QColor(210, 50, 34));
            break;
        case 42: { // fern
            grassmound(p);
            // Seven fronds fan out from one root at (20, 36), turned from -66 to 66 degrees in
            // steps of 22. The middle one is 30 long and the outermost 21. The colour mix divides
            // by 3.0 because whole number division would give 0 for all but the two outer fronds.
            for (int k = -3; k <= 3; ++k)
                filloutlined(p, leaf(QPointF(20, 36), k * 22, 30 - std::abs(k) * 3, 5.5),
                             mix(kLeaf, QColor(120, 190, 80), std::abs(k) / 3.0), kInk, 1);
            break;
        }
        case 43: // one big toadstool on a mossy stone
            mossyslab(p, dice);
            mushroom(p, QPointF(20, 38), 24, QColor(214, 40, 30));
            break;
        case 44: { // beehive
            grassmound(p);
            for (int k = 0; k < 5; ++k) {
                // The rings are 18, 22, 26, 22 and 18 wide, which gives the hive its belly. They
                // are 7 high but only 6.2 apart, so each covers the lower edge of the one above
                // and no gap shows.
                double w = 26 - std::abs(k - 2) * 4;
                bevelblock(p, QRectF(20 - w / 2, 6 + k * 6.2, w, 7), QColor(226, 172, 60), 3, 1.4);
            }
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(40, 24, 10));
            p.drawEllipse(QPointF(20, 31), 3.4, 2.6);
            break;
        }
        case 45: { // bird house on a post
            // Post, box, roof, in that order: the box hides the post's top end and the roof hides
            // the box's upper edge.
            log(p, QRectF(17, 22, 6, 18), dice, true);
            bevelblock(p, QRectF(8, 10, 24, 16), QColor(170, 110, 60), 1.5, 1.6);
            QPainterPath roof;
            roof.moveTo(5, 12);
            roof.lineTo(20, 1);
            roof.lineTo(35, 12);
            roof.closeSubpath();
            filloutlined(p, roof, QColor(170, 50, 40), kInk, 1.2);
            p.setBrush(QColor(30, 20, 10));
            p.drawEllipse(QPointF(20, 17), 3.2, 3.2);
            break;
        }
        case 46: // woodpile: three logs, two, one
            // Row 0 has logs at x 8, 20 and 32, row 1 at 14 and 26, row 2 at 20. The shift of 6 is
            // half the log spacing, so each log rests between two below. Rows are 11 apart while a
            // log is 12 across, so they overlap slightly instead of floating.
            for (int row = 0; row < 3; ++row)
                for (int k = 0; k < 3 - row; ++k)
                    logend(p, QPointF(8 + row * 6 + k * 12, 32 - row * 11), 6);
            break;
        case 47: { // a flowering bush
            bush(p, QPointF(20, 22), 17, 15, QColor(60, 120, 50), 47);
            const QColor petals[] = {QColor(250, 240, 250), QColor(250, 200, 60),
                                     QColor(230, 120, 200)};
            for (int k = 0; k < 7; ++k) {
                QPointF c(dice.range(8, 32), dice.range(10, 32));
                p.setPen(QPen(kInk, 0.6));
                p.setBrush(petals[k % 3]);
                for (int f = 0; f < 5; ++f) {
                    // Five petals 72 degrees apart, 2 units from the middle. With a radius of 1.6
                    // neighbouring petals overlap, and the yellow centre, drawn after them, covers
                    // the spot where they meet.
                    double a = f * 2 * M_PI / 5;
                    p.drawEllipse(c + QPointF(std::cos(a) * 2, std::sin(a) * 2), 1.6, 1.6);
                }
                p.setBrush(QColor(250, 200, 40));
                p.drawEllipse(c, 1, 1);
            }
            break;
        }
        case 48: // berry bush
            bush(p, QPointF(20, 22), 17, 16, QColor(50, 110, 50), 48);
            for (int k = 0; k < 9; ++k)
                sphere(p, QPointF(dice.range(8, 32), dice.range(10, 33)), 2.4, QColor(60, 60, 200),
                       kInk);
            break;
        case 57: { // signpost
            grassmound(p);
            // The post goes up to y 8, the same height as the board's top edge, and the board is
            // painted over it, so the post seems to stand behind the sign.
            log(p, QRectF(17, 8, 6, 30), dice, true);
            QPainterPath sign;
            sign.moveTo(4, 8);
            sign.lineTo(30, 8);
            sign.lineTo(36, 13);
            sign.lineTo(30, 18);
            sign.lineTo(4, 18);
            sign.closeSubpath();
            filloutlined(p, sign, QColor(200, 150, 90), kInk, 1.2);
            p.setPen(QPen(QColor(90, 60, 30), 1.2));
            p.drawLine(QPointF(8, 13), QPointF(26, 13));
            break;
        }
        case 58: { // lantern on a post
            log(p, QRectF(17, 18, 6, 22), dice, true);
            bevelblock(p, QRectF(10, 5, 20, 15), QColor(60, 60, 60), 2, 1.4);
            // The glow is centred in the pane. Its radius of 8 is a little less than the distance
            // to the pane's corners, and Qt extends the last colour beyond it, so the corners are
            // plain orange.
            QRadialGradient g(QPointF(20, 12.5), 8);
            g.setColorAt(0, QColor(255, 250, 200));
            g.setColorAt(1, QColor(250, 170, 40));
            p.setPen(QPen(kInk, 1));
            p.setBrush(g);
            p.drawRect(QRectF(13, 8, 14, 9.5));
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(15, 1, 10, 4));
            break;
        }
        case 59: { // ant hill
            QPainterPath hill;
            hill.moveTo(1, 39);
            // With control points at y 6 the curve tops out at 14.25, not at 6. The dark opening
            // at y 15 is placed for that summit and must move with it.
            hill.cubicTo(8, 6, 32, 6, 39, 39);
            hill.closeSubpath();
            filloutlined(p, hill, QColor(150, 110, 60), kInk, 1.2);
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 40; ++k) {
                p.setBrush(dice.below(2) ? QColor(120, 84, 44) : QColor(190, 150, 90));
                p.drawEllipse(QPointF(dice.range(8, 32), dice.range(18, 37)), 1, 1);
            }
            p.setBrush(QColor(30, 20, 10));
            p.drawEllipse(QPointF(20, 15), 3, 2);
            break;
        }
        case 60:
            // The moss is switched off because the lichen spots drawn next take its place.
            boulder(p, QPointF(20, 21), 18, 16, QColor(120, 124, 130), 60, false);
            p.setPen(Qt::NoPen);
            for (int k = 0; k < 6; ++k) {
                p.setBrush(QColor(200, 210, 120));
                p.drawEllipse(QPointF(dice.range(10, 30), dice.range(10, 30)), 2.5, 2);
            }
            break;
        case 61: // a hollow log end
            log(p, QRectF(0, 6, 40, 30), dice);
            p.setPen(QPen(kInk, 1.3));
            p.setBrush(QColor(214, 176, 120));
            // The centre at y 21 is the middle of the log, which reaches from 6 to 36. The dark
            // disc of radius 8 inside the pale one of 13 leaves a ring of wood 5 wide.
            p.drawEllipse(QPointF(20, 21), 13, 13);
            p.setBrush(QColor(36, 24, 14));
            p.drawEllipse(QPointF(20, 21), 8, 8);
            break;
        case 62: { // a small pine
            grassmound(p);
            log(p, QRectF(18, 30, 4, 8), dice, true);
            for (int k = 0; k < 3; ++k) {
                QPainterPath tier;
                // The tiers have their tips at y 0, 8 and 16 and their feet at 14, 22 and 30, with
                // half widths 8, 12 and 16. Each lower tier is painted later and covers the foot
                // of the one above; the last ends just where the trunk begins.
                double y = 8 + k * 8, w = 8 + k * 4;
                tier.moveTo(20, y - 8);
                tier.lineTo(20 + w, y + 6);
                tier.lineTo(20 - w, y + 6);
                tier.closeSubpath();
                filloutlined(p, tier, mix(QColor(40, 110, 60), QColor(30, 80, 44), k / 2.0), kInk,
                             1.1);
            }
            break;
        }
        case 69: // a tree trunk with an owl in its hole
            log(p, QRectF(4, 0, 32, 40), dice, true);
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(30, 20, 10));
            p.drawEllipse(QPointF(20, 20), 10, 12);
            p.setBrush(QColor(150, 110, 70));
            p.drawEllipse(QPointF(20, 23), 7, 8);
            // Eyes come after the body, and each pupil after its iris, because they all overlap.
            // The same x list places both parts, so an eye moves as one.
            for (double x : {17.0, 23.0}) {
                p.setBrush(QColor(250, 210, 60));
                p.drawEllipse(QPointF(x, 20), 2.6, 2.6);
                p.setBrush(kInk);
                p.drawEllipse(QPointF(x, 20), 1, 1);
            }
            break;
        default:
            // Fallback for a code without a picture here: it still shows up as a solid block
            // instead of an empty cell.
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), kStone, 3, 3);
            break;
        }
    }

    void enterable(QPainter& p) const override {
        // A tuft of tall grass: walked through and trampled.
        Dice dice(14);
        for (int k = 0; k < 11; ++k) {
            // Eleven blades from x 6 to 34, all rooted at y 38. Only the lean and the height are
            // random, so the tuft stays evenly filled. No ground is painted, so what lies behind
            // can show between the blades.
            double x = 6 + k * 2.8;
            filloutlined(p, leaf(QPointF(x, 38), dice.range(-25, 25), dice.range(16, 28), 3),
                         k % 2 ? QColor(130, 190, 80) : QColor(100, 160, 60), QColor(30, 50, 20),
                         0.8);
        }
    }

    QImage chipwide() const override {
        // Only one picture is asked for, so the painter callback ignores its index argument. The
        // other single pictures made through strip() do the same.
        return strip(1, 80, 40, [&](QPainter& p, int) {
            Dice dice(29);
            log(p, QRectF(6, 6, 70, 28), dice);
            logend(p, QPointF(9, 20), 13);
            // A branch stub.
            p.setPen(QPen(kInk, 1));
            p.setBrush(kBark);
            p.drawRoundedRect(QRectF(50, 1, 6, 8), 2, 2);
            filloutlined(p, leaf(QPointF(56, 4), 60, 9, 4), kLeaf, kInk, 0.8);
        });
    }

    QImage chiptall() const override {
        return strip(1, 40, 80, [&](QPainter& p, int) {
            Dice dice(31);
            // The trunk takes the picture's full height of 80, and the knot hole and moss are then
            // laid on top of it.
            log(p, QRectF(7, 0, 26, 80), dice, true);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(30, 20, 10));
            p.drawEllipse(QPointF(20, 30), 4, 5);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(96, 150, 60));
            p.drawPath(blob(QPointF(12, 60), 6, 10, 5, 1.5, dice));
        });
    }

    QImage large30() const override {
        // A great fallen trunk with a broken branch.
        return strip(1, 280, 80, [&](QPainter& p, int) {
            Dice dice(30);
            log(p, QRectF(20, 10, 258, 66), dice);
            // The cut face has to be drawn after the trunk, whose rounded left end it covers. Its
            // radius of 32 is fitted to the trunk's height of 66.
            logend(p, QPointF(34, 43), 32);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(96, 150, 60));
            for (int k = 0; k < 6; ++k)
                p.drawPath(blob(QPointF(90 + k * 34, 13), 14, 5, 6, 1.5, dice));
            // These stand at y 78, just below the trunk's lower edge at 76, and are painted after
            // it, so they appear in front of the log instead of on it.
            for (int k = 0; k < 3; ++k)
                mushroom(p, QPointF(180 + k * 16, 78), 10, QColor(220, 150, 50));
        });
    }

    QImage large36() const override {
        // A split-rail fence.
        return strip(1, 280, 40, [&](QPainter& p, int) {
            Dice dice(36);
            // Rails first, posts after, so that the posts cross in front. The seven posts are 40
            // apart, one for each cell of the 280 wide picture.
            for (double y : {9.0, 24.0})
                log(p, QRectF(0, y, 280, 7), dice);
            for (int k = 0; k < 7; ++k)
                log(p, QRectF(16 + k * 40, 2, 8, 38), dice, true);
        });
    }

    QImage large37() const override {
        // A fallen log with a mushroom shelf growing up at its left end.
        QImage whole = strip(1, 280, 80, [&](QPainter& p, int) {
            Dice dice(37);
            log(p, QRectF(2, 44, 276, 34), dice);
            logend(p, QPointF(262, 61), 17);
            // The feet lie at y 48 although the log's top edge is at 44, so the stems overlap the
            // bark and seem rooted in it. The taller cap still clears the picture's top, reaching
            // about y 13.
            mushroom(p, QPointF(64, 48), 28, QColor(220, 80, 36));
            mushroom(p, QPointF(96, 48), 20, QColor(230, 110, 40));
        });
        // The small picture is drawn anew with fewer and thicker parts, because the wide one would
        // lose its shape at cell size. It has its own dice, so editing one does not disturb the
        // other.
        return withicon37(whole, [&](QPainter& p) {
            Dice dice(370);
            log(p, QRectF(1, 26, 38, 13), dice);
            mushroom(p, QPointF(20, 28), 17, QColor(220, 80, 36));
        });
    }

    QImage large40() const override {
        // A log cabin: roof, wall, door and a lit window.
        return strip(1, 240, 120, [&](QPainter& p, int) {
            Dice dice(40);
            // Six logs of 12 fill y 48 to 120 without a gap. The top half of the first is then
            // hidden by the roof, which comes down to y 54.
            for (int k = 0; k < 6; ++k)
                log(p, QRectF(10, 48 + k * 12, 220, 12), dice);
            for (double x : {6.0, 222.0})
                log(p, QRectF(x, 44, 12, 76), dice, true);
            // A low roof of shingles over the whole front.
            QPainterPath roof;
            roof.moveTo(0, 54);
            roof.lineTo(14, 4);
            roof.lineTo(226, 4);
            roof.lineTo(240, 54);
            roof.closeSubpath();
            filloutlined(p, roof, QColor(120, 60, 40), kInk, 2);
            p.setPen(QPen(QColor(80, 36, 24), 1.5));
            // The roof's sides move out by 14 units over a drop of 50, that is 2.8 for every 10.
            // The course lines use that slope to end exactly on the edges: the first, at y 14,
            // runs from x 11.2 to 228.8. Changing the roof's corners means changing this 2.8 too.
            for (int k = 1; k < 5; ++k)
                p.drawLine(QPointF(14 - 2.8 * k, 4 + 10 * k), QPointF(226 + 2.8 * k, 4 + 10 * k));
            // Five rows, each 10 high, fill the roof from y 4 to 54. Odd rows start 10 units
            // further right, half of the 20 wide shingle, so that the joints do not line up.
            for (int row = 0; row < 5; ++row)
                for (double x = 16 + (row % 2) * 10; x < 226; x += 20)
                    p.drawLine(QPointF(x, 4 + row * 10), QPointF(x, 14 + row * 10));
            bevelblock(p, QRectF(96, 70, 40, 50), QColor(140, 90, 50), 2, 2);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(230, 200, 80));
            p.drawEllipse(QPointF(128, 96), 2.5, 2.5);
            QRectF window(160, 66, 40, 32);
            QRadialGradient g(window.center(), 26);
            g.setColorAt(0, QColor(255, 240, 170));
            g.setColorAt(1, QColor(240, 160, 50));
            p.setPen(QPen(kInk, 2));
            p.setBrush(g);
            p.drawRect(window);
            // The two glazing bars cross at (180, 82), the middle of the window, and must follow
            // it if it is moved.
            p.drawLine(QPointF(180, 66), QPointF(180, 98));
            p.drawLine(QPointF(160, 82), QPointF(200, 82));
            // Chimney.
            bevelblock(p, QRectF(176, 0, 18, 22), kStone, 1.5, 1.6);
        });
    }

    TileItem overhang() const override {
        // A tree whose crown spreads over the cells above and beside it; drawn over the player.
        TileItem t;
        t.name = "tree";
        t.picture = strip(1, 80, 80, [&](QPainter& p, int) {
            Dice dice(33);
            log(p, QRectF(33, 44, 14, 36), dice, true);
            const QColor shades[] = {QColor(40, 96, 40), QColor(56, 120, 46), QColor(76, 146, 56)};
            const QPointF lumps[] = {QPointF(24, 34), QPointF(56, 34), QPointF(40, 24),
                                     QPointF(28, 18), QPointF(52, 18), QPointF(40, 40)};
            // All lumps of one layer are painted before the next layer starts. With the loops
            // swapped, the dark base of one lump would cover the highlights of its neighbour. Each
            // layer is smaller, lighter and moved up and left, and only the lowest is outlined, so
            // the crown reads as one mass.
            for (int layer = 0; layer < 3; ++layer)
                for (const QPointF& c : lumps) {
                    QPointF at = c + QPointF(-layer * 1.5, -layer * 2.5);
                    double r = 16 - layer * 4;
                    p.setPen(layer == 0 ? QPen(kInk, 1.4) : Qt::NoPen);
                    p.setBrush(shades[layer]);
                    p.drawPath(blob(at, r, r * 0.85, 6, 2, dice));
                }
            for (int k = 0; k < 5; ++k)
                sphere(p, QPointF(dice.range(16, 64), dice.range(10, 40)), 2.4, QColor(220, 40, 30),
                       kInk);
        });
        t.patternwidth = 80;
        t.patternheight = 80;
        // The offset (20, 40) is the corner of the cell that holds the trunk: x 20 to 60 has its
        // middle at 40, as the trunk does, and y 40 to 80 is the lower half. Move the trunk and
        // these two numbers together.
        t.skipwidth = 20;
        t.skipheight = 40;
        return t;
    }

    void animated(QPainter& p, int frame) const override {
        // A waterwheel: eight paddles turn one paddle spacing every ten frames; water pours on it.
        Dice dice(68);
        QPointF c(60, 62);
        bevelblock(p, QRectF(2, 92, 116, 26), kStone, 3, 2.5);
        p.fillRect(QRectF(8, 96, 104, 10), QColor(50, 110, 170));
        // 4.5 degrees a frame. After ten frames the wheel has turned 45 degrees, and as its eight
        // arms are alike, frame 10 shows the same wheel as frame 0.
        double turn = frame * 45.0 / 10;
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(Qt::NoBrush);
        // Each arm is drawn pointing straight up and turned about the hub, so only one arm needs
        // coordinates. The spoke is 44 long and the paddle takes the next 10, which puts the tip
        // 54 from the centre. The hub is painted later and hides the spokes' inner ends.
        for (int k = 0; k < 8; ++k)
            rotated(p, c, turn + k * 45, [&] {
                p.setPen(QPen(kInk, 1));
                p.setBrush(kBark);
                p.drawRect(QRectF(c.x() - 2.5, c.y() - 44, 5, 44));
                bevelblock(p, QRectF(c.x() - 8, c.y() - 54, 16, 10), QColor(150, 104, 60), 1, 1.2);
            });
        p.setPen(QPen(kInk, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 40, 40);
        p.setPen(QPen(QColor(150, 104, 60), 3));
        p.drawEllipse(c, 40, 40);
        sphere(p, c, 9, QColor(130, 130, 130), kInk);
        // The chute and its falling water.
        bevelblock(p, QRectF(0, 0, 52, 10), kBark, 1, 1.5);
        for (int k = 0; k < 4; ++k) {
            // The streaks fall 4 units a frame and start again after 40, so they repeat every ten
            // frames, in step with the wheel. On frame 3 the last streak stands at 12 + 30 = 42,
            // which wraps to 2, back under the chute.
            double y = std::fmod(frame * 4.0 + k * 10.0, 40.0);
            p.setPen(QPen(QColor(160, 210, 255), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(44 + (k % 2) * 4, 10 + y), QPointF(44 + (k % 2) * 4, 16 + y));
        }
        p.setPen(QPen(QColor(200, 235, 255), 1.5));
        for (int k = 0; k < 5; ++k) {
            // Ripples drift right by 3 units a frame and wrap at 104, the width of the water; the
            // added 8 is the water's left edge.
            double x = std::fmod(frame * 3.0 + k * 22.0, 104.0) + 8;
            p.drawLine(QPointF(x, 100), QPointF(x + 5, 100));
        }
    }

    void creature(QPainter& p) const override {
        // A stag beetle, mandibles forward.
        p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
        // The legs are painted before the shell, which hides their inner ends. The factor k - 1
        // makes the front pair reach forward by 5, the middle pair lie level and the rear pair
        // trail back by 5.
        for (int k = 0; k < 3; ++k) {
            double y = 18 + k * 6;
            p.drawLine(QPointF(13, y), QPointF(6, y + (k - 1) * 5));
            p.drawLine(QPointF(27, y), QPointF(34, y + (k - 1) * 5));
        }
        QPainterPath mandibles;
        mandibles.moveTo(16, 11);
        mandibles.cubicTo(10, 6, 12, 1, 16, 2);
        // A second moveTo starts the other mandible without joining it to the first. Both are open
        // curves, so the brush has to be off or Qt would fill them as closed shapes.
        mandibles.moveTo(24, 11);
        mandibles.cubicTo(30, 6, 28, 1, 24, 2);
        p.setPen(QPen(QColor(120, 60, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mandibles);
        QPainterPath shell;
        shell.addEllipse(QRectF(11, 15, 18, 23));
        // The gradient runs from x 11 to 29, exactly the shell's width, so the full range of
        // colours shows. Keep both in step when resizing.
        QLinearGradient g(11, 0, 29, 0);
        g.setColorAt(0, QColor(140, 60, 170));
        g.setColorAt(0.45, QColor(60, 150, 90));
        g.setColorAt(1, QColor(20, 60, 40));
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(g);
        p.drawPath(shell);
        p.drawLine(QPointF(20, 16), QPointF(20, 37));
        p.setBrush(QColor(40, 44, 40));
        p.drawEllipse(QRectF(13.5, 8, 13, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 230, 120));
        p.drawEllipse(QPointF(16.5, 10.5), 1.6, 1.6);
        p.drawEllipse(QPointF(23.5, 10.5), 1.6, 1.6);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QPointF(15.5, 22), 1.6, 4);
    }

    void creature2(QPainter& p) const override {
        // A will-o'-the-wisp: a flickering green flame with a face.
        QPainterPath flame;
        flame.moveTo(20, 2);
        flame.cubicTo(25, 10, 36, 14, 34, 26);
        flame.cubicTo(33, 34, 26, 38, 20, 38);
        flame.cubicTo(14, 38, 7, 34, 6, 26);
        flame.cubicTo(4, 14, 15, 12, 13, 4);
        // The last curve ends on the starting point, so the outline is closed without
        // closeSubpath. Moving the first point means moving this one as well.
        flame.cubicTo(17, 8, 18, 6, 20, 2);
        QRadialGradient g(QPointF(20, 26), 18);
        g.setColorAt(0, QColor(240, 255, 220));
        g.setColorAt(0.5, QColor(150, 240, 120));
        g.setColorAt(1, QColor(40, 160, 90));
        p.setPen(QPen(QColor(14, 50, 30), 1.4));
        p.setBrush(g);
        p.drawPath(flame);
        for (double x : {15.5, 24.5}) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 50, 30));
            p.drawEllipse(QPointF(x, 25), 2.4, 3.2);
        }
        p.setPen(QPen(QColor(20, 50, 30), 1.4, Qt::SolidLine, Qt::RoundCap));
        // Sixteenths of a degree again: the lower arc from 200 to 340 degrees, which gives the
        // face a smile.
        p.drawArc(QRectF(16, 27, 8, 6), 200 * 16, 140 * 16);
    }

    void exit(QPainter& p) const override {
        // A hollow log standing on end: a carved board above, the hollow, a mossy stump below.
        Dice dice(63);
        log(p, QRectF(0, 3, 40, 14), dice);
        bevelblock(p, QRectF(4, 13, 32, 24), QColor(200, 150, 90), 2, 1.6);
        exitsign(p, QRectF(8, 16, 24, 18));
        // The posts cover x 0.5 to 8.5 and 31.5 to 39.5, and the hollow fills exactly the space
        // between them.
        for (double x : {0.5, 31.5})
            log(p, QRectF(x, 16, 8, 74), dice, true);
        // The hollow: dark at the back, lit green where the way out is.
        QPainterPath hollow;
        // The opening runs down to y 90, below the stump's top at 86. The stump is painted later
        // and covers the overlap, so no seam shows.
        hollow.moveTo(8.5, 90);
        hollow.lineTo(8.5, 46);
        hollow.cubicTo(8.5, 36, 31.5, 36, 31.5, 46);
        hollow.lineTo(31.5, 90);
        hollow.closeSubpath();
        QLinearGradient g(0, 28, 0, 90);
        g.setColorAt(0, QColor(20, 14, 8));
        g.setColorAt(1, QColor(40, 90, 40));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(g);
        p.drawPath(hollow);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 255, 140));
        for (int k = 0; k < 6; ++k)
            p.drawEllipse(QPointF(dice.range(12, 28), dice.range(40, 84)), 1.2, 1.2);
        // The side posts begin at y 16 and lie over both ends of the board. Painting board and
        // sign once more here brings them in front of the posts.
        bevelblock(p, QRectF(4, 13, 32, 24), QColor(200, 150, 90), 2, 1.6);
        exitsign(p, QRectF(8, 16, 24, 18));
        // The stump the player rests on.
        bevelblock(p, QRectF(1, 86, 38, 33), kBark, 4, 2.5);
        p.setPen(QPen(darker(kBark, 0.4), 1.2));
        for (double x : {9.0, 20.0, 31.0})
            p.drawLine(QPointF(x, 100), QPointF(x, 116));
        // The glow comes last so that it lies on top of the stump, near its upper edge where the
        // player rests.
        exitglow(p, QRectF(4, 87, 32, 11));
    }

    // State 0 is the rune stone and returns early. Other values draw the plunger: 2 is the
    // pressed, grey form, and anything else is shown as ready to press.
    void terminal(QPainter& p, int state) const override {
        if (state == 0) {
            // A standing stone with a glowing rune: the switch of the set's charges.
            boulder(p, QPointF(20, 21), 17, 17, kStone, 53, true);
            QPainterPath rune;
            rune.moveTo(20, 9);
            rune.lineTo(20, 33);
            rune.moveTo(20, 14);
            rune.lineTo(28, 20);
            rune.moveTo(20, 20);
            rune.lineTo(12, 26);
            p.setBrush(Qt::NoBrush);
            // The rune is stroked twice along one path: 5 wide in dark green, then 2.4 wide in
            // light green. That leaves a dark edge of 1.3 on both sides, which keeps the sign
            // legible on the stone.
            p.setPen(QPen(QColor(30, 70, 30), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(rune);
            p.setPen(QPen(QColor(150, 255, 150), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(rune);
            return;
        }
        // A stump with a plunger whose knob is a red toadstool, pressed from above.
        bool used = state == 2;
        // This is a height, so the larger number is the lower position: pressing moves the knob
        // down by 9 units. Rod, cap and spots are all placed from it.
        double handle = used ? 14 : 5;
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(214, 176, 120));
        // Top and height cancel out so that the rod's foot stays at y 20: it is 13 long when ready
        // and 4 when pressed.
        p.drawRect(QRectF(18, handle + 2, 4, 18 - handle));
        QPainterPath cap;
        cap.moveTo(6, handle + 5);
        cap.cubicTo(6, handle - 6, 34, handle - 6, 34, handle + 5);
        cap.closeSubpath();
        filloutlined(p, cap, used ? QColor(120, 110, 100) : QColor(214, 40, 30), kInk, 1.2);
        if (!used) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 250, 235));
            p.drawEllipse(QPointF(14, handle + 1), 2, 1.5);
            p.drawEllipse(QPointF(25, handle), 2.2, 1.6);
        }
        Dice dice(54);
        // The stump is painted after the rod and cap, so its body from y 17 down hides the rod's
        // foot, and the pressed cap seems to sink into it.
        log(p, QRectF(3, 17, 34, 21), dice, true);
        hazardstripes(p, QRectF(5, 29, 30, 6));
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 29, 30, 6));
        filloutlined(p, arrowpath(QPointF(20, 23), 8, 8, 0, 1),
                     used ? QColor(140, 140, 140) : QColor(255, 236, 120), kInk, 1);
    }

    void pushblock(QPainter& p) const override {
        // A crate of lashed planks with a warning band and a burst: explosive, pushed any way.
        bevelblock(p, QRectF(1.5, 1.5, 37, 37), QColor(176, 124, 62), 2.5, 2.5);
        p.setPen(QPen(darker(kBark, 0.3), 1));
        for (double x : {10.0, 19.5, 29.0})
            p.drawLine(QPointF(x, 4), QPointF(x, 36));
        hazardstripes(p, QRectF(4, 15, 32, 10));
        p.setPen(QPen(kInk, 1));
        // drawRect fills with the current brush, so it must be off here or the frame would paint
        // over the stripes. The other framed warning bands need the same.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 15, 32, 10));
        // Rope lashing at the corners.
        p.setPen(QPen(QColor(220, 200, 140), 2, Qt::SolidLine, Qt::RoundCap));
        for (double y : {7.0, 33.0}) {
            p.drawLine(QPointF(4, y - 2), QPointF(10, y + 2));
            p.drawLine(QPointF(30, y + 2), QPointF(36, y - 2));
        }
        burst(p, QPointF(20, 20), 6, QColor(240, 120, 20));
    }

    void fallblock(QPainter& p) const override {
        // A hornets' nest: a papery heavy lump that drops and bursts.
        QPainterPath nest;
        nest.moveTo(20, 1.5);
        nest.cubicTo(36, 3, 39, 20, 36, 30);
        nest.cubicTo(33, 39, 7, 39, 4, 30);
        nest.cubicTo(1, 20, 4, 3, 20, 1.5);
        QRadialGradient g(QPointF(14, 12), 30);
        g.setColorAt(0, QColor(214, 214, 206));
        g.setColorAt(1, QColor(110, 108, 104));
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(g);
        p.drawPath(nest);
        // The layer lines and the red band are drawn straight across the cell and cut to the nest
        // by the clip. It is lifted again before the burst, the opening and the hornets, which
        // must be drawn whole.
        p.save();
        p.setClipPath(nest);
        p.setPen(QPen(QColor(90, 88, 84), 1.2));
        for (double y = 8; y < 38; y += 5.5)
            p.drawLine(QPointF(0, y), QPointF(40, y + 1.5));
        p.fillRect(QRectF(0, 16, 40, 9), QColor(196, 34, 30));
        p.restore();
        burst(p, QPointF(20, 20.5), 5.5, QColor(255, 200, 40));
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(30, 20, 10));
        p.drawEllipse(QPointF(20, 31), 4, 3);
        // Hornets: yellow and black, the warning colours.
        for (QPointF h : {QPointF(10, 14), QPointF(28, 18)}) {
            p.setBrush(QColor(255, 214, 40));
            p.drawEllipse(h, 3.4, 2.2);
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(h + QPointF(-0.5, -2), h + QPointF(-0.5, 2));
            p.drawLine(h + QPointF(1.5, -2), h + QPointF(1.5, 2));
            p.setBrush(QColor(230, 240, 255, 200));
            p.setPen(QPen(kInk, 0.6));
            p.drawEllipse(h + QPointF(0, -3), 1.8, 1.2);
        }
    }

    void emitter(QPainter& p) const override {
        // A gnarled branch with a glowing thorn pointing down at the gate.
        Dice dice(64);
        log(p, QRectF(0, 3, 40, 22), dice);
        QPainterPath thorn;
        // The thorn's base at y 22 lies inside the branch, which ends at 25, so the two look grown
        // together. The glowing spot sits 4 units above the tip.
        thorn.moveTo(12, 22);
        thorn.lineTo(28, 22);
        thorn.lineTo(20, 38);
        thorn.closeSubpath();
        QLinearGradient g(12, 0, 28, 0);
        g.setColorAt(0, QColor(150, 110, 70));
        g.setColorAt(1, QColor(70, 46, 26));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(g);
        p.drawPath(thorn);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 230, 255));
        p.drawEllipse(QPointF(20, 34), 2.2, 2.2);
        hazardstripes(p, QRectF(5, 7, 30, 5));
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 7, 30, 5));
    }

    // Only the look is set here: four callbacks paint one part each, and fanframe() is given the
    // direction and the frame. None of the callbacks sees the frame number, so movement is not
    // decided in them.
    void fan(QPainter& p, int dx, int frame) const override {
        // A hollow trunk that blows: four leaves spin in each knot hole, leaves fly with the wind.
        FanLook look;
        look.housing = [](QPainter& q, const QRectF& r) {
            // The dice are made anew on each call, so the bark does not depend on how many times
            // the housing was drawn before.
            Dice dice(66);
            log(q, r, dice, true);
        };
        look.hub = [](QPainter& q, QPointF c) {
            q.setPen(QPen(kInk, 1.2));
            q.setBrush(QColor(30, 22, 12));
            q.drawEllipse(c, 12, 12);
        };
        look.blade = [](QPainter& q, QPointF c) {
            filloutlined(q, leaf(c, 0, 12, 5), QColor(110, 180, 70), kInk, 0.8);
        };
        look.gust = [](QPainter& q, QPointF a, QPointF b) {
            QPointF m = (a + b) / 2;
            // The leaf is turned to point from a towards b; equal x counts as leftwards.
            double angle = b.x() > a.x() ? 90 : -90;
            // Subtracting half the distance puts the leaf's root back at a's x, at the mean height
            // of both points. With a at (10, 20) and b at (16, 20) the middle is (13, 20) and the
            // root (10, 20).
            filloutlined(q, leaf(m - QPointF((b.x() - a.x()) / 2, 0), angle, 7, 3),
                         QColor(200, 230, 120), kInk, 0.6);
        };
        fanframe(p, look, dx, frame);
    }

    void ballmarks(QPainter& p, QPointF c, double r, double angle) const override {
        // A round stone with a crack and a patch of moss.
        rotated(p, c, angle, [&] {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(96, 150, 60));
            p.drawEllipse(c + QPointF(0, -r * 0.78), r * 0.5, r * 0.32);
            p.setPen(QPen(QColor(70, 66, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            QPainterPath crack;
            crack.moveTo(c + QPointF(-r * 0.1, r * 0.95));
            crack.lineTo(c + QPointF(-r * 0.2, r * 0.5));
            crack.lineTo(c + QPointF(r * 0.1, r * 0.25));
            crack.lineTo(c + QPointF(0, 0));
            p.drawPath(crack);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(104, 100, 94));
            p.drawEllipse(c + QPointF(r * 0.5, r * 0.1), 2.2, 2.2);
            p.drawEllipse(c + QPointF(-r * 0.55, -r * 0.05), 1.6, 1.6);
        });
    }
};

} // namespace

// The one name visible outside, since the rest sits in an unnamed namespace. The caller owns the
// result and knows it only as a Theme.
std::unique_ptr<Theme> makeforest() {
    return std::make_unique<Forest>();
}
