// "computer.dxg": the inside of a machine, a circuit board with chips, steel and light.
#include <QFont>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "common.h"
#include "theme.h"

namespace {

// Near-black used for most outlines below. It is also the last colour in palette(), so a change
// here reaches both the shapes drawn in this class and the shared pieces that are handed the
// palette.
const QColor kInk(22, 20, 26);
const QColor kGold(214, 176, 72);
const QColor kSteel(128, 136, 150);
const QColor kChip(40, 42, 50);

// Each trace takes five draws from dice in a fixed order: row, left end, right end, bend and
// direction. Adding, dropping or reordering a draw changes every later trace made from the same
// seed, and so the look of the tile.
void pcbtraces(QPainter& p, Dice& dice, const QColor& trace, const QColor& pad, int count) {
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < count; ++k) {
        // Rows lie 5.6 apart starting at 6, so a draw of 5 gives 6 + 28 = 34, still inside the 40
        // wide cell. Two traces may land on the same row; nothing prevents that.
        double y = 6 + dice.below(6) * 5.6;
        double x0 = 3 + dice.below(3) * 4, x1 = 37 - dice.below(3) * 4;
        double bend = 12 + dice.below(12);
        QPainterPath t;
        t.moveTo(x0, y);
        t.lineTo(bend, y);
        // The trace shifts 6 up or down but is held between 5 and 35. From y = 34 a downward shift
        // would reach 40 and is cut to 35.
        double y2 = std::clamp(y + (dice.below(2) ? 6.0 : -6.0), 5.0, 35.0);
        // Moving right by the same distance as the vertical shift keeps the slanted part at 45
        // degrees even when the clamp shortened it. While below(n) stays under n, the bend ends at
        // 23 + 6 = 29 at most, and the right end is at least 37 - 8 = 29, so the trace does not
        // double back.
        t.lineTo(bend + std::abs(y2 - y), y2);
        t.lineTo(x1, y2);
        p.setPen(QPen(trace, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(t);
        p.setPen(QPen(darker(pad, 0.5), 0.8));
        p.setBrush(pad);
        p.drawEllipse(QPointF(x0, y), 1.8, 1.8);
        p.drawEllipse(QPointF(x1, y2), 1.8, 1.8);
        // drawPath fills even an open path, so without this reset the next trace would have its
        // bend filled with the pad colour.
        p.setBrush(Qt::NoBrush);
    }
}

// A black integrated circuit with pins along two sides.
void ic(QPainter& p, const QRectF& body, bool pinsleftright, int pins) {
    // Pins stick out 3.5 beyond body on two opposite sides, so the caller has to leave that much
    // room around the rectangle it passes.
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(200, 200, 206));
    for (int k = 0; k < pins; ++k) {
        if (pinsleftright) {
            // Each pin is centred in an equal share of the side. With a body 22 tall from y = 9
            // and 4 pins, the share is 5.5 and the first pin centre is at 9 + 2.75 = 11.75.
            double y = body.top() + (k + 0.5) * body.height() / pins;
            p.drawRect(QRectF(body.left() - 3.5, y - 1.3, 3.5, 2.6));
            p.drawRect(QRectF(body.right(), y - 1.3, 3.5, 2.6));
        } else {
            double x = body.left() + (k + 0.5) * body.width() / pins;
            p.drawRect(QRectF(x - 1.3, body.top() - 3.5, 2.6, 3.5));
            p.drawRect(QRectF(x - 1.3, body.bottom(), 2.6, 3.5));
        }
    }
    // The body goes on after the pins, so it covers the half of their outlines that spills over
    // its edge.
    bevelblock(p, body, kChip, 2, 1.6);
    // The small dot in the top-left corner is the usual mark for pin 1. It sits 4 in from both
    // edges whatever the size of the body.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 92, 104));
    p.drawEllipse(QPointF(body.left() + 4, body.top() + 4), 1.6, 1.6);
}

// The class holds no data: every method is const and works from its arguments, the constants above
// and locally seeded dice. The painting methods assume a 40 x 40 cell at the origin unless they
// build their own strip or canvas; animated fills 120 x 120.
class Computer : public Theme {
  public:
    QString file() const override { return "computer"; }

    Palette palette() const override {
        // These colours are matched to Palette's members by position alone, so swapping two of
        // them compiles without complaint and recolours the shared pieces.
        return {QColor(104, 114, 132), QColor(170, 176, 188),
                QColor(52, 74, 102),   QColor(90, 224, 255),
                QColor(46, 132, 220),  QColor(160, 166, 182),
                QColor(112, 116, 104), kInk};
    }

