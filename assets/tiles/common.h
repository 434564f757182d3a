// The pieces whose meaning every set shares: collectibles, ball, exit, ports, arrows, traps.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>

#include "theme.h"

// A picture of count patterns of pw x ph in one row; draw paints pattern i with its top-left
// corner at the origin.
QImage strip(int count, int pw, int ph, const std::function<void(QPainter&, int)>& draw);

// Item 37 from its whole 280 x 80 picture: the top row keeps only patterns 1 and 2 (the only ones
// the editor lays there); pattern 0, never laid, becomes the palette's picture of the object.
QImage withicon37(const QImage& whole, const std::function<void(QPainter&)>& icon);

// angle in degrees; scale shrinks the orb about the cell centre.
void infotron(QPainter& p, double angle, double scale = 1.0);
void ball(QPainter& p, const Theme& theme, double angle);
void extralife(QPainter& p);
void bombpickup(QPainter& p);
void pushblock(QPainter& p, const Palette& colours);
void fallblock(QPainter& p, const Palette& colours);
// One-way cell entered moving (dx, dy).
void oneway(QPainter& p, const Palette& colours, int dx, int dy);
// Port passable moving (dx, dy), animation frame 0..3.
void port(QPainter& p, const Palette& colours, int dx, int dy, int frame);
// Terminal: 0 plain (53), 1 used from above (54), 2 used (55).
void terminal(QPainter& p, const Palette& colours, int state);
// Emitter (64) above the phased cell (65, frames 0..7).
void emitter(QPainter& p, const Palette& colours);
void phased(QPainter& p, const Palette& colours, int frame);
// Fan three cells tall, blowing toward dx (-1 left, +1 right), frame 0..10.
void fan(QPainter& p, const Palette& colours, int dx, int frame);
// The exit, 40 x 120: sign, doorway, pad.
void exitdoor(QPainter& p, const Palette& colours);

// Marks every set puts on the same role, so a role reads the same in any set.
// Black and yellow warning stripes across band.
void hazardstripes(QPainter& p, const QRectF& band);
// The exit's green glow on its pad and the chevron pointing into its doorway.
void exitglow(QPainter& p, const QRectF& spot);
void exitchevron(QPainter& p, QPointF tip);
// The exit's sign: a lit green arrow down on a dark panel; levels often show only this cell.
void exitsign(QPainter& p, const QRectF& panel);
// The edible ground of every set: a soft cushion with round corners, no outline and a low-contrast
// fill, so it reads as something to dig through beside the bevelled, outlined solid blocks.
void softground(QPainter& p, const QColor& fill);
// A starburst: the mark of every explosive block.
void burst(QPainter& p, QPointF centre, double radius, const QColor& fill);

// A pusher as a set draws it: the frame keeps the layout and the motion, the look the materials.
struct FanLook {
    std::function<void(QPainter&, const QRectF&)> housing;
    // One blade pointing up from centre, and the disc behind the blades.
    std::function<void(QPainter&, QPointF)> blade;
    std::function<void(QPainter&, QPointF)> hub;
    // One gust drifting from a toward b.
    std::function<void(QPainter&, QPointF, QPointF)> gust;
};
void fanframe(QPainter& p, const FanLook& look, int dx, int frame);
