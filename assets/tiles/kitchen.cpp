// "kitchen.dxg": a kitchen: tiled walls, cupboards and worktops, food to eat through, appliances.
#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "common.h"
#include "theme.h"

namespace {

// These four colours are shared by the helpers and the tile methods below, so changing one
// recolours many pictures at once: kOak, for instance, colours cupboards, drawers, the knife block
// and the border. kInk is also the last palette entry, so outlines and palette shift together.
const QColor kInk(24, 20, 22);
const QColor kOak(176, 120, 64);
const QColor kEnamel(226, 228, 232);
const QColor kChrome(176, 182, 192);

// Draws a bevelled oak slab, then a panel outline inset 5 units on each side. On a 39 by 39 slab
// at 0.5 the panel runs from 5.5 to 34.5. No knob is drawn, because its place depends on the
// caller; those that want one call knob() afterwards so that it lies on top.
void cupboard(QPainter& p, const QRectF& r) {
    bevelblock(p, r, kOak, 2, 2.5);
    QRectF panel = r.adjusted(5, 5, -5, -5);
    p.setPen(QPen(darker(kOak, 0.35), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(panel, 2, 2);
    // The pale line sits one unit below and to the right of the panel's lower edge, so it reads as
    // light on the lip of a recess. Drawn along the top instead, it would make the panel seem
    // raised.
    p.setPen(QPen(lighter(kOak, 0.3), 1));
    p.drawLine(panel.bottomLeft() + QPointF(1, 1), panel.bottomRight() + QPointF(1, 1));
}

// The size is fixed, so the knob stays the same on a tall cupboard as on a low one and callers
// choose only its centre.
void knob(QPainter& p, QPointF c) {
    sphere(p, c, 2.4, kChrome, kInk);
}

void worktop(QPainter& p, const QRectF& r) {
    // The gradient runs between the top and bottom of r itself, so a worktop of any height goes
    // through the full light to dark range.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(120, 124, 132));
    g.setColorAt(1, QColor(70, 72, 80));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(g);
    p.drawRect(r);
    // The highlight must follow the rectangle, whose fill would cover it. The 1.2 outline reaches
    // 0.6 inside r, while this line, 1 wide and centred 1.5 down, covers 1.0 to 2.0, so the two do
    // not touch.
    p.setPen(QPen(QColor(170, 174, 184), 1));
    p.drawLine(r.topLeft() + QPointF(1, 1.5), r.topRight() + QPointF(-1, 1.5));
}

// Sizes the jar from r: the glass starts 15% down and the lid takes the top 20%, so they overlap
// by 5% and leave no gap. With r 29 high at y 5, the glass begins at 9.35 and the lid ends at
// 10.8. The lid comes after the glass so as to hide its rounded top.
void jar(QPainter& p, const QRectF& r, const QColor& contents, const QColor& lid) {
    QLinearGradient glass(r.topLeft(), r.topRight());
    glass.setColorAt(0, lighter(contents, 0.25));
    glass.setColorAt(1, darker(contents, 0.3));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(glass);
    p.drawRoundedRect(r.adjusted(0, r.height() * 0.15, 0, 0), 4, 4);
    bevelblock(p, QRectF(r.left() + 1, r.top(), r.width() - 2, r.height() * 0.2), lid, 1.5, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRect(QRectF(r.left() + 3, r.top() + r.height() * 0.3, 2.2, r.height() * 0.5));
    p.setBrush(QColor(250, 246, 230));
    p.drawRect(QRectF(r.left() + 5, r.center().y(), r.width() - 10, r.height() * 0.22));
}

// Paints from back to front: handles, body, lid, knob. The body covers the middle of the single
// handle bar, leaving a stub on each side. The result is larger than r: handles stick out 4 units
// left and right, and the knob rises a little above the top, so callers must leave that room.
void pot(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(darker(colour, 0.3));
    p.drawRoundedRect(QRectF(r.left() - 4, r.top() + 6, r.width() + 8, 4), 2, 2);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, lighter(colour, 0.35));
    g.setColorAt(0.4, colour);
    g.setColorAt(1, darker(colour, 0.45));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0, 4, 0, 0), 4, 4);
    p.setBrush(lighter(colour, 0.2));
    // The lid ellipse is 8 high and so centred 4 units below the top of r, which is exactly where
    // the body begins. The body's upper edge is therefore hidden behind the lid's widest part.
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), 8));
    knob(p, QPointF(r.center().x(), r.top() + 1));
}

// Supplies the kitchen's pictures through the Theme overrides. The class has no fields and its
// methods are const, so no drawing depends on an earlier one. Single-cell pictures use coordinates
// from 0 to 40, and larger ones multiples of 40. Within a method the order of painting does the
// work: later shapes hide the ends of earlier ones. Scattered details take their Dice from
// constants or from the tile's own code, not from outside state.
class Kitchen : public Theme {
  public:
    // The bare name, without an extension.
    QString file() const override { return "kitchen"; }

    Palette palette() const override {
        // The entries are matched to the members of Palette by position alone. They are all
        // colours, so two swapped entries would still compile and would show only as wrong
        // colours.
        return {QColor(210, 212, 218), QColor(176, 182, 192),
                QColor(186, 146, 100), QColor(230, 60, 50),
                QColor(230, 130, 40),  QColor(124, 128, 138),
                QColor(186, 136, 76),  kInk};
    }

    QImage background() const override {
        // Wall tiles, teal with dark grout, a border of patterned tiles every few rows.
        QImage image = canvas(640, 480);
        // The painter starts out unattached and beginpaint() opens it on the image, so nothing may
        // be drawn before that call.
        QPainter p;
        beginpaint(p, image);
        // Grout goes down first over the whole image. Each tile then leaves 1.5 units bare on its
        // sides, which gives joints 3 wide between neighbours.
        p.fillRect(image.rect(), QColor(30, 48, 54));
        // Steps of 32 divide the image exactly into 20 columns and 15 rows, so no tile is cut at
        // an edge. Another tile or canvas size should keep that property.
        for (int y = 0; y < 480; y += 32)
            for (int x = 0; x < 640; x += 32) {
                // Row numbers 2, 7 and 12 are patterned, at y 64, 224 and 384. The pattern repeats
                // every 5 rows, or 160 units, and 480 holds three such repeats, so copies stacked
                // vertically keep the same spacing.
                bool band = (y / 32) % 5 == 2;
                QRectF tile(x + 1.5, y + 1.5, 29, 29);
                p.setPen(Qt::NoPen);
                p.setBrush(band ? QColor(52, 70, 80) : QColor(44, 70, 76));
                p.drawRect(tile);
                p.setBrush(band ? QColor(60, 80, 92) : QColor(50, 80, 86));
                p.drawRect(QRectF(x + 3, y + 3, 26, 4));
                if (band) {
                    p.setBrush(QColor(80, 64, 60));
                    QPolygonF diamond;
                    // The diamond's points lie 8 units from the tile's centre at x + 16, y + 16,
                    // well inside the 29-unit tile.
                    diamond << QPointF(x + 16, y + 8) << QPointF(x + 24, y + 16)
                            << QPointF(x + 16, y + 24) << QPointF(x + 8, y + 16);
                    p.drawPolygon(diamond);
                }
            }
        // Ending the painter here releases the image before it is handed back. Left to the
        // destructor, that would happen only after the return value had been formed.
        p.end();
        return image;
    }

