// Pictures of the intro, the main menu, the players screen and the character selection.
#include "characters.h"
#include "emblem.h"
#include "kit.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// Paints each picture from code and returns it as a finished QImage; nothing is kept between calls
// except these constant colours. Most functions hand supersampled a lambda that draws in final
// pixel coordinates, back to front, while the larger scale and the shrinking happen outside it.
// Small helpers give the panels, captions and buttons one look, and titlepath feeds both the title
// and its shadow so that the two keep the same outline. Where a control has several states, an
// argument picks one and each state becomes a picture of its own, equal in size, so that one can
// replace another in place.
const QColor kGold(240, 200, 100);
const QColor kCream(255, 246, 222);
const QColor kRim(200, 160, 80);

// The title path, placed so that the face ("sm") and its shadow ("m2") line up.
QPainterPath titlepath() {
    QFont f = serif(84, true, true);
    QPainterPath path;
    path.addText(0, 0, f, "Quillnest");
    const QRectF b = path.boundingRect();
    // The factor only ever shrinks. A text 465 pixels wide gets 372 / 465 = 0.8, while a narrower
    // one than 372 keeps its size, so a substituted font cannot push the title out of its
    // 400-pixel picture.
    const double scale = std::min(1.0, 372.0 / b.width());
    QTransform t;
    // QTransform applies the last call first: the path moves so that its ink starts at x = 0, is
    // then scaled, and only then goes to its place. The ink therefore starts at x = 14 whatever
    // the factor, ends at 14 + 372 = 386 at most, and the baseline lies at y = 100.
    t.translate(14, 100);
    t.scale(scale, scale);
    t.translate(-b.left(), 0);
    return t.map(path);
}

void glasspanel(QPainter& p, const QRectF& r, double radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The shadow reaches 3 pixels past the right edge of r and 4 past the bottom, so a caller that
    // wants it whole must leave that room. The panel of menuitem ends at (195, 35) and its shadow
    // at (198, 39), inside 200 x 40.
    p.drawRoundedRect(r.translated(3, 4), radius, radius);
    panel(p, r, radius, QColor(44, 56, 100, 232), QColor(16, 20, 42, 240), QColor(255, 255, 255, 50), kRim);
}

void caption(QPainter& p, const QRectF& r, const QString& text, int align = Qt::AlignLeft) {
    p.setFont(serif(21, true, true));
    shadowtext(p, r, align | Qt::AlignVCenter, text, kGold, QColor(0, 0, 0, 200), 2);
}

void hint(QPainter& p, const QRectF& r, const QString& text, int align = Qt::AlignRight) {
    p.setFont(sans(10));
    p.setPen(QColor(150, 170, 210));
    p.drawText(r, align | Qt::AlignVCenter, text);
}

// Draws a button face with its text and an optional arrow. icon takes the direction numbers of
// arrowpath: 3 puts a left arrow before the text, 1 a right arrow behind it, 0 none. A lit button
// has a brighter gradient, a pale outline and a halo that needs one free pixel around r.
void button(QPainter& p, const QRectF& r, const QString& text, bool lit, QColor base, int icon) {
    QColor top = lit ? base.lighter(150) : base;
    QColor bottom = lit ? base : base.darker(190);
    if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 220, 120, 90));
        p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 9, 9);
    }
    panel(p, r, 7, top, bottom, QColor(255, 255, 255, 90), lit ? QColor(255, 230, 150) : QColor(10, 10, 20));
    QFont f = sans(14, true);
    const double tw = textwidth(f, text);
    const double iw = icon ? 10 : 0;
    // Text and arrow are centred as one group, with 10 pixels counted for the arrow and its gap.
    // With r centred at 30.5, a text 30 wide and icon 3, x0 is 10.5, the arrow covers 10.5 to 17.5
    // and the text starts at 20.5.
    const double x0 = r.center().x() - (tw + iw) / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(kCream);
    if (icon == 3) p.drawPath(arrowpath(QRectF(x0, r.center().y() - 5, 7, 10), 3));
    if (icon == 1) p.drawPath(arrowpath(QRectF(x0 + tw + 4, r.center().y() - 5, 7, 10), 1));
    p.setFont(f);
    // The spare pixel keeps a rounded text width from making the box narrower than the text.
    const QRectF tr(icon == 3 ? x0 + iw : x0, r.top(), tw + 1, r.height());
    shadowtext(p, tr, Qt::AlignCenter, text, kCream, QColor(0, 0, 0, 170), 1);
}

} // namespace