    QImage background() const override {
        QImage image = canvas(640, 480);
        QPainter p;
        beginpaint(p, image);
        p.fillRect(image.rect(), QColor(10, 30, 22));
        Dice dice(11);
        // Faint traces and vias over the dark board.
        for (int k = 0; k < 90; ++k) {
            // Starting points snap to a grid of 10 over the 640 x 480 picture. Traces may run past
            // its edges, where the image simply cuts them off.
            double x = dice.below(64) * 10, y = dice.below(48) * 10;
            QPainterPath t;
            t.moveTo(x, y);
            double len = 40 + dice.below(8) * 20;
            int dir = dice.below(4);
            // Directions 0 to 3 are right, left, down and up, so exactly one of dx and dy is
            // nonzero. The diagonal below relies on that.
            double dx = dir == 0 ? 1 : dir == 1 ? -1 : 0, dy = dir == 2 ? 1 : dir == 3 ? -1 : 0;
            t.lineTo(x + dx * len, y + dy * len);
            double diag = 10 + dice.below(3) * 10;
            // The axis the trace runs along keeps its sign, while the other one gets plain +diag,
            // so horizontal traces step down and vertical ones step right. From (100, 100) going
            // left with len 40 and diag 10, the points are (60, 100), (50, 110) and, after the
            // last 60 percent stretch, (26, 110).
            QPointF end =
                t.currentPosition() + QPointF(dx ? dx * diag : diag, dy ? dy * diag : diag);
            t.lineTo(end);
            t.lineTo(end + QPointF(dx * len * 0.6, dy * len * 0.6));
            p.setPen(QPen(QColor(24, 62, 42), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(t);
            p.setPen(QPen(QColor(30, 74, 50), 1));
            p.setBrush(QColor(14, 38, 28));
            p.drawEllipse(QPointF(x, y), 2.6, 2.6);
            // After the last lineTo the current position is the far end of the trace, so this via
            // closes it off there, opposite the one at its start.
            p.drawEllipse(t.currentPosition(), 2.6, 2.6);
        }
        // Painting has to end before the image is returned, because p would otherwise still be
        // active on it while the return value is made.
        p.end();
        return image;
    }

    void border(QPainter& p, int code) const override {
        QColor steel(96, 104, 120);
        // The slot runs about 2.5 from the centre in each direction, so it stays within the head's
        // radius of 3. It is drawn after the sphere, which would otherwise cover it.
        auto screw = [&](QPointF c) {
            sphere(p, c, 3, QColor(170, 174, 184), kInk);
            p.setPen(QPen(kInk, 1));
            p.drawLine(c + QPointF(-1.8, -1.8), c + QPointF(1.8, 1.8));
        };
        if (code == 3) {
            // The block spans x from -2 to 42, putting its short ends outside the cell, so cells
            // laid side by side read as one continuous rail. The ink lines that follow outline
            // just the two long edges; a line on the short ends would show a seam at every cell.
            bevelblock(p, QRectF(-2, 2, 44, 36), steel, 0, 3, false);
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(QPointF(0, 2.6), QPointF(40, 2.6));
            p.drawLine(QPointF(0, 37.4), QPointF(40, 37.4));
            p.setPen(QPen(darker(steel, 0.4), 1));
            p.drawLine(QPointF(0, 14), QPointF(40, 14));
            p.drawLine(QPointF(0, 26), QPointF(40, 26));
            p.fillRect(QRectF(0, 17, 40, 6), QColor(240, 200, 40));
            screw(QPointF(10, 8));
            screw(QPointF(30, 32));
        } else if (code == 4) {
            // This is the horizontal rail with x and y swapped, including the screw positions. A
            // change to one of the two branches needs the same change in the other to keep the
            // rails matching.
            bevelblock(p, QRectF(2, -2, 36, 44), steel, 0, 3, false);
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(QPointF(2.6, 0), QPointF(2.6, 40));
            p.drawLine(QPointF(37.4, 0), QPointF(37.4, 40));
            p.setPen(QPen(darker(steel, 0.4), 1));
            p.drawLine(QPointF(14, 0), QPointF(14, 40));
            p.drawLine(QPointF(26, 0), QPointF(26, 40));
            p.fillRect(QRectF(17, 0, 6, 40), QColor(240, 200, 40));
            screw(QPointF(8, 10));
            screw(QPointF(32, 30));
        } else {
            // Any code other than 3 or 4 ends up here and gets a self-contained plate, with all
            // four sides inside the cell and a screw in each corner.
            bevelblock(p, QRectF(1, 1, 38, 38), darker(steel, 0.1), 5, 3);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(30, 34, 40));
            p.drawEllipse(QPointF(20, 20), 10, 10);
            p.setBrush(QColor(240, 200, 40));
            p.drawEllipse(QPointF(20, 20), 5, 5);
            for (QPointF c : {QPointF(6, 6), QPointF(34, 6), QPointF(6, 34), QPointF(34, 34)})
                screw(c);
        }
    }

    void circuit(QPainter& p, int kind) const override {
        static const QColor boards[] = {QColor(36, 128, 66), QColor(40, 86, 170),
                                        QColor(150, 86, 38)};
        static const QColor traces[] = {QColor(112, 210, 120), QColor(120, 180, 255),
                                        QColor(240, 170, 90)};
        // kind must be 1, 2 or 3, because kind - 1 indexes both colour arrays with no check. The
        // final else below is therefore kind 3.
        QColor board = boards[kind - 1];
        softground(p, board);
        // The seed depends on kind alone and not on a cell's position, so the tile does not vary
        // from place to place.
        Dice dice(uint64_t(kind) * 101);
        if (kind == 1) {
            pcbtraces(p, dice, traces[0], kGold, 3);
            // A tiny resistor.
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(QColor(40, 40, 44));
            p.drawRect(QRectF(24, 27, 8, 4));
        } else if (kind == 2) {
            // A grid of gold pads.
            p.setPen(QPen(darker(kGold, 0.5), 0.8));
            p.setBrush(kGold);
            // Pads whose column and row add up to 1 or 4 are left out, which removes two diagonals
            // and leaves 11 of the 16 positions filled.
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    if ((x + y) % 3 != 1) p.drawRect(QRectF(6 + x * 8, 6 + y * 8, 4.5, 4.5));
            p.setPen(QPen(traces[1], 1.4));
            // The two traces follow pad centres. The vertical one runs down column 0 from the gap
            // in row 1 to the pad in row 3; the horizontal one joins the pads in columns 1 and 3
            // of row 2 across the missing pad between them.
            p.drawLine(QPointF(8.2, 16), QPointF(8.2, 30));
            p.drawLine(QPointF(16, 24.2), QPointF(32, 24.2));
        } else {
            // Copper rings and a via ladder.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(traces[2], 2));
            p.drawEllipse(QPointF(14, 14), 6, 6);
            p.drawEllipse(QPointF(27, 26), 6, 6);
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(QColor(255, 225, 150));
            p.drawEllipse(QPointF(14, 14), 2, 2);
            p.drawEllipse(QPointF(27, 26), 2, 2);
            for (int k = 0; k < 4; ++k)
                p.drawEllipse(QPointF(8 + k * 8, 34), 1.5, 1.5);
            p.setPen(QPen(traces[2], 1.5));
            // The link starts and ends just inside the two rings, about 5.8 and 5.7 from their
            // centres against a radius of 6, so it meets both without crossing their middles.
            p.drawLine(QPointF(19, 17), QPointF(23, 22));
        }
    }

    // The codes listed here are the same ones wall() draws. A code added to one switch should be
    // added to the other: without a case here it takes the base class's name, and without one in
    // wall() it becomes a bare plate.
    QString wallname(int code) const override {
        switch (code) {
        case 27:
            return "vent";
        case 28:
            return "chip";
        case 32:
            return "hardware";
        case 34:
            return "capacitor";
        case 35:
            return "resistor";
        case 41:
            return "heatsink";
        case 42:
            return "transistor";
        case 43:
            return "crystal";
        case 44:
            return "diode";
        case 45:
            return "pinheader";
        case 46:
            return "ribbon";
        case 47:
            return "coincell";
        case 48:
            return "dipswitch";
        case 56:
            return "display";
        case 57:
            return "ledred";
        case 58:
            return "ledgreen";
        case 59:
            return "coil";
        case 60:
            return "socket";
        case 61:
            return "terminalblock";
        case 62:
            return "controller";
        case 69:
            return "warning";
        default:
            return Theme::wallname(code);
        }
    }

    void wall(QPainter& p, int code) const override {
        QColor boardgrey(84, 92, 104);
        // Most cases call this first for the common grey plate. Cases 27, 32, 41, 60 and 69 lay
        // their own full-size block instead, and calling base after drawing would wipe out the
        // part.
        auto base = [&] { bevelblock(p, QRectF(0.5, 0.5, 39, 39), boardgrey, 2, 2.2); };
        switch (code) {
        case 28: // a square chip with pins all around
            base();
            ic(p, QRectF(9, 9, 22, 22), true, 4);
            // ic places pins on one pair of sides only, so the top and bottom ones are added by
            // hand as lines. They use the same spacing, 22 / 4 = 5.5, and the same 3.5 length,
            // which keeps all four sides alike.
            p.setPen(QPen(QColor(200, 200, 206), 0.8));
            for (int k = 0; k < 4; ++k) {
                double x = 9 + (k + 0.5) * 5.5;
                p.drawLine(QPointF(x, 5.5), QPointF(x, 9));
                p.drawLine(QPointF(x, 31), QPointF(x, 34.5));
            }
            break;
        case 32: { // riveted steel
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), kSteel, 3, 3);
            p.setPen(QPen(darker(kSteel, 0.3), 1));
            p.drawLine(QPointF(6, 20), QPointF(34, 20));
            p.drawLine(QPointF(20, 6), QPointF(20, 34));
            for (QPointF c : {QPointF(8, 8), QPointF(32, 8), QPointF(8, 32), QPointF(32, 32)})
                sphere(p, c, 2.4, lighter(kSteel, 0.3), kInk);
            break;
        }
        case 34: // capacitor seen from above
            base();
            sphere(p, QPointF(20, 20), 14, QColor(40, 90, 190), kInk);
            p.setPen(QPen(QColor(220, 224, 232), 3));
            p.setBrush(QColor(186, 190, 200));
            p.drawEllipse(QPointF(20, 20), 9, 9);
            p.setPen(QPen(kInk, 1.4));
            p.drawLine(QPointF(14, 20), QPointF(26, 20));
            p.drawLine(QPointF(20, 14), QPointF(20, 26));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 226, 240));
            p.drawRect(QRectF(30, 10, 3, 20));
            break;
        case 35: { // resistor with colour bands
            base();
            p.setPen(QPen(QColor(200, 200, 206), 2));
            p.drawLine(QPointF(2, 20), QPointF(38, 20));
            QRectF body(9, 13, 22, 14);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(214, 190, 140));
            p.drawRoundedRect(body, 6, 6);
            const QColor bands[] = {QColor(160, 30, 30), QColor(40, 40, 40), QColor(230, 140, 20),
                                    kGold};
            // The bands start at 13, 17.4, 21.8 and 26.2, so the last ends at 28.6, short of the
            // body's right edge at 31. Being 12.8 tall inside a 14 tall body, they leave its ink
            // outline uncovered.
            for (int k = 0; k < 4; ++k)
                p.fillRect(QRectF(13 + k * 4.4, 13.6, 2.4, 12.8), bands[k]);
            break;
        }
        case 41: { // heat sink fins
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(150, 156, 168), 2, 2);
            for (int k = 0; k < 6; ++k) {
                QRectF fin(4 + k * 5.6, 3, 3.6, 34);
                // The gradient is built anew for each fin because its end points are in painter
                // coordinates. One shared gradient would spread a single light-to-dark change over
                // the whole block instead of shading every fin.
                QLinearGradient g(fin.topLeft(), fin.topRight());
                g.setColorAt(0, QColor(230, 234, 240));
                g.setColorAt(1, QColor(110, 116, 128));
                p.setPen(QPen(kInk, 0.6));
                p.setBrush(g);
                p.drawRect(fin);
            }
            break;
        }
        case 56: { // seven-segment display showing a five
            base();
            p.fillRect(QRectF(6, 4, 28, 32), QColor(24, 10, 10));
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(6, 4, 28, 32));
            QPen seg(QColor(255, 60, 40), 3.4, Qt::SolidLine, Qt::RoundCap);
            p.setPen(seg);
            p.drawLine(QPointF(14, 9), QPointF(26, 9));
            p.drawLine(QPointF(14, 20), QPointF(26, 20));
            p.drawLine(QPointF(14, 31), QPointF(26, 31));
            p.drawLine(QPointF(12, 11), QPointF(12, 18));
            p.drawLine(QPointF(28, 22), QPointF(28, 29));
            // A five leaves the upper right and lower left segments off. They are drawn too, in
            // dark red, so the digit looks like a display with unlit segments.
            p.setPen(QPen(QColor(90, 24, 20), 3.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(28, 11), QPointF(28, 18));
            p.drawLine(QPointF(12, 22), QPointF(12, 29));
            break;
        }
        case 27: // vent grille
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(92, 98, 110), 3, 2.5);
            for (int k = 0; k < 5; ++k) {
                // The pen must be cleared on each pass, since the highlight line at the end of the
                // previous pass left a grey one set and the next slot would be outlined with it.
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(20, 22, 26));
                p.drawRoundedRect(QRectF(7, 6 + k * 6, 26, 3.2), 1.6, 1.6);
                p.setPen(QPen(QColor(150, 156, 168), 0.8));
                p.drawLine(QPointF(8, 9.8 + k * 6), QPointF(32, 9.8 + k * 6));
            }
            break;
        case 42: // transistor
            base();
            p.setPen(QPen(QColor(200, 200, 206), 2));
            for (int k = 0; k < 3; ++k)
                p.drawLine(QPointF(14 + k * 6, 26), QPointF(14 + k * 6, 37));
            bevelblock(p, QRectF(9, 3, 22, 10), QColor(180, 184, 194), 1, 1.2);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(30, 32, 36));
            p.drawEllipse(QPointF(20, 7.6), 2.4, 2.4);
            // The package comes last and covers the joints: the metal tab reaches down to 13 and
            // the legs start at 26, both slightly inside the body's span from 12 to 27.
            bevelblock(p, QRectF(9, 12, 22, 15), kChip, 1, 1.4);
            break;
        case 43: // crystal can
            base();
            bevelblock(p, QRectF(5, 11, 30, 18), QColor(200, 204, 214), 9, 2.2);
            p.setPen(QPen(QColor(90, 94, 104), 1));
            // No font is set in this case, so the label appears in whatever font the painter
            // carries when wall() is called.
            p.drawText(QRectF(5, 11, 30, 18), Qt::AlignCenter, "16M");
            break;
        case 44: // diode
            base();
            p.setPen(QPen(QColor(200, 200, 206), 2));
            p.drawLine(QPointF(2, 20), QPointF(38, 20));
            bevelblock(p, QRectF(8, 14, 24, 12), QColor(50, 50, 56), 5, 1.4);
            // The pale band near one end is how real diodes mark the cathode.
            p.fillRect(QRectF(26, 14.6, 3, 10.8), QColor(220, 220, 226));
            break;
        case 45: { // pin header
            base();
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x) {
                    QRectF r(6 + x * 7.5, 11 + y * 10, 6.5, 8);
                    p.fillRect(r, QColor(26, 26, 30));
                    p.fillRect(QRectF(r.center().x() - 1.3, r.center().y() - 1.3, 2.6, 2.6), kGold);
                }
            break;
        }
        case 46: { // ribbon cable
            base();
            const QColor wires[] = {QColor(200, 40, 40),   QColor(230, 230, 230),
                                    QColor(160, 160, 170), QColor(230, 230, 230),
                                    QColor(160, 160, 170), QColor(230, 230, 230)};
            // Wires are 4.2 tall at steps of 4.8, so the plate shows through as thin lines between
            // them. The loop count must not exceed the length of wires.
            for (int k = 0; k < 6; ++k)
                p.fillRect(QRectF(4, 6 + k * 4.8, 32, 4.2), wires[k]);
            p.setPen(QPen(kInk, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(4, 6, 32, 28.6));
            // The connector is painted over the right end of the cable, hiding where the wires and
            // their frame stop at x = 36.
            bevelblock(p, QRectF(26, 3, 11, 34), kChip, 1, 1.4);
            break;
        }
        case 47: // coin cell
            base();
            sphere(p, QPointF(20, 20), 14, QColor(196, 200, 210), kInk);
            p.setPen(QPen(QColor(70, 74, 84), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(20, 20), 10, 10);
            p.drawLine(QPointF(16, 20), QPointF(24, 20));
            p.drawLine(QPointF(20, 16), QPointF(20, 24));
            break;
        case 48: // DIP switch block
            base();
            bevelblock(p, QRectF(4, 10, 32, 20), QColor(200, 40, 40), 1.5, 1.6);
            for (int k = 0; k < 4; ++k) {
                p.fillRect(QRectF(8 + k * 7, 13, 4, 14), QColor(40, 20, 20));
                // Each slot runs from 13 to 27 and the 7 tall slider fills half of it. Odd
                // switches have it in the upper half and even ones in the lower half, giving a
                // mixed setting.
                p.fillRect(QRectF(8 + k * 7, (k % 2) ? 13 : 20, 4, 7), QColor(240, 240, 240));
            }
            break;
        case 57:
        case 58: { // LEDs
            base();
            // Both codes share the drawing and differ in this colour alone; the dark rim is
            // derived from it, so it follows along.
            QColor glow = code == 57 ? QColor(255, 60, 50) : QColor(70, 255, 100);
            for (int k = 0; k < 2; ++k) {
                QPointF c(12 + k * 16, 20);
                p.setPen(Qt::NoPen);
                p.setBrush(darker(glow, 0.5));
                p.drawEllipse(c, 7.5, 7.5);
                sphere(p, c, 5.5, glow, kInk);
                p.setBrush(QColor(255, 255, 255, 220));
                p.drawEllipse(c + QPointF(-1.8, -1.8), 1.6, 1.6);
            }
            break;
        }
        case 59: { // coil
            base();
            sphere(p, QPointF(20, 20), 15, QColor(50, 52, 58), kInk);
            p.setBrush(Qt::NoBrush);
            // Eighteen windings at 20 degrees make exactly one full turn. Each is a line from 9 to
            // 14 units above the centre, which the rotation carries round inside the core's radius
            // of 15.
            for (int k = 0; k < 18; ++k) {
                rotated(p, QPointF(20, 20), k * 20, [&] {
                    p.setPen(QPen(QColor(200, 110, 50), 2.2));
                    p.drawLine(QPointF(20, 6), QPointF(20, 11));
                });
            }
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(20, 20, 24));
            p.drawEllipse(QPointF(20, 20), 5, 5);
            break;
        }
        case 60: // power socket
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), QColor(218, 214, 200), 4, 2.5);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(40, 40, 44));
            p.drawRoundedRect(QRectF(13, 9, 4, 10), 1, 1);
            p.drawRoundedRect(QRectF(23, 9, 4, 10), 1, 1);
            p.drawEllipse(QPointF(20, 28), 3, 3);
            break;
        case 61: // screw terminal
            base();
            bevelblock(p, QRectF(4, 8, 32, 24), QColor(40, 150, 70), 2, 1.8);
            for (int k = 0; k < 3; ++k) {
                QPointF c(10.5 + k * 9.5, 16);
                sphere(p, c, 3.4, QColor(190, 194, 204), kInk);
                p.setPen(QPen(kInk, 1.2));
                p.drawLine(c + QPointF(-2, 0), c + QPointF(2, 0));
                p.fillRect(QRectF(c.x() - 3, 23, 6, 6), QColor(20, 40, 20));
            }
            break;
        case 62: // small microcontroller
            base();
            ic(p, QRectF(11, 8, 18, 24), true, 4);
            break;
        case 69: // warning plate
            bevelblock(p, QRectF(0.5, 0.5, 39, 39), kSteel, 3, 2.5);
            {
                // The inner braces give tri its own scope. Without them the jump to default would
                // pass over its initialisation, which C++ does not allow.
                QPainterPath tri;
                tri.moveTo(20, 6);
                tri.lineTo(35, 33);
                tri.lineTo(5, 33);
                tri.closeSubpath();
                filloutlined(p, tri, QColor(255, 214, 40), kInk, 1.6);
                p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(20, 15), QPointF(20, 24));
                // A point drawn with a 3 wide round-capped pen comes out as a round dot, which
                // finishes the exclamation mark.
                p.drawPoint(QPointF(20, 29));
            }
            break;
        default:
            base();
            break;
        }
    }

    void enterable(QPainter& p) const override {
        // A soft cloud of loose bits: harmless, gone when walked through. The pale cloud keeps
        // it from reading as dark floor.
        Dice dice(14);
        // The outline of the cloud comes from dice with a constant seed, so its irregular shape is
        // not tied to where the cell lies.
        QPainterPath cloud = blob(QPointF(20, 21), 17, 15, 7, 2, dice);
        QRadialGradient glow(QPointF(16, 16), 22);
        glow.setColorAt(0, QColor(200, 255, 240, 230));
        glow.setColorAt(1, QColor(60, 170, 150, 230));
        p.setPen(QPen(QColor(150, 255, 220), 1.4, Qt::DashLine));
        p.setBrush(glow);
        p.drawPath(cloud);
        // Qt substitutes another family when this one is not installed, so the exact digit shapes
        // can differ between machines.
        QFont font("Liberation Mono");
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        const char* bits[] = {"1", "0", "1", "1", "0"};
        const QPointF at[] = {QPointF(5, 12), QPointF(20, 8), QPointF(28, 22), QPointF(9, 30),
                              QPointF(21, 35)};
        // bits and at are read in parallel and both hold five entries. addText takes the left end
        // of the baseline, so each point in at marks the foot of a digit and not its top.
        for (int k = 0; k < 5; ++k) {
            QPainterPath text;
            text.addText(at[k], font, bits[k]);
            p.fillPath(text, QColor(10, 60, 50));
        }
    }

    QImage chipwide() const override {
        return strip(1, 80, 40, [&](QPainter& p, int) {
            // The pins run along the top and bottom here and reach from y = 4.5 to 35.5, within
            // the picture's height of 40. The label's box starts at x = 10 to clear the pin 1 dot,
            // whose right edge is at 9.6.
            ic(p, QRectF(4, 8, 72, 24), false, 8);
            p.setPen(QColor(160, 164, 176));
            QFont font("Liberation Sans");
            font.setPixelSize(8);
            font.setBold(true);
            p.setFont(font);
            p.drawText(QRectF(10, 8, 64, 24), Qt::AlignCenter, "QN-8086");
        });
    }

    QImage chiptall() const override {
        return strip(1, 40, 80, [&](QPainter& p, int) {
            // The upright version turns the body and puts the pins left and right, from x = 4.5 to
            // 35.5. Both chips have 8 pins per side at a spacing of 72 / 8 = 9.
            ic(p, QRectF(8, 4, 24, 72), true, 8);
            // A window over the memory cells.
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(120, 110, 200));
            p.drawRoundedRect(QRectF(13, 30, 14, 20), 3, 3);
            p.setBrush(QColor(220, 200, 120));
            p.drawRect(QRectF(17, 36, 6, 8));
        });
    }

    QImage large30() const override {
        // A memory module: green board, black chips, gold contacts along the bottom.
        return strip(1, 280, 80, [&](QPainter& p, int) {
            bevelblock(p, QRectF(1, 6, 278, 72), QColor(30, 110, 60), 4, 3);
            for (int k = 0; k < 6; ++k)
                ic(p, QRectF(14 + k * 44, 16, 30, 36), false, 5);
            for (int k = 0; k < 44; ++k)
                p.fillRect(QRectF(6 + k * 6.1, 62, 4, 13), kGold);
            // The notch is painted over the finished contact row in a dark colour, so it must
            // follow the loop. Spanning x 132 to 142, it hides contact 21 entirely and the left
            // part of contact 22.
            p.fillRect(QRectF(132, 60, 10, 18), QColor(20, 22, 26));
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(214, 176, 72));
            p.drawEllipse(QPointF(6, 11), 2.2, 2.2);
        });
    }

    QImage large36() const override {
        // An expansion slot: a long black socket with its pins.
        return strip(1, 280, 40, [&](QPainter& p, int) {
            bevelblock(p, QRectF(1, 6, 278, 28), QColor(46, 48, 56), 3, 2.5);
            p.fillRect(QRectF(8, 16, 264, 8), QColor(12, 12, 14));
            for (int k = 0; k < 66; ++k)
                p.fillRect(QRectF(9 + k * 4, 17, 2, 6), kGold);
            // The key uses the housing's own colour and is one unit taller than the slot at both
            // ends, so it appears to split the slot in two. Drawn before the contacts, it would be
            // crossed by them.
            p.fillRect(QRectF(190, 15, 5, 10), QColor(46, 48, 56));
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(230, 230, 236));
            p.drawRect(QRectF(3, 10, 4, 20));
            p.drawRect(QRectF(273, 10, 4, 20));
        });
    }

    QImage large37() const override {
        // A graphics card with a fan housing standing up at its left end. The top row shows only
        // patterns 1 and 2; pattern 0 is the editor's picture of the whole card.
        QImage whole = canvas(280, 80);
        {
            // The painter gets its own block and ends there, so the picture is finished and no
            // longer being painted on when withicon37 reads it.
            QPainter p;
            beginpaint(p, whole);
            bevelblock(p, QRectF(1, 42, 278, 36), QColor(40, 44, 56), 3, 2.5);
            for (int k = 0; k < 30; ++k)
                p.fillRect(QRectF(120 + k * 5, 72, 3, 6), kGold);
            // The housing spans x 42 to 118, within patterns 1 and 2, which cover 40 to 120.
            // Anything wider in the top row would be lost in withicon37. Its lower edge at 47
            // overlaps the card, which begins at 42, so the two look joined across the row
            // boundary at 40.
            bevelblock(p, QRectF(42, 3, 76, 44), QColor(170, 30, 40), 6, 3);
            for (int f = 0; f < 2; ++f) {
                QPointF c(61 + f * 38, 25);
                p.setPen(QPen(kInk, 1));
                p.setBrush(QColor(20, 20, 24));
                p.drawEllipse(c, 15, 15);
                for (int b = 0; b < 7; ++b)
                    rotated(p, c, b * 360.0 / 7, [&] {
                        QPainterPath blade;
                        blade.moveTo(c);
                        blade.quadTo(c + QPointF(8, -6), c + QPointF(3, -13));
                        blade.quadTo(c + QPointF(-1, -8), c);
                        filloutlined(p, blade, QColor(90, 94, 104), kInk, 0.6);
                    });
                // All seven blades meet in a point at the centre, and the hub is drawn last to
                // cover that point.
                sphere(p, c, 3.5, QColor(200, 30, 40), kInk);
            }
            for (int k = 0; k < 4; ++k)
                bevelblock(p, QRectF(140 + k * 34, 50, 26, 18), kChip, 1.5, 1.4);
            p.end();
        }
        // The icon is drawn separately in its own 40 x 40 space, with a single fan and five
        // contacts, and shares no coordinates with the full card. A colour changed in one has to
        // be changed in the other as well.
        return withicon37(whole, [&](QPainter& p) {
            bevelblock(p, QRectF(1, 24, 38, 14), QColor(40, 44, 56), 2, 1.5);
            for (int k = 0; k < 5; ++k)
                p.fillRect(QRectF(16 + k * 4.5, 35, 2.5, 3), kGold);
            bevelblock(p, QRectF(3, 4, 22, 22), QColor(170, 30, 40), 3, 2);
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(20, 20, 24));
            p.drawEllipse(QPointF(14, 15), 8, 8);
            sphere(p, QPointF(14, 15), 2.5, QColor(200, 30, 40), kInk);
        });
    }

    QImage large40() const override {
        // A monitor showing the machine's console.
        return strip(1, 240, 120, [&](QPainter& p, int) {
            bevelblock(p, QRectF(1, 1, 238, 118), QColor(200, 196, 184), 8, 3.5);
            QRectF screen(14, 12, 212, 82);
            QLinearGradient g(screen.topLeft(), screen.bottomLeft());
            g.setColorAt(0, QColor(6, 40, 22));
            g.setColorAt(1, QColor(4, 24, 14));
            p.setPen(QPen(kInk, 2));
            p.setBrush(g);
            p.drawRoundedRect(screen, 6, 6);
            QFont font("Liberation Mono");
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.setPen(QColor(100, 255, 140));
            // The points are baselines 16 apart, from 30 to 78, which keeps four lines of 11 pixel
            // text inside the screen's span from 12 to 94.
            p.drawText(QPointF(24, 30), "QUILLNEST OS 1.2");
            p.drawText(QPointF(24, 46), "> load level");
            p.drawText(QPointF(24, 62), "> infotrons: ok");
            p.drawText(QPointF(24, 78), "> _");
            p.setPen(QPen(QColor(120, 118, 110), 1));
            for (int k = 0; k < 8; ++k)
                p.drawLine(QPointF(150 + k * 8, 104), QPointF(150 + k * 8, 112));
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(80, 240, 100));
            p.drawEllipse(QPointF(30, 106), 3, 3);
        });
    }

    TileItem overhang() const override {
        // A tall capacitor standing over the cell above; the player passes behind it.
        TileItem t;
        t.name = "capacitortall";
        t.picture = strip(1, 40, 80, [&](QPainter& p, int) {
            // The leads come first because they start at y = 66, just above the can's bottom at
            // 68, and the can then hides their upper ends.
            p.setPen(QPen(QColor(200, 200, 206), 2));
            p.drawLine(QPointF(15, 66), QPointF(15, 78));
            p.drawLine(QPointF(25, 66), QPointF(25, 78));
            QRectF can(6, 4, 28, 64);
            QLinearGradient g(can.topLeft(), can.topRight());
            g.setColorAt(0, QColor(40, 60, 140));
            // Placing the brightest stop at 35 percent instead of the middle puts the highlight
            // left of centre, at about x = 15.8, and makes the can look round and lit from one
            // side.
            g.setColorAt(0.35, QColor(110, 150, 240));
            g.setColorAt(1, QColor(20, 30, 90));
            p.setPen(QPen(kInk, 1.4));
            p.setBrush(g);
            p.drawRoundedRect(can, 5, 5);
            p.setBrush(QColor(200, 204, 214));
            p.drawEllipse(QRectF(6, 2, 28, 8));
            p.fillRect(QRectF(25, 12, 5, 50), QColor(200, 210, 240));
            p.setPen(QPen(kInk, 1.2));
            p.drawLine(QPointF(27.5, 18), QPointF(27.5, 22));
        });
        // The pattern height has to equal the height given to strip, 80. The skip height is half
        // of that, one cell of 40, matching the part that stands over the cell above.
        t.patternheight = 80;
        t.skipheight = 40;
        return t;
    }

    void animated(QPainter& p, int frame) const override {
        // A processor cooler: seven blades turn one blade spacing every ten frames.
        bevelblock(p, QRectF(2, 2, 116, 116), QColor(60, 64, 76), 10, 4);
        QPointF c(60, 60);
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(18, 18, 22));
        p.drawEllipse(c, 52, 52);
        for (QPointF s : {QPointF(12, 12), QPointF(108, 12), QPointF(12, 108), QPointF(108, 108)}) {
            p.setBrush(QColor(20, 20, 24));
            p.drawEllipse(s, 4, 4);
        }
        // One blade spacing is 360 / 7, about 51.4 degrees, so frame 5 turns the fan by about
        // 25.7. At frame 10 every blade would stand where its neighbour was at frame 0, so ten
        // frames loop without a jump. Changing the blade count means changing both sevens here and
        // in the loop.
        double turn = frame * (360.0 / 7) / 10;
        for (int b = 0; b < 7; ++b)
            rotated(p, c, turn + b * 360.0 / 7, [&] {
                QPainterPath blade;
                // The blade's root is 12 from the centre and the hub drawn afterwards has radius
                // 14, so the roots are hidden. The tip is just under 50 from the centre and clears
                // the dark well's radius of 52.
                blade.moveTo(c + QPointF(0, -12));
                blade.cubicTo(c + QPointF(20, -20), c + QPointF(26, -40), c + QPointF(8, -49));
                blade.cubicTo(c + QPointF(-4, -40), c + QPointF(-6, -22), c + QPointF(0, -12));
                QLinearGradient g(c + QPointF(0, -12), c + QPointF(10, -48));
                g.setColorAt(0, QColor(110, 116, 130));
                g.setColorAt(1, QColor(60, 64, 74));
                p.setPen(QPen(kInk, 1));
                p.setBrush(g);
                p.drawPath(blade);
            });
        sphere(p, c, 14, QColor(60, 150, 230), kInk);
        QFont font("Liberation Sans");
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        // The label is drawn outside the rotation, so it stays upright while the blades turn
        // around it.
        p.drawText(QRectF(46, 54, 28, 12), Qt::AlignCenter, "QN");
    }

    void creature(QPainter& p) const override {
        // A chip bug: a black package for a body, pins for legs, two red eyes at its head.
        p.setPen(QPen(QColor(200, 200, 206), 2, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k < 3; ++k) {
            double y = 17 + k * 7;
            // The feet are shifted by -3, 0 and 3, so the front legs point forward, the middle
            // ones lie level and the rear ones point back. Legs and feelers are painted before the
            // body and head, which cover their inner ends.
            p.drawLine(QPointF(11, y), QPointF(5, y + (k - 1) * 3));
            p.drawLine(QPointF(29, y), QPointF(35, y + (k - 1) * 3));
        }
        p.setPen(QPen(QColor(255, 200, 60), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 8), QPointF(12, 2));
        p.drawLine(QPointF(24, 8), QPointF(28, 2));
        bevelblock(p, QRectF(10, 12, 20, 25), kChip, 4, 1.6);
        QPainterPath head;
        head.addEllipse(QPointF(20, 12), 9, 7);
        filloutlined(p, head, QColor(70, 74, 88), kInk, 1.2);
        for (double x : {16.0, 24.0}) {
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(QColor(255, 40, 40));
            p.drawEllipse(QPointF(x, 10.5), 2.6, 2.6);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 220));
            // The glint is shifted to the upper left in both eyes instead of being mirrored, so
            // they seem lit by the same light.
            p.drawEllipse(QPointF(x - 0.8, 9.7), 0.9, 0.9);
        }
        p.setPen(QPen(QColor(255, 200, 60), 1.2));
        p.drawLine(QPointF(20, 20), QPointF(20, 32));
        p.drawLine(QPointF(15, 26), QPointF(25, 26));
    }

    void creature2(QPainter& p) const override {
        // A spark: a crackling ball of charge with two eyes.
        QPainterPath star;
        QPointF c(20, 20);
        for (int k = 0; k < 20; ++k) {
            // Twenty points 18 degrees apart alternate between valleys at 10 and tips, and the
            // tips alternate between 19 and 16. For example, k = 0 gives 19, k = 1 gives 10, k = 2
            // gives 16 and k = 4 gives 19 again, which makes five long and five short spikes.
            double a = k * M_PI / 10, r = (k % 2) ? 10 : (k % 4 == 0 ? 19 : 16);
            QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
            // The first point has to be a moveTo, since a lineTo on an empty path would start from
            // the origin and add a stray edge to the corner of the cell.
            k ? star.lineTo(q) : star.moveTo(q);
        }
        star.closeSubpath();
        filloutlined(p, star, QColor(255, 226, 60), kInk, 1.3);
        // The sphere's radius equals that of the valleys, so it covers the middle of the star and
        // leaves the spikes showing around it.
        sphere(p, c, 10, QColor(120, 220, 255), kInk);
        for (double x : {16.5, 23.5}) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 19), 2.8, 3.2);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(x, 19.6), 1.4, 1.8);
        }
    }

    void ballmarks(QPainter& p, QPointF c, double r, double angle) const override {
        // A seam across a steel bearing, with two rivets on it.
        rotated(p, c, angle, [&] {
            p.setPen(QPen(QColor(70, 74, 86), 2.4));
            p.setBrush(Qt::NoBrush);
            p.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
            p.setPen(QPen(QColor(220, 224, 234), 1));
            p.drawLine(c + QPointF(-r, -1.8), c + QPointF(r, -1.8));
            // The rivets sit 9 from the centre whatever r is. With their own radius and half the
            // pen they reach about 11.8, so a smaller r would leave them sticking out of the ball.
            for (double d : {-9.0, 9.0}) {
                p.setPen(QPen(kInk, 0.8));
                p.setBrush(QColor(96, 100, 112));
                p.drawEllipse(c + QPointF(d, 0), 2.4, 2.4);
            }
        });
    }
};

} // namespace

// Computer is in an unnamed namespace, so this function is how other code obtains one. Each call
// makes a new object, which the caller owns.
std::unique_ptr<Theme> makecomputer() {
    return std::make_unique<Computer>();
}