    // Code 3 gives the worktop run and code 4 the tall larder side; any other code falls through
    // to the corner block, so an unknown value still draws something.
    void border(QPainter& p, int code) const override {
        if (code == 3) {
            // Worktop and cupboard run from -2 to 42, past both sides of the 40-unit cell. Their
            // end outlines fall outside it, so neighbouring cells join into one unbroken run. The
            // worktop ends at y 12, where the cupboard starts.
            worktop(p, QRectF(-2, 2, 44, 10));
            cupboard(p, QRectF(-2, 12, 44, 27));
            knob(p, QPointF(20, 25));
        } else if (code == 4) {
            // A tall larder side, with shelves showing.
            bevelblock(p, QRectF(2, -2, 36, 44), kOak, 0, 2.5, false);
            // The long lines go the full way from 0 to 40 so that they meet those of the cells
            // above and below. Stopping short would show a break at each cell boundary.
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(QPointF(2.5, 0), QPointF(2.5, 40));
            p.drawLine(QPointF(37.5, 0), QPointF(37.5, 40));
            p.setPen(QPen(darker(kOak, 0.35), 1.2));
            p.drawLine(QPointF(8, 0), QPointF(8, 40));
            p.drawLine(QPointF(32, 0), QPointF(32, 40));
            p.fillRect(QRectF(14, 6, 12, 28), QColor(250, 244, 226));
            p.setPen(QPen(kInk, 1));
            // Without NoBrush the outline's drawRect would fill the rectangle with the current
            // brush and paint over the cream just laid down.
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(14, 6, 12, 28));
            p.fillRect(QRectF(17, 10, 6, 20), QColor(90, 150, 200));
        } else {
            // Corner blocks: a carved rosette.
            bevelblock(p, QRectF(1, 1, 38, 38), darker(kOak, 0.1), 3, 3);
            p.setPen(QPen(kInk, 1));
            p.setBrush(lighter(kOak, 0.25));
            // Eight petals of radius 4 stand on a circle of radius 8, 45 degrees apart; k = 1
            // lands near (25.7, 25.7). Neighbouring centres are about 6.1 apart, less than a
            // petal's width of 8, so the ring closes with no gaps.
            for (int k = 0; k < 8; ++k) {
                double a = k * M_PI / 4;
                p.drawEllipse(QPointF(20 + std::cos(a) * 8, 20 + std::sin(a) * 8), 4, 4);
            }
            // Comes last so that the red boss covers the petals' inner ends, which reach to 4
            // units from the centre.
            sphere(p, QPointF(20, 20), 5, QColor(200, 60, 50), kInk);
        }
    }

    // Kind 1 is bread, kind 2 chocolate, and any other kind cheese. Each lays its softground()
    // first and puts low-contrast marks over it, in shades close to the base colour.
    void circuit(QPainter& p, int kind) const override {
        // Seeding from the kind ties the scatter to the tile, not to how many tiles were drawn
        // before it. An added or removed roll shifts the ones after it, so the crumbs or holes
        // would move.
        Dice dice(uint64_t(kind) * 29);
        // Food to eat through, soft and quiet, so the panelled cupboards read as the solid things.
        if (kind == 1) {
            // Soft bread crumb, its crust only a warmer rim.
            const QColor crumb(180, 152, 112);
            softground(p, crumb);
            // The alpha of 120 lets the crumb show through the rim, which keeps the crust faint
            // rather than a hard frame.
            p.setPen(QPen(QColor(168, 122, 74, 120), 2.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(2.5, 2.5, 35, 35), 9, 9);
            p.setPen(Qt::NoPen);
            p.setBrush(darker(crumb, 0.12));
            for (int k = 0; k < 12; ++k)
                p.drawEllipse(QPointF(dice.range(9, 31), dice.range(9, 31)), dice.range(0.8, 1.6),
                              dice.range(0.6, 1.2));
        } else if (kind == 2) {
            // A soft slab of chocolate, its squares only scored.
            const QColor chocolate(112, 66, 40);
            softground(p, chocolate);
            p.setPen(QPen(darker(chocolate, 0.25), 1.2));
            p.drawLine(QPointF(20, 6), QPointF(20, 34));
            p.drawLine(QPointF(6, 20), QPointF(34, 20));
            // Each pale line lies beside a dark one to make a groove. The dark line, 1.2 wide at
            // 20, ends at 20.6; the pale one, 1 wide at 21.2, begins at 20.7. Moved closer, it
            // would paint over the dark score.
            p.setPen(QPen(lighter(chocolate, 0.15), 1));
            p.drawLine(QPointF(21.2, 6), QPointF(21.2, 34));
            p.drawLine(QPointF(6, 21.2), QPointF(34, 21.2));
        } else {
            // Cheese full of holes.
            const QColor cheese(220, 178, 72);
            softground(p, cheese);
            for (int k = 0; k < 6; ++k) {
                // Centres stay between 9 and 31 and the largest radius is 4.2, so a hole reaches
                // no further than 4.8 to 35.2 and is not cut off by the cell's edge.
                QPointF c(dice.range(9, 31), dice.range(9, 31));
                double r = dice.range(2.2, 4.2);
                p.setPen(Qt::NoPen);
                p.setBrush(darker(cheese, 0.15));
                p.drawEllipse(c, r, r * 0.85);
            }
        }
    }

    // The codes named here are the same ones that have their own case in wall(). Adding or
    // renumbering a tile means changing both switches, or a name will go with the wrong picture.
    // Other codes take the base class's name.
    QString wallname(int code) const override {
        switch (code) {
        case 27:
            return "drawers";
        case 28:
            return "toaster";
        case 32:
            return "cupboard";
        case 34:
            return "stockpot";
        case 35:
            return "jamjar";
        case 41:
            return "spicerack";
        case 42:
            return "teapot";
        case 43:
            return "kettle";
        case 44:
            return "fryingpan";
        case 45:
            return "knifeblock";
        case 46:
            return "utensils";
        case 47:
            return "cups";
        case 48:
            return "plates";
        case 56:
            return "tiles";
        case 57:
            return "mixingbowl";
        case 58:
            return "saltpepper";
        case 59:
            return "herbs";
        case 60:
            return "clock";
        case 61:
            return "scales";
        case 62:
            return "milk";
        case 69:
            return "ovenmitt";
        default:
            return Theme::wallname(code);
        }
    }

    // Paints one wall cell by code. Most objects call shelf() first and stand on its board at y
    // 34; the others bring a backing of their own, such as tiles, drawer fronts or a cupboard.
    void wall(QPainter& p, int code) const override {
        Dice dice(uint64_t(code) * 19);
        // Draws a frame with a dark recess from 3 to 37 and a board along its foot whose top is at
        // y 34. Objects on it are sized to end there: the toaster is 12 + 22, the pot 9 + 25, the
        // jar 5 + 29. It must be called first, as it covers the whole cell, and it leaves the
        // painter with no brush.
        auto shelf = [&] {
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(150, 104, 60), 1, 2);
            p.fillRect(QRectF(3, 3, 34, 34), QColor(96, 66, 40));
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(3, 3, 34, 34));
            p.fillRect(QRectF(3, 34, 34, 3), QColor(150, 104, 60));
        };
        switch (code) {
        case 32:
            cupboard(p, QRectF(0.5, 0.5, 39, 39));
            knob(p, QPointF(31, 20));
            break;
        case 27:
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), kOak, 2, 2.5);
            // Drawers are 10 high at a pitch of 11.5, so their tops fall at 3.5, 15 and 26.5 with
            // 1.5 between them, and the last ends at 36.5 inside the slab.
            for (int k = 0; k < 3; ++k) {
                QRectF d(4, 3.5 + k * 11.5, 32, 10);
                p.setPen(QPen(darker(kOak, 0.35), 1.1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(d);
                p.setPen(QPen(kInk, 1));
                p.setBrush(kChrome);
                // The handle is placed from the drawer's own centre, so it follows if the drawer's
                // height or pitch changes.
                p.drawRoundedRect(QRectF(15, d.center().y() - 1.3, 10, 2.6), 1, 1);
            }
            break;
        case 28: { // toaster with two slices up
            shelf();
            // The slices reach down to y 17 and are painted before the toaster, whose body starts
            // at 12. It hides their lower 5 units, so they seem to stand in the slots.
            for (int k = 0; k < 2; ++k) {
                p.setPen(QPen(kInk, 1));
                p.setBrush(QColor(220, 170, 90));
                p.drawRoundedRect(QRectF(10 + k * 11, 5, 9, 12), 3, 3);
            }
            bevelblock(p, QRectF(5, 12, 30, 22), kChrome, 6, 2.2);
            p.fillRect(QRectF(9, 14, 22, 2), kInk);
            p.fillRect(QRectF(31, 22, 4, 3), kInk);
            break;
        }
        case 34:
            shelf();
            // pot() adds handles 4 units beyond each side, so a body from 7 to 33 gives handles
            // from 3 to 37, just filling the recess. A wider pot would run over the frame.
            pot(p, QRectF(7, 9, 26, 25), QColor(200, 60, 50));
            break;
        case 35:
            shelf();
            jar(p, QRectF(10, 5, 20, 29), QColor(190, 30, 60), QColor(240, 240, 240));
            break;
        case 41: { // spice rack
            // The rack has two boards of its own, so it draws a plain frame in place of shelf().
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(150, 104, 60), 1, 2);
            for (int row = 0; row < 2; ++row) {
                // The boards lie at y 17 and 35. The jars below start at 3 and 21 and are 14 high,
                // so each row stands exactly on its board.
                p.fillRect(QRectF(2, 17 + row * 18, 36, 3), darker(kOak, 0.3));
                for (int k = 0; k < 3; ++k) {
                    const QColor spice[] = {QColor(200, 60, 30), QColor(230, 180, 40),
                                            QColor(90, 140, 60)};
                    // Adding the row to the index shifts the colours by one: red, yellow, green
                    // above and yellow, green, red below. No jar then stands under one of its own
                    // colour.
                    jar(p, QRectF(4 + k * 11.5, 3 + row * 18, 9, 14), spice[(k + row) % 3], kInk);
                }
            }
            break;
        }
        case 56: // wall tiles
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(220, 224, 228), 1, 1.5);
            // Small tiles of 17.5 at a pitch of 18.5 leave joints 1 wide. The dot's 10.75 is the
            // first tile's centre, 2 + 8.75, and must change along with the tile's size or offset.
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) {
                    bevelblock(p, QRectF(2 + x * 18.5, 2 + y * 18.5, 17.5, 17.5),
                               QColor(236, 238, 242), 1.5, 1.4, false);
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(60, 110, 190));
                    p.drawEllipse(QPointF(10.75 + x * 18.5, 10.75 + y * 18.5), 3.5, 3.5);
                }
            break;
        case 42: { // teapot
            shelf();
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(Qt::NoBrush);
            // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock.
            // Starting at -90 and sweeping 180 therefore gives the right-hand half of the ellipse,
            // the shape of a handle.
            p.drawArc(QRectF(27, 14, 9, 13), -90 * 16, 180 * 16);
            QPainterPath spout;
            spout.moveTo(9, 24);
            spout.lineTo(2, 14);
            spout.lineTo(5, 13);
            spout.lineTo(12, 20);
            filloutlined(p, spout, QColor(60, 130, 190), kInk, 1.2);
            // The body follows the spout so that it hides the spout's base, whose corners at (9,
            // 24) and (12, 20) lie within 11 units of the body's centre.
            sphere(p, QPointF(19, 23), 11, QColor(60, 130, 190), kInk);
            bevelblock(p, QRectF(14, 10, 10, 4), QColor(60, 130, 190), 1.5, 1.2);
            knob(p, QPointF(19, 9));
            break;
        }
        case 43: { // kettle
            shelf();
            p.setPen(QPen(kInk, 2.2));
            p.setBrush(Qt::NoBrush);
            // A sweep of 180 from 0 is the upper half of the ellipse. Its box is centred on y 11,
            // so both ends of the handle come down exactly at the top of the kettle's body.
            p.drawArc(QRectF(11, 4, 18, 14), 0, 180 * 16);
            bevelblock(p, QRectF(8, 11, 24, 23), kChrome, 8, 2.4);
            QPainterPath spout;
            spout.moveTo(32, 24);
            spout.lineTo(38, 15);
            spout.lineTo(36, 14);
            spout.lineTo(31, 19);
            filloutlined(p, spout, kChrome, kInk, 1.1);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 200));
            p.drawRect(QRectF(12, 15, 3, 14));
            break;
        }
        case 44: { // frying pan hanging on the tiles
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(220, 224, 228), 1, 1.5);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(30, 30, 34));
            p.drawRoundedRect(QRectF(17, 1, 6, 16), 2, 2);
            // The pan's top edge is at y 14 and the handle goes down to 17, so painting the pan
            // second hides the joint.
            sphere(p, QPointF(20, 26), 12, QColor(50, 50, 56), kInk);
            p.setBrush(QColor(80, 80, 88));
            p.drawEllipse(QPointF(20, 26), 8.5, 8.5);
            p.setBrush(kChrome);
            p.drawEllipse(QPointF(20, 4), 1.6, 1.6);
            break;
        }
        case 45: { // knife block
            shelf();
            // Handles step 6 right and 2 down while the block's top edge climbs to the right, and
            // the block is painted over them. At x 24 that edge is at y 11, so of the third
            // handle, from 7 to 17, only about the upper 4 units show.
            for (int k = 0; k < 3; ++k) {
                p.setPen(QPen(kInk, 1));
                p.setBrush(QColor(30, 30, 34));
                p.drawRoundedRect(QRectF(10 + k * 6, 3 + k * 2, 4, 10), 1.5, 1.5);
            }
            QPolygonF block;
            block << QPointF(6, 14) << QPointF(30, 10) << QPointF(34, 34) << QPointF(8, 34);
            p.setBrush(kOak);
            p.drawPolygon(block);
            break;
        }
        case 46: { // utensil pot
            shelf();
            p.setPen(QPen(kInk, 1.6));
            // The shafts run down to y 22 and the pot is painted last, so their lower ends vanish
            // behind it. Heads come after the shafts for the same reason, each hiding the tip of
            // its own.
            p.drawLine(QPointF(14, 22), QPointF(10, 4));
            p.drawLine(QPointF(20, 22), QPointF(20, 2));
            p.drawLine(QPointF(26, 22), QPointF(30, 5));
            p.setBrush(QColor(190, 130, 70));
            p.drawEllipse(QPointF(10, 5), 3, 4);
            p.setBrush(kChrome);
            p.drawRect(QRectF(17, 2, 6, 5));
            p.drawEllipse(QPointF(30, 5), 2.5, 3);
            pot(p, QRectF(10, 18, 20, 16), QColor(220, 220, 210));
            break;
        }
        case 47: // cups stacked
            shelf();
            for (int k = 0; k < 3; ++k) {
                // Remainder and integer division place the cups at (8, 23), (18, 23) and (8, 11):
                // two on the board and one on top of the left one. Cups are 13 wide but only 10
                // apart, so the second covers the first one's handle.
                QRectF cup(8 + (k % 2) * 10, 23 - (k / 2) * 12, 13, 11);
                p.setPen(QPen(kInk, 1.2));
                p.setBrush(k == 2 ? QColor(240, 200, 60) : QColor(230, 90, 80));
                p.drawRoundedRect(cup, 3, 3);
                p.setBrush(Qt::NoBrush);
                p.drawArc(QRectF(cup.right() - 2, cup.top() + 2, 6, 6), -90 * 16, 180 * 16);
            }
            break;
        case 48: // plates on a rack
            shelf();
            // Plates are 6 wide at a pitch of 5, so each overlaps the one before by 1 and they
            // read as a stack seen edge on. They span 7 to 33 and end on the board at 34.
            for (int k = 0; k < 5; ++k) {
                p.setPen(QPen(kInk, 1.2));
                p.setBrush(k % 2 ? QColor(240, 240, 244) : QColor(200, 220, 240));
                p.drawEllipse(QRectF(7 + k * 5, 8, 6, 26));
            }
            break;
        case 57: // mixing bowl with a whisk
            shelf();
            p.setPen(QPen(kChrome, 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(20, 2, 8, 16));
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(QPointF(24, 17), QPointF(26, 22));
            p.setBrush(QColor(130, 190, 220));
            // Starting at 180 and sweeping 180 keeps the lower half of the ellipse, with a flat
            // rim at y 20 and the base on the board at 34. The whisk is painted earlier so that
            // its tip sinks behind the bowl, and the pale ellipse that follows covers the flat
            // rim.
            p.drawChord(QRectF(5, 6, 30, 28), 180 * 16, 180 * 16);
            p.setBrush(QColor(250, 246, 230));
            p.drawEllipse(QRectF(6, 17, 28, 5));
            break;
        case 58: // salt and pepper
            shelf();
            for (int k = 0; k < 2; ++k) {
                QRectF r(8 + k * 13, 10, 11, 24);
                bevelblock(p, r, k ? QColor(60, 60, 66) : QColor(240, 240, 244), 4, 1.6);
                // The cap starts 3 above the body and is 6 high, so half of it overlaps the body
                // and hides its upper edge.
                bevelblock(p, QRectF(r.left() + 1, r.top() - 3, r.width() - 2, 6), kChrome, 2, 1.2);
                p.setPen(Qt::NoPen);
                p.setBrush(k ? QColor(200, 200, 200) : QColor(40, 40, 44));
                p.drawEllipse(QPointF(r.center().x(), r.top() - 1), 1, 1);
            }
            break;
        case 59: { // a pot of herbs
            shelf();
            // The five leaves fan out at -48, -24, 0, 24 and 48 degrees from one point at y 22.
            // The flowerpot's rim is at 20 and it is painted afterwards, so it hides the place
            // where they meet.
            for (int k = -2; k <= 2; ++k)
                filloutlined(p, leaf(QPointF(20, 22), k * 24, 15, 5), QColor(80, 160, 70), kInk, 1);
            QPainterPath flowerpot;
            flowerpot.moveTo(10, 20);
            flowerpot.lineTo(30, 20);
            flowerpot.lineTo(27, 34);
            flowerpot.lineTo(13, 34);
            flowerpot.closeSubpath();
            filloutlined(p, flowerpot, QColor(200, 100, 60), kInk, 1.3);
            break;
        }
        case 60: { // wall clock
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(220, 224, 228), 1, 1.5);
            sphere(p, QPointF(20, 20), 16, QColor(200, 60, 50), kInk);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(250, 248, 240));
            p.drawEllipse(QPointF(20, 20), 12, 12);
            for (int k = 0; k < 12; ++k) {
                // Twelve marks 30 degrees apart on a radius of 10, inside the face's radius of 12.
                // They are spaced evenly, so it does not matter that k = 0 starts at three
                // o'clock.
                double a = k * M_PI / 6;
                p.drawPoint(QPointF(20 + std::cos(a) * 10, 20 + std::sin(a) * 10));
            }
            p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(20, 20), QPointF(20, 12));
            p.drawLine(QPointF(20, 20), QPointF(26, 22));
            break;
        }
        case 61: { // kitchen scales
            shelf();
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kChrome);
            p.drawChord(QRectF(6, 2, 28, 14), 180 * 16, 180 * 16);
            // The pan's half ellipse hangs down to y 16 and the body starts at 12, so painting the
            // body second makes the pan rest on it.
            bevelblock(p, QRectF(7, 12, 26, 22), QColor(230, 120, 140), 4, 2);
            p.setBrush(QColor(250, 248, 240));
            p.drawEllipse(QPointF(20, 23), 6.5, 6.5);
            p.setPen(QPen(QColor(200, 20, 20), 1.4));
            p.drawLine(QPointF(20, 23), QPointF(23, 19));
            break;
        }
        case 62: { // a bottle of milk
            shelf();
            QPainterPath bottle;
            bottle.moveTo(16, 4);
            bottle.lineTo(24, 4);
            bottle.lineTo(24, 10);
            // The two shoulder curves mirror each other about x 20: this one goes from the neck at
            // (24, 10) out to (30, 20), and the other returns from (10, 20) to (16, 10). Move the
            // points of one only with the matching points of the other.
            bottle.cubicTo(30, 14, 30, 16, 30, 20);
            bottle.lineTo(30, 34);
            bottle.lineTo(10, 34);
            bottle.lineTo(10, 20);
            bottle.cubicTo(10, 16, 10, 14, 16, 10);
            bottle.closeSubpath();
            filloutlined(p, bottle, QColor(250, 250, 250), kInk, 1.3);
            // The cap is half a unit wider than the neck on each side, 15.5 to 24.5 against 16 to
            // 24, so it covers the outline there.
            p.fillRect(QRectF(15.5, 3, 9, 4), QColor(60, 120, 200));
            p.fillRect(QRectF(11, 22, 18, 7), QColor(60, 120, 200));
            break;
        }
        case 69: { // oven mitt on a hook
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(220, 224, 228), 1, 1.5);
            QPainterPath mitt;
            mitt.moveTo(12, 36);
            mitt.lineTo(12, 14);
            mitt.cubicTo(12, 4, 28, 4, 28, 14);
            mitt.lineTo(28, 36);
            mitt.closeSubpath();
            filloutlined(p, mitt, QColor(220, 70, 60), kInk, 1.3);
            QPainterPath thumb;
            thumb.moveTo(12, 24);
            thumb.cubicTo(4, 22, 4, 14, 9, 13);
            thumb.lineTo(12, 16);
            // The thumb is filled after the hand, and its open side lies along the hand's edge at
            // x 12, so the fill runs over that outline and joins the two.
            filloutlined(p, thumb, QColor(220, 70, 60), kInk, 1.3);
            p.fillRect(QRectF(12.5, 30, 15, 5), QColor(250, 240, 230));
            for (int k = 0; k < 3; ++k) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(250, 240, 230));
                p.drawEllipse(QPointF(17 + k * 4, 16 + (k % 2) * 5), 1.4, 1.4);
            }
            break;
        }
        default:
            // A cupboard without a knob marks a code that has no picture of its own and tells it
            // apart from code 32.
            cupboard(p, QRectF(0.5, 0.5, 39, 39));
            break;
        }
    }

    void enterable(QPainter& p) const override {
        // Spilt sugar cubes and crumbs: walked through, swept away.
        Dice dice(14);
        // Sugar cubes first, crumbs after, so crumbs can lie on the cubes. A turned 7-unit cube
        // reaches at most about 4.95 from its centre, so centres from x 7 to 33 and y 12 to 34
        // keep it inside the cell.
        for (int k = 0; k < 5; ++k) {
            QPointF c(dice.range(7, 33), dice.range(12, 34));
            // The cube is described upright around c, and rotated() does the turning for what is
            // drawn inside the callback.
            rotated(p, c, dice.range(0, 90), [&] {
                bevelblock(p, QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7), QColor(250, 250, 252), 1,
                           1.2);
            });
        }
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 9; ++k) {
            p.setBrush(QColor(220, 180, 120));
            p.drawEllipse(QPointF(dice.range(4, 36), dice.range(20, 38)), 1.3, 1.1);
        }
    }

    // A single picture two cells wide; the callback's integer goes unused because nothing in it
    // varies.
    QImage chipwide() const override {
        // A microwave oven.
        return strip(1, 80, 40, [&](QPainter& p, int) {
            bevelblock(p, QRectF(1, 3, 78, 35), kEnamel, 4, 2.5);
            QRectF door(6, 8, 50, 25);
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(QColor(40, 44, 50));
            p.drawRoundedRect(door, 2, 2);
            p.setBrush(QColor(255, 220, 120));
            p.drawEllipse(QPointF(31, 26), 9, 3);
            p.fillRect(QRectF(59, 8, 18, 8), QColor(20, 40, 30));
            p.setPen(QColor(110, 255, 140));
            QFont font("Liberation Mono");
            // A pixel size ties the digits to the drawing's units, so they fit the display 8 units
            // high whatever the screen's resolution. A point size would vary with it.
            font.setPixelSize(7);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(59, 8, 18, 8), Qt::AlignCenter, "0:30");
            for (int k = 0; k < 2; ++k)
                sphere(p, QPointF(68, 22 + k * 8), 2.5, QColor(200, 200, 206), kInk);
        });
    }

    QImage chiptall() const override {
        // A fridge, two cells tall.
        return strip(1, 40, 80, [&](QPainter& p, int) {
            bevelblock(p, QRectF(3, 1, 34, 78), kEnamel, 5, 2.5);
            p.setPen(QPen(QColor(150, 154, 164), 1.5));
            // Splits freezer from fridge at y 28. The handles keep to their own doors, at 8 to 22
            // and 34 to 56, so moving this line means moving them too.
            p.drawLine(QPointF(4, 28), QPointF(36, 28));
            p.setPen(QPen(kInk, 1));
            p.setBrush(kChrome);
            p.drawRoundedRect(QRectF(30, 8, 3, 14), 1.5, 1.5);
            p.drawRoundedRect(QRectF(30, 34, 3, 22), 1.5, 1.5);
            // Magnets and a note.
            p.fillRect(QRectF(9, 40, 14, 16), QColor(250, 240, 150));
            p.setPen(QPen(QColor(60, 60, 120), 1));
            for (int k = 0; k < 3; ++k)
                p.drawLine(QPointF(11, 45 + k * 4), QPointF(21, 45 + k * 4));
            // The magnet is centred on the note's top edge, x 16 being the middle of 9 to 23, and
            // is painted after the note it appears to hold.
            sphere(p, QPointF(16, 40), 2, QColor(220, 50, 40), kInk);
            sphere(p, QPointF(12, 12), 2.4, QColor(60, 160, 80), kInk);
        });
    }

    QImage large30() const override {
        // A run of base units: worktop, drawers and cupboard doors.
        return strip(1, 280, 80, [&](QPainter& p, int) {
            worktop(p, QRectF(0, 4, 280, 10));
            // Seven units of 40 fill the width of 280 exactly. Only even ones get a drawer line
            // and handle above the door, so the run alternates.
            for (int k = 0; k < 7; ++k) {
                cupboard(p, QRectF(k * 40, 14, 40, 64));
                if (k % 2 == 0) {
                    p.setPen(QPen(darker(kOak, 0.35), 1.2));
                    p.drawLine(QPointF(k * 40 + 4, 30), QPointF(k * 40 + 36, 30));
                    p.setPen(QPen(kInk, 1));
                    p.setBrush(kChrome);
                    p.drawRoundedRect(QRectF(k * 40 + 14, 20, 12, 3), 1.5, 1.5);
                }
                // Even doors have the knob at 32 and odd ones at 8, so doors open as pairs: the
                // first two knobs are at x 32 and 48, either side of the joint at 40. The seventh
                // door has no partner.
                knob(p, QPointF(k * 40 + (k % 2 ? 8 : 32), 48));
            }
            // The plinth starts at 74 while the cupboards go down to 78, so it must be painted
            // last to cover their lower edge.
            bevelblock(p, QRectF(0, 74, 280, 6), QColor(60, 50, 44), 0, 1.5);
        });
    }

    QImage large36() const override {
        // A wall shelf of storage jars.
        return strip(1, 280, 40, [&](QPainter& p, int) {
            const QColor contents[] = {QColor(240, 230, 200), QColor(200, 140, 60),
                                       QColor(120, 70, 40),   QColor(230, 200, 80),
                                       QColor(170, 40, 60),   QColor(220, 220, 210),
                                       QColor(100, 150, 60)};
            // The count has to match the seven entries of contents, since the index is not
            // checked. Jars are 27 high from y 3, so they stand on the shelf's top at 30.
            for (int k = 0; k < 7; ++k)
                jar(p, QRectF(k * 40 + 8, 3, 24, 27), contents[k],
                    k % 2 ? QColor(200, 60, 50) : kChrome);
            bevelblock(p, QRectF(0, 30, 280, 8), kOak, 1, 2);
            for (int k = 0; k < 4; ++k) {
                QPolygonF bracket;
                bracket << QPointF(20 + k * 80, 38) << QPointF(30 + k * 80, 38)
                        << QPointF(20 + k * 80, 40);
                p.setPen(QPen(kInk, 1));
                p.setBrush(QColor(60, 60, 66));
                p.drawPolygon(bracket);
            }
        });
    }

    // Uses one tap shape at two scales, full size in the wide picture and 0.6 in the separate
    // 40-unit icon. withicon37() receives the finished picture together with the callback that
    // draws the icon.
    QImage large37() const override {
        // A sink unit: a long worktop on cupboards with the tap rising at its left end.
        auto tap = [&](QPainter& p, QPointF base, double s) {
            QPainterPath neck;
            // The neck rises 30 units, bends over at 38 and comes down to 28, 20 units to the
            // right. With the base at (80, 41) and scale 1 the mouth is at (100, 13), above the
            // basin that spans 90 to 146.
            neck.moveTo(base);
            neck.lineTo(base + QPointF(0, -30 * s));
            neck.quadTo(base + QPointF(0, -38 * s), base + QPointF(10 * s, -38 * s));
            neck.quadTo(base + QPointF(20 * s, -38 * s), base + QPointF(20 * s, -28 * s));
            // The same path is stroked twice, ink at 7 and chrome at 4.5, which leaves an outline
            // 1.25 wide on each side at scale 1. In the other order the ink would hide the chrome.
            p.setPen(QPen(kInk, 7 * s, Qt::SolidLine, Qt::RoundCap));
            // drawPath would otherwise fill the area under the arch with whatever brush is
            // current.
            p.setBrush(Qt::NoBrush);
            p.drawPath(neck);
            p.setPen(QPen(kChrome, 4.5 * s, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(neck);
            // The sign mirrors a valve to each side of the neck and also picks its colour, red at
            // left for -1 and blue at right for 1.
            for (int side : {-1, 1}) {
                bevelblock(p,
                           QRectF(base.x() + side * 9 * s - 4 * s, base.y() - 9 * s, 8 * s, 9 * s),
                           kChrome, 2, 1.2);
                sphere(p, base + QPointF(side * 9 * s, -11 * s), 3 * s,
                       side < 0 ? QColor(210, 60, 50) : QColor(60, 120, 210), kInk);
            }
        };
        QImage whole = strip(1, 280, 80, [&](QPainter& p, int) {
            // The worktop starts at half height, leaving the 40 units above it free for the tap.
            worktop(p, QRectF(0, 40, 280, 9));
            for (int k = 0; k < 7; ++k) {
                cupboard(p, QRectF(k * 40, 49, 40, 31));
                knob(p, QPointF(k * 40 + (k % 2 ? 8 : 32), 62));
            }
            // The basin set into the worktop under the tap.
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(60, 64, 72));
            p.drawRoundedRect(QRectF(90, 41, 56, 6), 2, 2);
            tap(p, QPointF(80, 41), 1.0);
        });
        return withicon37(whole, [&](QPainter& p) {
            worktop(p, QRectF(0, 26, 40, 5));
            cupboard(p, QRectF(0, 31, 40, 9));
            tap(p, QPointF(14, 27), 0.6);
        });
    }

    QImage large40() const override {
        // A range cooker: splashback with a clock, hob with pans, oven door with its window.
        return strip(1, 240, 120, [&](QPainter& p, int) {
            bevelblock(p, QRectF(0.5, 0.5, 239, 119), QColor(170, 40, 40), 6, 3.5);
            bevelblock(p, QRectF(6, 6, 228, 24), QColor(40, 40, 44), 3, 2);
            for (int k = 0; k < 6; ++k) {
                // Dials stand at x 30 to 210 in steps of 36. They are painted before the pans,
                // which hide parts of those behind them.
                QPointF c(30 + k * 36, 18);
                sphere(p, c, 7, kChrome, kInk);
                p.setPen(QPen(kInk, 1.5));
                p.drawLine(c, c + QPointF(0, -5));
            }
            worktop(p, QRectF(2, 30, 236, 10));
            // The pans end at y 32, 2 units below the worktop's top edge, and come after it, so
            // they stand on the hob and do not float behind it.
            pot(p, QRectF(30, 10, 40, 22), QColor(60, 130, 190));
            pot(p, QRectF(160, 14, 34, 18), QColor(230, 120, 40));
            QRectF door(14, 46, 212, 68);
            bevelblock(p, door, QColor(190, 50, 50), 4, 2.5);
            p.setPen(QPen(kInk, 1));
            p.setBrush(kChrome);
            p.drawRoundedRect(QRectF(30, 50, 180, 6), 3, 3);
            QRectF window(40, 62, 160, 44);
            // The radius of 90 is a little more than the distance from the window's centre to its
            // corners, about 83, so the glow fades across the whole pane without a flat dark ring.
            QRadialGradient g(window.center(), 90);
            g.setColorAt(0, QColor(255, 190, 90));
            g.setColorAt(1, QColor(120, 50, 20));
            p.setPen(QPen(kInk, 2));
            p.setBrush(g);
            p.drawRoundedRect(window, 5, 5);
            // A cake rising inside.
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(150, 80, 40));
            // Cake, icing and cherry are painted upwards, each overlapping the one before: the
            // icing covers the cake's top at 84, and the cherry sits on the icing's edge at 80.
            p.drawRoundedRect(QRectF(92, 84, 56, 16), 4, 4);
            p.setBrush(QColor(250, 240, 230));
            p.drawRoundedRect(QRectF(90, 80, 60, 8), 4, 4);
            sphere(p, QPointF(120, 77), 4, QColor(220, 30, 40), kInk);
        });
    }

    TileItem overhang() const override {
        // A tall potted plant whose leaves spread over the cells above and beside it.
        TileItem t;
        t.name = "plant";
        t.picture = strip(1, 80, 80, [&](QPainter& p, int) {
            Dice dice(33);
            // The two arrays run in parallel and the loop counts their nine entries, so change the
            // three together. The first seven leaves fan from -70 to 70 degrees with the longest
            // upright, its tip at y 58 - 48 = 10. The last two are short and are painted in front
            // to fill the middle.
            const double angles[] = {-70, -45, -20, 0, 20, 45, 70, -35, 35};
            const double lengths[] = {30, 38, 44, 48, 44, 38, 30, 26, 26};
            for (int k = 0; k < 9; ++k) {
                QPainterPath l = leaf(QPointF(40, 58), angles[k], lengths[k], 10);
                filloutlined(p, l, k % 2 ? QColor(60, 150, 70) : QColor(44, 120, 60), kInk, 1.2);
                p.setPen(QPen(QColor(30, 80, 40), 1));
                // This transform hides the outer t, the TileItem, inside the loop. It maps the two
                // end points only, so the painter's own state stays unchanged for the next leaf.
                QTransform t;
                t.translate(40, 58);
                t.rotate(angles[k]);
                // The vein begins 4 units out from the base and stops 6 short of the tip: for the
                // upright leaf that is y 54 to 16.
                p.drawLine(t.map(QPointF(0, -4)), t.map(QPointF(0, -lengths[k] + 6)));
            }
            QPainterPath flowerpot;
            flowerpot.moveTo(26, 56);
            flowerpot.lineTo(54, 56);
            flowerpot.lineTo(50, 79);
            flowerpot.lineTo(30, 79);
            flowerpot.closeSubpath();
            // The pot is filled after the leaves because they meet at y 58, just below its rim at
            // 56, and it has to hide that point.
            filloutlined(p, flowerpot, QColor(60, 110, 190), kInk, 1.4);
            p.fillRect(QRectF(26, 56, 28, 5), QColor(80, 130, 210));
        });
        // These repeat the size passed to strip() above and should change with it.
        t.patternwidth = 80;
        t.patternheight = 80;
        t.skipwidth = 20;
        t.skipheight = 40;
        return t;
    }

    // Everything is redrawn for each frame, but only the washing depends on the frame number;
    // casing, display and glass stay still.
    void animated(QPainter& p, int frame) const override {
        // A washing machine: the drum and the washing in it turn a fifth of a turn in ten frames.
        bevelblock(p, QRectF(2, 2, 116, 116), kEnamel, 6, 3);
        p.fillRect(QRectF(6, 6, 108, 16), QColor(200, 204, 212));
        p.setPen(QPen(kInk, 1));
        p.setBrush(QColor(20, 40, 30));
        p.drawRect(QRectF(70, 9, 26, 10));
        sphere(p, QPointF(18, 14), 5, kChrome, kInk);
        p.setPen(QColor(110, 255, 140));
        QFont font("Liberation Mono");
        font.setPixelSize(8);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(70, 9, 26, 10), Qt::AlignCenter, "SPIN");
        QPointF c(60, 68);
        p.setPen(QPen(kInk, 1.6));
        p.setBrush(kChrome);
        p.drawEllipse(c, 40, 40);
        p.setBrush(QColor(40, 60, 90));
        p.drawEllipse(c, 32, 32);
        // Saves the state so that the clip set below ends with the matching restore(); otherwise
        // it would go on cutting whatever is painted next.
        p.save();
        QPainterPath glass;
        // One unit smaller than the drum's dark opening, so washing that swings outwards is cut
        // off before it reaches the ring.
        glass.addEllipse(c, 31, 31);
        p.setClipPath(glass);
        // 72.0 keeps the division in floating point: frame 3 gives 21.6 degrees, where integers
        // would give 21 and make the steps uneven.
        double turn = frame * 72.0 / 10;
        const QColor clothes[] = {QColor(220, 60, 60), QColor(240, 220, 80), QColor(90, 170, 230),
                                  QColor(240, 240, 240), QColor(120, 200, 110)};
        for (int k = 0; k < 5; ++k)
            rotated(p, c, turn + k * 72, [&] {
                // Each bundle gets a fresh Dice seeded from its own number and not from the frame,
                // so its outline stays the same while it turns. One Dice seeded by the frame would
                // make the shapes change at each step.
                Dice dice(uint64_t(k) + 5);
                p.setPen(QPen(kInk, 1));
                p.setBrush(clothes[k]);
                p.drawPath(blob(c + QPointF(0, -18), 10, 7, 5, 2, dice));
            });
        p.setPen(QPen(QColor(255, 255, 255, 160), 3));
        p.setBrush(Qt::NoBrush);
        // Drawn outside the rotated part so that the reflection stays at the upper left, from 100
        // to 160 degrees, while the washing moves beneath it.
        p.drawArc(QRectF(c.x() - 24, c.y() - 24, 48, 48), 100 * 16, 60 * 16);
        p.restore();
    }

    void creature(QPainter& p) const override {
        // A mouse seen from above, nose first, tail behind.
        p.setPen(QPen(QColor(230, 150, 150), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath tail;
        tail.moveTo(20, 34);
        tail.cubicTo(22, 38, 28, 36, 30, 39);
        p.drawPath(tail);
        QPainterPath body;
        body.moveTo(20, 4);
        // The body mirrors itself about x 20, as do the ears, eyes and whiskers, so it is easiest
        // to change points in pairs.
        body.cubicTo(27, 8, 29, 20, 28, 27);
        body.cubicTo(27, 35, 13, 35, 12, 27);
        body.cubicTo(11, 20, 13, 8, 20, 4);
        // The light centre is moved left of the body's middle so that one flank falls into shade
        // and the back looks round.
        QRadialGradient g(QPointF(17, 18), 18);
        g.setColorAt(0, QColor(200, 196, 200));
        g.setColorAt(1, QColor(120, 114, 124));
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(g);
        p.drawPath(body);
        for (int side : {-1, 1}) {
            p.setBrush(QColor(150, 144, 150));
            p.drawEllipse(QPointF(20 + side * 6.5, 12), 4.2, 4.2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 170, 180));
            p.drawEllipse(QPointF(20 + side * 6.5, 12), 2.4, 2.4);
            // Puts the outline back for the second ear, because the pink inside was painted with
            // no pen.
            p.setPen(QPen(kInk, 1.3));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(17.5, 8.5), 1.2, 1.2);
        p.drawEllipse(QPointF(22.5, 8.5), 1.2, 1.2);
        p.setBrush(QColor(240, 120, 140));
        p.drawEllipse(QPointF(20, 4.5), 1.6, 1.4);
        p.setPen(QPen(QColor(60, 60, 60), 0.7));
        for (int side : {-1, 1})
            for (int k = 0; k < 2; ++k)
                p.drawLine(QPointF(20 + side * 2, 6), QPointF(20 + side * 8, 4 + k * 4));
    }

    // A bubble built from one off-centre gradient, then a highlight, then the eyes over both.
    void creature2(QPainter& p) const override {
        // A soap bubble with eyes.
        QPointF c(20, 20);
        // The centre is moved up and left, so the same rim gets different colours. At the upper
        // left the edge is about 10.6 away, roughly 0.53 of the radius, and still pale; at the
        // lower right it lies beyond 20 and shows the last colour.
        QRadialGradient g(c + QPointF(-4, -5), 20);
        g.setColorAt(0, QColor(240, 250, 255));
        g.setColorAt(0.6, QColor(170, 210, 250));
        g.setColorAt(0.85, QColor(220, 170, 240));
        g.setColorAt(1, QColor(140, 220, 200));
        p.setPen(QPen(QColor(40, 60, 90), 1.4));
        p.setBrush(g);
        p.drawEllipse(c, 17, 17);
        p.setPen(QPen(QColor(255, 255, 255), 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(7, 7, 26, 26), 100 * 16, 60 * 16);
        for (double x : {15.0, 25.0}) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 21), 3.4, 4);
            p.setBrush(QColor(30, 40, 70));
            // Both pupils shift right and down by the same amount, not mirrored, so the eyes look
            // in one direction.
            p.drawEllipse(QPointF(x + 0.6, 22), 1.8, 2.2);
        }
    }

    // A picture one cell wide and about three high, painted downwards so that the lowered door
    // covers the ends of the parts above it.
    void exit(QPainter& p) const override {
        // An oven: the control panel, the open door's dark mouth, the drawer below.
        bevelblock(p, QRectF(0.5, 1, 39, 36), kEnamel, 3, 2.5);
        exitsign(p, QRectF(9, 4, 22, 17));
        for (double x : {5.0, 35.0})
            sphere(p, QPointF(x, 12.5), 2.8, kChrome, kInk);
        // The posts are 6 wide at 0.5 and 33.5, which leaves exactly the 27 units from 6.5 to 33.5
        // for the mouth. They run to y 89 and their feet are hidden by the door, which starts at
        // 84.
        for (double x : {0.5, 33.5})
            bevelblock(p, QRectF(x, 25, 6, 64), kEnamel, 1.5, 1.4);
        QRectF mouth(6.5, 24, 27, 62);
        // The gradient's ends are the mouth's top and bottom, 24 and 24 + 62, written out as
        // numbers. Moving the mouth means changing these too.
        QLinearGradient g(0, 24, 0, 86);
        g.setColorAt(0, QColor(20, 16, 14));
        g.setColorAt(1, QColor(40, 90, 40));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(g);
        p.drawRect(mouth);
        // Racks inside the oven.
        p.setPen(QPen(kChrome, 1.2));
        for (double y : {44.0, 64.0})
            p.drawLine(QPointF(8, y), QPointF(32, y));
        // The door let down below, and the drawer.
        bevelblock(p, QRectF(0.5, 84, 39, 35), kEnamel, 3, 2.5);
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(kChrome);
        p.drawRoundedRect(QRectF(8, 112, 24, 3.5), 1.5, 1.5);
        exitglow(p, QRectF(4, 87, 32, 11));
    }

    // State 0 draws the timer panel and returns early. Other states draw the press: 2 is the
    // pressed one, and any different value shows it ready.
    void terminal(QPainter& p, int state) const override {
        if (state == 0) {
            // The cooker's timer panel: the switch of the kitchen's charges.
            bevelblock(p, QRectF(1, 4, 38, 32), kChrome, 3, 2.5);
            QRectF screen(4, 8, 21, 13);
            p.fillRect(screen, QColor(10, 40, 24));
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(screen);
            p.setPen(QPen(QColor(90, 255, 140), 1.4));
            p.drawLine(QPointF(7, 12), QPointF(21, 12));
            p.drawLine(QPointF(7, 16), QPointF(16, 16));
            sphere(p, QPointF(31, 14.5), 5, kChrome, kInk);
            p.setPen(QPen(kInk, 1.4));
            p.drawLine(QPointF(31, 14.5), QPointF(31, 10.5));
            // Five buttons of 5 at a pitch of 6.4 cover 4 to 34.6, within the panel's face.
            for (int k = 0; k < 5; ++k)
                bevelblock(p, QRectF(4 + k * 6.4, 25, 5, 6), lighter(kChrome, 0.4), 1, 0.8, false);
            return;
        }
        // A coffee press worked by pushing its plunger down from above.
        bool used = state == 2;
        double top = used ? 12 : 2;
        p.setPen(QPen(kInk, 1));
        p.setBrush(kChrome);
        // The height falls as top grows, so the rod's foot stays at y 17 in both states: 5 to 17
        // when ready, 15 to 17 when pressed. Only the knob appears to move, from 4.5 to 14.5.
        p.drawRect(QRectF(18.5, top + 3, 3, 14 - top));
        sphere(p, QPointF(20, top + 2.5), 3.2, used ? QColor(110, 110, 116) : QColor(220, 40, 30),
               kInk);
        // Painted after the rod and knob so that the lid hides the rod's foot and, when pressed,
        // the lower part of the knob.
        bevelblock(p, QRectF(8, 13, 24, 4), kChrome, 1.5, 1.2);
        QRectF glass(9, 16, 22, 21);
        QLinearGradient coffee(0, 16, 0, 37);
        coffee.setColorAt(0, QColor(200, 220, 230));
        coffee.setColorAt(0.3, QColor(120, 70, 40));
        coffee.setColorAt(1, QColor(60, 32, 18));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(coffee);
        p.drawRect(glass);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kInk, 2.4));
        p.drawArc(QRectF(27, 19, 10, 13), -90 * 16, 180 * 16);
        hazardstripes(p, QRectF(7, 33, 26, 5));
        p.setPen(QPen(kInk, 1));
        p.drawRect(QRectF(7, 33, 26, 5));
        // The arrow turns from yellow to grey once used, as the knob turns from red to grey, so
        // the state can be read from colour as well as from position.
        filloutlined(p, arrowpath(QPointF(20, 25), 8, 8, 0, 1),
                     used ? QColor(140, 140, 140) : QColor(255, 236, 120), kInk, 1);
    }

    // The lid is painted over the tin's top edge and is one unit wider on each side, so it appears
    // to grip the body.
    void pushblock(QPainter& p) const override {
        // A tin of popping corn: square, lidded, with a warning band and a burst.
        bevelblock(p, QRectF(1.5, 3, 37, 35.5), QColor(60, 120, 190), 4, 2.5);
        bevelblock(p, QRectF(0.5, 1, 39, 7), kChrome, 2, 1.4);
        hazardstripes(p, QRectF(4, 16, 32, 10));
        p.setPen(QPen(kInk, 1));
        // Leaves the stripes visible: with a brush set, this outline would fill the band.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 16, 32, 10));
        // Placed at the centre of the band, 4 + 16 and 16 + 5, and after the outline so that its
        // points lie over the stripes.
        burst(p, QPointF(20, 21), 6, QColor(240, 120, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 220));
        for (QPointF k : {QPointF(8, 32), QPointF(14, 34), QPointF(26, 33), QPointF(32, 31)})
            p.drawEllipse(k, 2.2, 1.8);
    }

    void fallblock(QPainter& p) const override {
        // A gas canister: red body, white band with the burst, a brass valve on top.
        bevelblock(p, QRectF(15, 1, 10, 6), QColor(200, 170, 80), 1.5, 1.2);
        // The body begins at y 5 and the valve goes down to 7, so painting the body second sets
        // the valve into it.
        bevelblock(p, QRectF(4, 5, 32, 34), QColor(196, 34, 30), 9, 3);
        p.fillRect(QRectF(6, 16, 28, 11), QColor(242, 236, 222));
        p.setPen(QPen(kInk, 1));
        p.drawLine(QPointF(6, 16), QPointF(34, 16));
        p.drawLine(QPointF(6, 27), QPointF(34, 27));
        // The white band runs from 16 to 27, which puts its middle, and so the burst, at 21.5.
        burst(p, QPointF(20, 21.5), 5, QColor(240, 120, 20));
    }

    void emitter(QPainter& p) const override {
        // A grill element in a chrome hood, glowing, over the gate.
        bevelblock(p, QRectF(2, 2, 36, 24), kChrome, 3, 2.5);
        hazardstripes(p, QRectF(5, 5, 30, 5));
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 5, 30, 5));
        QPainterPath coil;
        coil.moveTo(7, 18);
        for (int k = 0; k < 6; ++k)
            coil.cubicTo(9 + k * 4.5, 13, 10 + k * 4.5, 23, 12 + k * 4.5, 18);
        // The coil is stroked wide and dark, then narrow and bright, leaving a dark edge 0.8 wide
        // on each side. The brush is still off from the frame above, so drawPath does not fill the
        // waves.
        p.setPen(QPen(QColor(60, 20, 10), 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(coil);
        p.setPen(QPen(QColor(255, 120, 50), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(coil);
        QPainterPath nozzle;
        nozzle.moveTo(13, 25);
        nozzle.lineTo(27, 25);
        nozzle.lineTo(23, 38);
        nozzle.lineTo(17, 38);
        nozzle.closeSubpath();
        // The nozzle starts at y 25, one unit above the hood's lower edge, and is painted over it
        // so that no gap shows between them.
        filloutlined(p, nozzle, kChrome, kInk, 1.2);
        p.fillRect(QRectF(17.5, 35.5, 5, 2.5), QColor(150, 230, 255));
    }

    // Supplies only the look, as four callbacks, and leaves the frame to fanframe(), which alone
    // receives dx and frame. The callbacks capture nothing and draw with the painter they are
    // given, so they hold no reference to this call's variables.
    void fan(QPainter& p, int dx, int frame) const override {
        // An extractor: white enamel casing, a chrome grille, steam blown across.
        FanLook look;
        look.housing = [](QPainter& q, const QRectF& r) { bevelblock(q, r, kEnamel, 4, 2.5); };
        look.hub = [](QPainter& q, QPointF c) {
            q.setPen(QPen(kInk, 1.2));
            q.setBrush(QColor(70, 74, 82));
            q.drawEllipse(c, 12, 12);
        };
        // Draws one blade pointing straight up from c, with no regard to frame or direction. The
        // grille ring is drawn here too, just outside the hub's radius of 12, so it comes again
        // with each call.
        look.blade = [](QPainter& q, QPointF c) {
            QPainterPath blade;
            blade.moveTo(c);
            blade.cubicTo(c + QPointF(5, -3), c + QPointF(6, -11), c + QPointF(0, -11.5));
            blade.cubicTo(c + QPointF(-2, -8), c + QPointF(-2, -3), c);
            filloutlined(q, blade, QColor(236, 238, 242), kInk, 0.8);
            q.setPen(QPen(kChrome, 0.8));
            q.setBrush(Qt::NoBrush);
            q.drawEllipse(c, 12.5, 12.5);
        };
        look.gust = [](QPainter& q, QPointF a, QPointF b) {
            q.setPen(QPen(QColor(240, 244, 250), 2.2, Qt::SolidLine, Qt::RoundCap));
            QPainterPath puff;
            puff.moveTo(a);
            // The control point lies 2.5 above the middle of the two ends, so the puff bows
            // upwards by half of that: from (0, 0) to (10, 0) it peaks at y -1.25.
            puff.quadTo((a + b) / 2 + QPointF(0, -2.5), b);
            q.setBrush(Qt::NoBrush);
            q.drawPath(puff);
        };
        fanframe(p, look, dx, frame);
    }

    // The marks are laid out for an upright ball, and the whole group is then turned by angle
    // about c, so groove and cap keep their places relative to each other as it rolls.
    void ballmarks(QPainter& p, QPointF c, double r, double angle) const override {
        // A cast-iron ball with a rim groove and a filler cap.
        rotated(p, c, angle, [&] {
            p.setPen(QPen(QColor(60, 62, 70), 2.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, r * 0.95, r * 0.35);
            p.setPen(QPen(QColor(190, 194, 204), 1));
            p.drawEllipse(c + QPointF(0, -1.5), r * 0.9, r * 0.3);
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(QColor(200, 170, 80));
            // The cap's distance from the centre follows r but its size does not. At r 18 it lies
            // about 12.2 above the centre; below a radius of about 6.9 its edge would stick out
            // past the ball.
            p.drawEllipse(c + QPointF(0, -r * 0.68), 3, 2.2);
        });
    }
};

} // namespace

// The one way to reach Kitchen from outside, as the class is in an unnamed namespace. Each call
// makes a separate object, owned by the caller.
std::unique_ptr<Theme> makekitchen() {
    return std::make_unique<Kitchen>();
}