QImage studiologo() {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    antialias(p);
    QRadialGradient spot(QPointF(320, 200), 330);
    spot.setColorAt(0, QColor(44, 40, 70));
    spot.setColorAt(0.6, QColor(16, 14, 28));
    spot.setColorAt(1, QColor(0, 0, 0));
    p.fillRect(img.rect(), spot);
    // The glow gets a picture of its own because blurred works on a whole image; blurring img
    // would smear the backdrop too. The inner block destroys its painter before blurred reads the
    // pixels.
    QImage glow = blank(640, 480);
    {
        QPainter g(&glow);
        antialias(g);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 200, 120, 120));
        g.drawEllipse(QPointF(320, 210), 110, 70);
    }
    p.drawImage(0, 0, blurred(glow, 14));
    paintemblem(p, QPointF(320, 200), 240);
    QFont f = serif(40, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    const QString name = "QUILLNEST TEAM";
    // Letter spacing also follows the last letter. Moving the start right by 4, half of the 8
    // pixels, centres the visible letters instead of the letters plus that trailing gap.
    fancytext(p, QPointF(320 - textwidth(f, name) / 2 + 4, 335), f, name, QColor(255, 240, 200),
              QColor(210, 150, 60), QColor(20, 10, 0), 3);
    p.setPen(QPen(QColor(210, 160, 80, 180), 1));
    p.drawLine(QPointF(170, 352), QPointF(470, 352));
    p.setFont(serif(20, false, true));
    p.setPen(QColor(210, 200, 230));
    p.drawText(QRectF(0, 360, 640, 34), Qt::AlignCenter, "presents");
    // The painter would otherwise be destroyed only after the return value has been made, so
    // painting is ended while img is still the local picture.
    p.end();
    return img;
}

QImage menubackground() {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    antialias(p);
    paintbackdrop(p, 5);
    // A floor of light lines that recedes towards the menu.
    p.setClipRect(QRectF(0, 300, 640, 180));
    // Each line moves from 18 * i off the centre at y = 300 to 90 * i at y = 480, that is 0.4 * i
    // per row, so they would all meet at (320, 255), above the clipped floor. The outer ones leave
    // the picture at the sides: i = 12 aims at x = 1400.
    for (int i = -12; i <= 12; ++i) {
        p.setPen(QPen(QColor(90, 190, 230, 34), 1));
        p.drawLine(QPointF(320 + i * 18, 300), QPointF(320 + i * 90, 480));
    }
    for (int k = 0; k < 8; ++k) {
        // The power above 1 crowds the cross lines at the horizon and spreads them towards the
        // viewer: k = 0 gives 300, k = 1 about 305, k = 6 about 436 and k = 7 gives 480. They
        // reuse the pen of the last receding line.
        const double y = 300 + 180 * std::pow(k / 7.0, 1.8);
        p.drawLine(QPointF(0, y), QPointF(640, y));
    }
    p.setClipping(false);
    // Version line in the corner.
    p.setFont(sans(10));
    p.setPen(QColor(120, 140, 190));
    p.drawText(QRectF(0, 458, 630, 18), Qt::AlignRight | Qt::AlignVCenter, "Quillnest  \u00b7  the Quillnest team");
    p.end();
    return img;
}

