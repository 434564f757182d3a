// A graphics set's look: its colours and the pictures that differ from set to set.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <vector>

#include "paint.h"

// One item of the list as the generator writes it.
struct TileItem {
    QString name;
    QImage picture;
    int patternwidth = kCell;
    int patternheight = kCell;
    int skipwidth = 0;
    int skipheight = 0;
    bool keyed = true; // colour-keyed; false for the opaque background
};

// Colours of the pieces every set shares, so each set tints them its own way.
struct Palette {
    QColor casing;  // housings of terminals, fans, emitters, the exit frame
    QColor trim;    // a second material for edges and details
    QColor plate;   // floor plates of the one-way cells
    QColor arrow;   // arrows of one-way cells
    QColor port;    // rings of the ports
    QColor ball;    // the heavy sphere
    QColor wood;    // crates
    QColor outline; // dark outlines
};

class Theme {
  public:
    virtual ~Theme() = default;
    virtual QString file() const = 0; // "computer" for computer.dxg
    virtual Palette palette() const = 0;

    // Item 0: 640 x 480, opaque.
    virtual QImage background() const = 0;
    // Codes 1..6 in one 40 x 40 cell.
    virtual void border(QPainter& p, int code) const = 0;
    // The edible base of kind 1..3 (codes 16..18), 40 x 40.
    virtual void circuit(QPainter& p, int kind) const = 0;
    // One-cell walls and decorations (28, 32, 34, 35, 41, 56 and the unnamed codes), 40 x 40.
    virtual void wall(QPainter& p, int code) const = 0;
    // The item name of such a wall or decoration.
    virtual QString wallname(int code) const { return QString("wall%1").arg(code); }
    // 14: something harmless the player walks through (and clears), 40 x 40.
    virtual void enterable(QPainter& p) const = 0;
    // 29: 80 x 40 and 31: 40 x 80, two-cell chips.
    virtual QImage chipwide() const = 0;
    virtual QImage chiptall() const = 0;
    // 30 and 37: 280 x 80; 36: 280 x 40; 40: 240 x 120.
    virtual QImage large30() const = 0;
    virtual QImage large36() const = 0;
    virtual QImage large37() const = 0;
    virtual QImage large40() const = 0;
    // 33: drawn over the player; may be larger than a cell, sticking out up and left.
    virtual TileItem overhang() const = 0;
    // 68: pattern frame (0..9) of the 120 x 120 animated object; the ten frames loop.
    virtual void animated(QPainter& p, int frame) const = 0;
    // 38: the rotating creature facing up, centred in a 40 x 40 cell.
    virtual void creature(QPainter& p) const = 0;
    // 39: the creature that turns at once; it shows no heading.
    virtual void creature2(QPainter& p) const = 0;
    // Marks on the ball, turned by angle degrees (the ball itself is drawn by the caller).
    virtual void ballmarks(QPainter& p, QPointF centre, double radius, double angle) const = 0;

    // The pieces with a role in play. Each set draws its own; the defaults are the shared
    // pictures in the set's colours. Sizes and pattern counts are fixed by the codes.
    // 63: the exit, 40 x 120: lintel, doorway, pad.
    virtual void exit(QPainter& p) const;
    // 53 plain (state 0), 54 worked from above (1), 55 used (2).
    virtual void terminal(QPainter& p, int state) const;
    // 21 and 22: the two explosive blocks.
    virtual void pushblock(QPainter& p) const;
    virtual void fallblock(QPainter& p) const;
    // 64: the emitter over the phased cell.
    virtual void emitter(QPainter& p) const;
    // 66 and 67: a pusher three cells tall, blowing toward dx, frame 0..10.
    virtual void fan(QPainter& p, int dx, int frame) const;
};

std::unique_ptr<Theme> makecomputer();
std::unique_ptr<Theme> makeforest();
std::unique_ptr<Theme> makeunderground();
std::unique_ptr<Theme> makekitchen();

// Items 0..81 of the set.
std::vector<TileItem> buildset(const Theme& theme);