QImage titleface() {
    return supersampled(400, 150, 2, [](QPainter& p) {
        const QPainterPath path = titlepath();
        // Quill behind the letters.
        paintquill(p, QPointF(30, 142), QPointF(92, 6), 15);
        p.setPen(QPen(QColor(30, 12, 0), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // The outline goes first and the gradient fill covers its inner half, so 3.5 of the 7
        // pixels stay visible around the letters and their strokes keep their full width.
        p.drawPath(path);
        const QRectF b = path.boundingRect();
        // The gradient follows the box of the letters, not the picture. The quick change from
        // light to dark gold between 0.45 and 0.55 reads as a horizon reflected in metal.
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0, QColor(255, 252, 220));
        g.setColorAt(0.45, QColor(252, 206, 90));
        g.setColorAt(0.55, QColor(226, 150, 40));
        g.setColorAt(1, QColor(255, 200, 90));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
        // A light inner edge on the upper half of the letters.
        p.save();
        // Only the part above the middle of the letters gets the highlight. The clip has to be
        // undone by restore, since the line of text further down would fall outside it.
        p.setClipRect(QRectF(0, 0, 400, b.center().y()));
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path.translated(0.6, 0.8));
        p.restore();
        QFont tag = sans(13, true);
        tag.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        p.setFont(tag);
        shadowtext(p, QRectF(0, 116, 400, 22), Qt::AlignHCenter | Qt::AlignVCenter,
                   "EAT  \u00b7  COLLECT  \u00b7  ESCAPE", QColor(170, 220, 255), QColor(0, 0, 0, 200), 1.5);
        sparkle(p, QPointF(383, 24), 9, QColor(255, 250, 210));
    });
}

QImage titleshadow() {
    // The title's shadow and glow; drawn 7 pixels right of the face, it falls below-right.
    QImage shape = blank(400, 150);
    {
        QPainter p(&shape);
        antialias(p);
        p.setPen(QPen(QColor(0, 0, 0, 230), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0, 0, 0, 230));
        // Together with the 7 pixels to the right, the shift by (-4, 5) puts the shadow 3 right of
        // and 5 below the face. The glow further down is shifted by -7, which cancels the 7 and
        // leaves it straight behind the letters.
        p.drawPath(titlepath().translated(-4, 5));
    }
    QImage glow = blank(400, 150);
    {
        QPainter p(&glow);
        antialias(p);
        p.setPen(QPen(QColor(90, 200, 255, 150), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A new painter has no brush, so only the 12-pixel outline is drawn; the blur then spreads
        // it to both sides.
        p.drawPath(titlepath().translated(-7, 0));
    }
    // The blurred glow serves as the base, and the softer-edged dark shape goes on top of it. The
    // reverse order would tint the shadow blue.
    QImage out = blurred(glow, 7);
    {
        QPainter p(&out);
        p.drawImage(0, 0, blurred(shape, 3));
    }
    return out;
}

QImage bombpicture() {
    return supersampled(160, 200, 2, [](QPainter& p) {
        const QPointF c(78, 128);
        // Glow behind.
        QRadialGradient halo(c, 80);
        halo.setColorAt(0, QColor(255, 120, 60, 70));
        halo.setColorAt(1, QColor(255, 120, 60, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, 80, 70);
        // Body.
        QRadialGradient g(c + QPointF(-20, -24), 80);
        g.setColorAt(0, QColor(140, 150, 190));
        g.setColorAt(0.35, QColor(50, 56, 90));
        g.setColorAt(1, QColor(6, 6, 14));
        p.setPen(QPen(QColor(0, 0, 0), 2.5));
        p.setBrush(g);
        p.drawEllipse(c, 56, 56);
        // Band with rivets.
        p.save();
        QPainterPath clip;
        // The radius is one less than that of the body, which keeps the band from painting over
        // most of the dark outline. The band can then be drawn as a plain rectangle across the
        // picture and still end on the curve.
        clip.addEllipse(c, 55, 55);
        p.setClipPath(clip);
        p.setPen(QPen(QColor(0, 0, 0, 160), 2));
        p.setBrush(QColor(170, 120, 40));
        p.drawRect(QRectF(0, c.y() + 10, 160, 12));
        for (int i = 0; i < 9; ++i) {
            p.setBrush(QColor(250, 220, 140));
            p.setPen(Qt::NoPen);
            // The rivets run from x = 28 to 132. At their height the clip ends near 130.6, so the
            // last one is mostly cut off, as if it went round the side.
            p.drawEllipse(QPointF(28 + i * 13, c.y() + 16), 2, 2);
        }
        p.restore();
        // Gleam.
        p.setPen(Qt::NoPen);
        QRadialGradient gleam(c + QPointF(-24, -28), 16);
        gleam.setColorAt(0, QColor(255, 255, 255, 200));
        gleam.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gleam);
        p.drawEllipse(c + QPointF(-24, -28), 16, 11);
        // Cap and fuse.
        QLinearGradient cap(60, 0, 96, 0);
        cap.setColorAt(0, QColor(60, 64, 80));
        cap.setColorAt(0.4, QColor(190, 196, 210));
        cap.setColorAt(1, QColor(40, 44, 56));
        p.setPen(QPen(QColor(0, 0, 0), 2));
        p.setBrush(cap);
        p.drawRoundedRect(QRectF(62, 62, 32, 16), 3, 3);
        QPainterPath fuse(QPointF(78, 62));
        fuse.cubicTo(QPointF(80, 40), QPointF(110, 48), QPointF(112, 30));
        fuse.cubicTo(QPointF(114, 18), QPointF(100, 14), QPointF(104, 6));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(60, 40, 20), 5, Qt::SolidLine, Qt::RoundCap));
        // The same curve is stroked twice: a wide dark line, then a thinner dashed light one on
        // top, which looks like twisted cord. Dash lengths count in pen widths, so a change of the
        // 2.5 also stretches the pattern.
        p.drawPath(fuse);
        p.setPen(QPen(QColor(200, 160, 100), 2.5, Qt::DashLine, Qt::RoundCap));
        p.drawPath(fuse);
        // The burning spark.
        QRadialGradient fire(QPointF(104, 8), 16);
        fire.setColorAt(0, QColor(255, 255, 220));
        fire.setColorAt(0.4, QColor(255, 190, 60, 220));
        fire.setColorAt(1, QColor(255, 80, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(fire);
        p.drawEllipse(QPointF(104, 8), 16, 16);
        sparkle(p, QPointF(104, 8), 11, QColor(255, 240, 170));
        sparkle(p, QPointF(118, 16), 4, QColor(255, 220, 120));
        sparkle(p, QPointF(92, 2), 3, QColor(255, 220, 120));
        // A gold Q on the body.
        QFont f = serif(46, true, true);
        QPainterPath q;
        q.addText(0, 0, f, "Q");
        const QRectF b = q.boundingRect();
        // Centres the letter by the box of its ink, not by its baseline or advance. If that box is
        // centred at (20, -16), the shift is (60, 132) and the letter's middle lands at (80, 116),
        // above the band that starts at y = 138.
        q.translate(c.x() - b.center().x() + 2, c.y() - 12 - b.center().y());
        p.setPen(QPen(QColor(20, 10, 0), 3));
        p.drawPath(q);
        QLinearGradient qg(0, c.y() - 40, 0, c.y() + 10);
        qg.setColorAt(0, QColor(255, 240, 180));
        qg.setColorAt(1, QColor(200, 130, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(qg);
        p.drawPath(q);
    });
}

QImage menuitem(const char* text) {
    return supersampled(200, 40, 2, [text](QPainter& p) {
        glasspanel(p, QRectF(3, 3, 192, 32), 12);
        QFont f = serif(23, true, true);
        // The measured width centres the text at x = 100, but nothing shrinks it. The diamonds
        // leave 158 pixels free, from 21 to 179, and a longer label would run into them.
        const double w = textwidth(f, text);
        fancytext(p, QPointF(100 - w / 2, 27), f, text, QColor(255, 250, 230), QColor(240, 190, 90),
                  QColor(20, 10, 0, 230), 3);
        for (double x : {16.0, 184.0}) {
            QPainterPath d;
            d.moveTo(x, 13);
            d.lineTo(x + 5, 19);
            d.lineTo(x, 25);
            d.lineTo(x - 5, 19);
            d.closeSubpath();
            p.setPen(QPen(QColor(20, 10, 0), 1));
            p.setBrush(QColor(120, 220, 255));
            p.drawPath(d);
        }
    });
}

QImage pointer() {
    return supersampled(20, 26, 4, [](QPainter& p) {
        QPainterPath a;
        // The tip is one pixel in from the corner so that its outline is not cut off. The lowest
        // corner of the shadow reaches y = 25, just inside the 26 rows.
        a.moveTo(1, 1);
        a.lineTo(1, 20);
        a.lineTo(5.5, 15.5);
        a.lineTo(9, 23.5);
        a.lineTo(12.5, 22);
        a.lineTo(9, 14.5);
        a.lineTo(15, 14.5);
        a.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawPath(a.translated(1.5, 1.5));
        QLinearGradient g(0, 0, 12, 24);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(250, 220, 150));
        p.setPen(QPen(QColor(10, 10, 20), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(g);
        p.drawPath(a);
    });
}

QImage namepanel() {
    // Drawn at (namepanelx, 200); the game clicks and writes at fixed places inside it. In place
    // its first 10 columns lie left of the screen, so the glass starts after them.
    return supersampled(271, 190, 2, [](QPainter& p) {
        glasspanel(p, QRectF(12, 2, 253, 186), 16);
        caption(p, QRectF(26, 6, 120, 30), "Players");
        hint(p, QRectF(120, 10, 140, 22), "A add  \u00b7  ; . choose");
        p.setFont(sans(12, true));
        shadowtext(p, QRectF(20, 38, 50, 27), Qt::AlignLeft | Qt::AlignVCenter, "Name", QColor(200, 215, 240),
                   QColor(0, 0, 0, 200), 1);
        well(p, QRectF(73, 38, 139, 27), 6, QColor(10, 22, 40));
        // Names are written from x = 77, so the list's well starts a little before them.
        well(p, QRectF(68, 73, 198, 84), 8, QColor(10, 14, 30));
        // Band behind the current player, the middle line.
        QLinearGradient band(0, 101, 0, 127);
        band.setColorAt(0, QColor(60, 150, 70, 120));
        band.setColorAt(1, QColor(20, 80, 30, 120));
        p.setPen(QPen(QColor(140, 255, 140, 110), 1));
        p.setBrush(band);
        p.drawRoundedRect(QRectF(71, 101, 192, 26), 4, 4);
        p.setFont(sans(10));
        p.setPen(QColor(150, 170, 210));
        p.drawText(QRectF(70, 160, 148, 17), Qt::AlignRight | Qt::AlignVCenter, "edit / delete name");
    });
}

QImage addbutton(bool pressed) {
    return supersampled(56, 20, 4, [pressed](QPainter& p) {
        // The pressed face sits lower and is a little narrower to make room for the halo of
        // button, which then covers 0.5 to 55.5 across and 0.5 to 20 down, still inside 56 x 20.
        const QRectF r = pressed ? QRectF(1.5, 1.5, 53, 17.5) : QRectF(0.5, 0.5, 54, 17.5);
        button(p, r, "Add", pressed, pressed ? QColor(40, 110, 50) : QColor(50, 150, 70), 0);
    });
}

QImage arrowpair(int hover) {
    // Upper arrow in rows 0..22, lower arrow in rows 56..79, as the screen tests them.
    return supersampled(26, 80, 4, [hover](QPainter& p) {
        panel(p, QRectF(1, 1, 24, 78), 8, QColor(50, 64, 110, 235), QColor(20, 26, 50, 240),
              QColor(255, 255, 255, 50), QColor(0, 0, 0, 200));
        // Here 1 and 3 name the upper and the lower arrow and are compared with hover; 0 lights
        // neither. They are not arrowpath directions, which is why the call below turns them into
        // 0 for up and 2 for down.
        for (int which : {1, 3}) {
            const bool lit = hover == which;
            const QRectF zone = which == 1 ? QRectF(3, 3, 20, 19) : QRectF(3, 58, 20, 19);
            if (lit) {
                QRadialGradient g(zone.center(), 14);
                g.setColorAt(0, QColor(255, 220, 120, 200));
                g.setColorAt(1, QColor(255, 220, 120, 0));
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawRoundedRect(zone, 5, 5);
            }
            p.setPen(QPen(QColor(10, 10, 20), 1));
            p.setBrush(lit ? QColor(255, 250, 220) : kGold);
            const QRectF tri = zone.adjusted(4, 5, -4, -5);
            p.drawPath(arrowpath(which == 1 ? tri.translated(0, -0.5) : tri.translated(0, 0.5), which == 1 ? 0 : 2));
        }
        p.setPen(QPen(QColor(150, 170, 210, 120), 1.2));
        // The three lines at y = 35, 39 and 43 sit in the middle of rows 23 to 55, which belong to
        // neither arrow.
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(8, 35 + i * 4), QPointF(18, 35 + i * 4));
    });
}

QImage levelpanel() {
    // Drawn at (levelpanelx + 5, 221): arrows at (19, 54), level lines from (60, 58) clipped at
    // the band's end (x 316). In place it ends at the screen's right edge, so the glass and its
    // shadow end inside the picture.
    return supersampled(329, 150, 2, [](QPainter& p) {
        glasspanel(p, QRectF(1, 2, 322, 146), 16);
        caption(p, QRectF(18, 6, 120, 30), "Level");
        hint(p, QRectF(120, 10, 190, 22), "Up / Down to choose  \u00b7  red: locked");
        well(p, QRectF(53, 50, 266, 88), 8, QColor(10, 14, 30));
        QLinearGradient band(0, 80, 0, 106);
        band.setColorAt(0, QColor(60, 150, 70, 120));
        band.setColorAt(1, QColor(20, 80, 30, 120));
        p.setPen(QPen(QColor(140, 255, 140, 110), 1));
        p.setBrush(band);
        // The right end, 56 + 260 = 316, is the place where the level lines are clipped, so the
        // two have to change together.
        p.drawRoundedRect(QRectF(56, 80, 260, 26), 4, 4);
    });
}

QImage editdelete(int pressed) {
    // Edit answers on the left 21 pixels, delete on the right 21; the gap between does nothing.
    return supersampled(47, 17, 4, [pressed](QPainter& p) {
        // A pressed face moves by half a pixel and loses its lighter top colour, so it looks
        // pushed in; button does the opposite and brightens. The symbols below repeat the half
        // pixel to stay centred on their face.
        auto face = [&](const QRectF& r, bool down, QColor c) {
            panel(p, down ? r.translated(0.5, 0.5) : r, 4, down ? c : c.lighter(130), down ? c.darker(200) : c.darker(150),
                  QColor(255, 255, 255, 80), QColor(10, 10, 20));
        };
        face(QRectF(0.5, 0.5, 20, 16), pressed == 1, QColor(50, 110, 170));
        face(QRectF(26.5, 0.5, 20, 16), pressed == 2, QColor(170, 50, 50));
        // Pencil.
        p.save();
        // Moving before rotating makes the pencil turn about the middle of its face. It is drawn
        // lying along x with the tip at (6.5, 0), which the turn by -45 degrees puts near (15.1,
        // 3.9), up and to the right. The cross uses picture coordinates, so restore must come
        // first.
        p.translate(10.5 + (pressed == 1 ? 0.5 : 0), 8.5 + (pressed == 1 ? 0.5 : 0));
        p.rotate(-45);
        p.setPen(QPen(QColor(10, 10, 20), 0.8));
        p.setBrush(QColor(250, 210, 80));
        p.drawRect(QRectF(-5, -1.8, 8, 3.6));
        p.setBrush(QColor(250, 220, 180));
        QPainterPath tip;
        tip.moveTo(3, -1.8);
        tip.lineTo(6.5, 0);
        tip.lineTo(3, 1.8);
        tip.closeSubpath();
        p.drawPath(tip);
        p.restore();
        // Cross.
        const QPointF c(36.5 + (pressed == 2 ? 0.5 : 0), 8.5 + (pressed == 2 ? 0.5 : 0));
        p.setPen(QPen(QColor(255, 240, 230), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + QPointF(-3.5, -3.5), c + QPointF(3.5, 3.5));
        p.drawLine(c + QPointF(-3.5, 3.5), c + QPointF(3.5, -3.5));
    });
}

QImage backbutton(bool chosen) {
    return supersampled(61, 32, 4, [chosen](QPainter& p) {
        button(p, QRectF(2, 4, 57, 25), "Back", chosen, QColor(80, 90, 130), 3);
    });
}

QImage okbutton(bool chosen) {
    // The face starts 10 pixels in: the strip between the two buttons answers with a message.
    return supersampled(71, 32, 4, [chosen](QPainter& p) {
        // The halo of a chosen button starts at x = 10 and ends at 70, so it stays clear of the
        // strip and inside the 71 columns.
        button(p, QRectF(11, 4, 58, 25), "OK", chosen, QColor(40, 140, 70), 1);
    });
}

QImage textcursor() {
    // A solid bar has no edges to smooth, so it is filled directly at its final size.
    QImage img = blank(2, 19, QColor(0, 255, 255));
    return img;
}

QImage characterportrait(bool ball) {
    const int w = ball ? 92 : 140;
    return supersampled(w, 100, 2, [ball, w](QPainter& p) {
        panel(p, QRectF(1, 1, w - 2, 98), 12, ball ? QColor(120, 60, 40, 235) : QColor(30, 100, 90, 235),
              QColor(20, 16, 30, 240), QColor(255, 255, 255, 70), kRim);
        QRadialGradient spot(QPointF(w / 2.0, 42), 44);
        spot.setColorAt(0, QColor(255, 240, 200, 110));
        spot.setColorAt(1, QColor(255, 240, 200, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(spot);
        p.drawEllipse(QPointF(w / 2.0, 42), 44, 40);
        p.save();
        // The 38 is 20 * 1.9, so x = 20 in the figure's own coordinates lands in the middle for
        // both widths: 8 + 38 = 46 of 92 and 32 + 38 = 70 of 140. The move comes before the scale,
        // which would otherwise multiply it as well.
        p.translate(w / 2.0 - 38, 2);
        p.scale(1.9, 1.9);
        Pose pose;
        pose.smile = true;
        if (ball) paintball(p, pose); else painteddie(p, pose);
        // The name is placed in picture pixels, so the figure's shift and scale must be gone
        // before it is measured and drawn.
        p.restore();
        QFont f = serif(17, true, true);
        const QString name = ball ? "Ball" : "Eddie";
        fancytext(p, QPointF(w / 2.0 - textwidth(f, name) / 2, 93), f, name, QColor(255, 250, 230),
                  QColor(240, 190, 90), QColor(20, 10, 0, 220), 2.5);
    });
}

QImage selecttitle() {
    return supersampled(400, 72, 2, [](QPainter& p) {
        QFont f = serif(34, true, true);
        const QString text = "Select your character";
        fancytext(p, QPointF(200 - textwidth(f, text) / 2, 38), f, text, QColor(255, 250, 225),
                  QColor(240, 180, 70), QColor(20, 10, 0, 230), 4);
        p.setFont(sans(12, true));
        shadowtext(p, QRectF(0, 44, 400, 20), Qt::AlignCenter, "click a picture, or arrows and Enter  \u00b7  Esc goes back",
                   QColor(170, 215, 255), QColor(0, 0, 0, 200), 1);
    });
}

} // namespace art
