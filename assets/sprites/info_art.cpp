// Pictures of the information and credits screens: backgrounds, the seven pages, the credits roll.
#include "characters.h"
#include "emblem.h"
#include "info_text.h"
#include "kit.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace art {

namespace {

// Paints the pictures for the help and credits screens, taking the words from infopages and
// creditssections. One base image with the sheet serves both the help background and the credits
// frame, while the page contents, roll, arrows and page counter are separate images without a
// sheet. Positions are therefore fixed numbers that must agree from one function to the next. Text
// is laid out downwards with a running y that grows by a fixed advance or by the measured height
// of what was just drawn. Each call builds a new image, and nothing is kept between calls.
const QColor kGold(240, 200, 100);
const QColor kText(232, 236, 248);
const QRectF kSheet(16, 12, 608, 380); // the page area; arrows and page number lie below it

void sheet(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(kSheet.translated(4, 5), 18, 18);
    panel(p, kSheet, 18, QColor(30, 40, 76, 235), QColor(14, 18, 38, 240), QColor(255, 255, 255, 50),
          QColor(200, 160, 80));
    p.setPen(QPen(QColor(200, 160, 80, 90), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(kSheet.adjusted(6, 6, -6, -6), 13, 13);
}

// The title's baseline at 56 and the rule at 66 use up the space above y 80, where infopage starts
// its content. The rule starts at x 44, the same left margin as the page text, and fades out
// towards 600.
void pagetitle(QPainter& p, const QString& title) {
    QFont f = serif(30, true, true);
    fancytext(p, QPointF(44, 56), f, title, QColor(255, 250, 225), QColor(240, 180, 70),
              QColor(20, 10, 0, 230), 3.5);
    QLinearGradient g(44, 0, 600, 0);
    g.setColorAt(0, QColor(240, 200, 100, 220));
    g.setColorAt(1, QColor(240, 200, 100, 0));
    p.setPen(QPen(QBrush(g), 1.5));
    p.drawLine(QPointF(44, 66), QPointF(600, 66));
}

// Pass false when the caller writes its own line in the strip below the sheet, as creditsframe
// does; otherwise the two texts would overlap.
QImage infobase(bool hints) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    antialias(p);
    paintbackdrop(p, 11);
    sheet(p);
    if (hints) {
        // The strip under the page: arrows at (50, 400), page number at (500, 430).
        p.setFont(sans(11));
        p.setPen(QColor(160, 180, 220));
        p.drawText(QRectF(140, 412, 350, 18), Qt::AlignCenter, "PgUp / PgDn or the arrows turn the pages");
        p.drawText(QRectF(140, 430, 350, 18), Qt::AlignCenter, "Esc goes back");
    }
    // Ending the painter here means the image is returned with no painter still active on it.
    p.end();
    return img;
}

} // namespace

QImage infobackground() { return infobase(true); }

// Builds the full background first and then cuts a hole in it, so the roll can be shown behind
// this frame. The window is 360 wide from x 250, so its middle is x 430, which is also where the
// roll's centre line at 180 falls when the roll is drawn at x 250.
QImage creditsframe() {
    // The information background with a window over the credits roll, which scrolls at x 250.
    QImage img = infobase(false).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    antialias(p);
    const QRectF window(250, 52, 360, 332);
    // In this mode the source alpha is removed from what is already painted: 255 leaves a full
    // hole and 0 leaves the picture as it was. It needs an image format with an alpha channel.
    p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    // Soft top and bottom edges, so the lines fade in and out.
    QLinearGradient fade(0, window.top(), 0, window.bottom());
    // The window is 332 high, so each fade takes about 33 pixels and the stretch between them is
    // fully open.
    fade.setColorAt(0, QColor(0, 0, 0, 0));
    fade.setColorAt(0.1, QColor(0, 0, 0, 255));
    fade.setColorAt(0.9, QColor(0, 0, 0, 255));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(window, fade);
    // Without going back to normal painting, the text, emblem and heroes below would also erase
    // the picture.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // This frame is opaque over the background's page hints; the credits have their own.
    p.setFont(sans(11));
    p.setPen(QColor(160, 180, 220));
    p.drawText(QRectF(120, 420, 400, 18), Qt::AlignCenter, "Esc returns to the menu");
    // Left column: heading, emblem and the two heroes.
    QFont f = serif(40, true, true);
    fancytext(p, QPointF(132 - textwidth(f, "Credits") / 2, 74), f, "Credits", QColor(255, 250, 225),
              QColor(240, 180, 70), QColor(20, 10, 0, 230), 4);
    paintemblem(p, QPointF(132, 200), 170);
    // Each hero gets its own save and restore. Otherwise the second translate would be added to
    // the first and multiplied by its scale of 1.6.
    p.save();
    p.translate(52, 280);
    p.scale(1.6, 1.6);
    Pose ball;
    ball.smile = true;
    ball.lookx = 1;
    paintball(p, ball);
    p.restore();
    p.save();
    p.translate(148, 280);
    p.scale(1.6, 1.6);
    Pose eddie;
    eddie.smile = true;
    eddie.lookx = -1;
    painteddie(p, eddie);
    p.restore();
    p.setPen(QPen(QColor(200, 160, 80, 120), 1));
    p.drawLine(QPointF(240, 60), QPointF(240, 376));
    p.end();
    return img;
}

// Lays out all the credits in one tall image, using 0 to 360 as the text width and 180 as the
// centre line. The height is fixed and not taken from the content, so a longer credits list must
// still end above row 1640.
QImage creditsroll() {
    // Scrolls from y 480 up to -1200 and stops there, so the last lines rest mid-window.
    const int height = 1640;
    return supersampled(390, height, 1, [](QPainter& p) {
        double y = 20;
        // Draws one line in a box of the given height and then moves y down by that height, so the
        // order of the calls is the order on screen. The text isn't wrapped.
        auto centred = [&](const QFont& f, const QString& text, QColor colour, double advance) {
            p.setFont(f);
            shadowtext(p, QRectF(0, y, 360, advance), Qt::AlignHCenter | Qt::AlignVCenter, text, colour,
                       QColor(0, 0, 0, 200), 1.5);
            y += advance;
        };
        QFont title = serif(44, true, true);
        fancytext(p, QPointF(180 - textwidth(title, "Quillnest") / 2, y + 44), title, "Quillnest",
                  QColor(255, 250, 225), QColor(240, 180, 70), QColor(20, 10, 0, 230), 4);
        y += 60;
        centred(serif(17, false, true), "a game by the Quillnest team", QColor(200, 210, 240), 40);
        y += 60;
        for (const CreditsSection& s : creditssections()) {
            QFont h = sans(13, true);
            h.setLetterSpacing(QFont::AbsoluteSpacing, 3);
            centred(h, QString(s.heading).toUpper(), kGold, 26);
            for (const char* n : s.names) {
                // A lower-case ASCII first letter marks an entry as a note, set smaller and in
                // italics; anything else is set as a name. An accented first letter therefore
                // counts as a name.
                const bool note = n[0] >= 'a' && n[0] <= 'z';
                if (note)
                    centred(serif(15, false, true), n, QColor(170, 190, 230), 22);
                else
                    centred(serif(21, true), n, kText, 28);
            }
            y += 52;
        }
        centred(sans(12, true), "MADE WITH", kGold, 24);
        centred(serif(17), "C++, SDL2 and Qt", kText, 26);
        centred(serif(15, false, true), "every picture, sound and level", QColor(170, 190, 230), 22);
        centred(serif(15, false, true), "made here, by hand and by code", QColor(170, 190, 230), 22);
        // The roll stops with these lines in the middle of the window.
        y = std::max(y + 40, 1360.0);
        // With the present list y reaches 1354 before this point, so y + 40 = 1394 is used and the
        // floor of 1360 has no effect. The closing line then ends at 1572, which leaves 68 rows of
        // the image free.
        paintemblem(p, QPointF(180, y + 40), 120);
        y += 110;
        QFont big = serif(30, true, true);
        fancytext(p, QPointF(180 - textwidth(big, "Thank you for playing!") / 2, y + 30), big,
                  "Thank you for playing!", QColor(255, 250, 225), QColor(240, 180, 70),
                  QColor(20, 10, 0, 230), 3.5);
        y += 44;
        centred(serif(15, false, true), "\u00a9 the Quillnest team", QColor(170, 190, 230), 24);
    });
}

// Takes page numbers from 1. Number 0 turns into a huge index and at() throws, as it does for a
// number past the last page. Page 2 is laid out as a key table and page 7 with bullets, by number
// and not by content.
QImage infopage(int number) {
    const Page& page = infopages().at(static_cast<size_t>(number - 1));
    return supersampled(640, 480, 1, [&page, number](QPainter& p) {
        pagetitle(p, page.title);
        double y = 80;
        const double left = 44;
        const double right = 598;
        if (number == 2) {
            // Keys: a two-column table.
            for (const PageLine& line : page.lines) {
                QFont kf = sans(13, true);
                p.setFont(kf);
                const QRectF keybox(left, y, 196, 22);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 255, 255, 18));
                p.drawRoundedRect(QRectF(left - 4, y, right - left + 8, 22), 4, 4);
                shadowtext(p, keybox, Qt::AlignLeft | Qt::AlignVCenter, line.key, QColor(255, 220, 130),
                           QColor(0, 0, 0, 200), 1);
                const double h = paragraph(p, QRectF(left + 204, y + 2, right - left - 204, 60), sans(13),
                                           line.text, kText);
                // A one-line row takes at least 24; a meaning that wraps pushes the next row down
                // by its real height plus 6. The tinted band stays 22 high either way.
                y += std::max(24.0, h + 6);
            }
            return;
        }
        for (const PageLine& line : page.lines) {
            if (line.tiles.empty()) {
                const double h = paragraph(p, QRectF(left, y, right - left, 200), sans(14), line.text,
                                           number == 7 ? kText : QColor(200, 210, 235));
                if (number == 7) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(kGold);
                    p.drawEllipse(QPointF(left - 12, y + 9), 3, 3);
                }
                y += h + 12;
                continue;
            }
            // Tiles centred in a column three tiles wide (four as two pairs); the text beside
            // them, centred on them when it is shorter.
            const int n = static_cast<int>(line.tiles.size());
            // Four tiles make 2 columns and 2 rows; one, two or three stay in a single row. The
            // row count rounds up, so five tiles would give 3 columns and (5 + 2) / 3 = 2 rows.
            const int cols = n == 4 ? 2 : std::min(n, 3);
            const int rows = (n + cols - 1) / cols;
            // The column is 126 wide, three steps of 42. One tile starts at 44 + 42 = 86, two
            // columns start at 65 and three at 44, so every block shares the same middle.
            const double blockleft = left + (126 - cols * 42) / 2.0;
            for (int i = 0; i < n; ++i) {
                const double tx = blockleft + (i % cols) * 42;
                const double tyy = y + (i / cols) * 42;
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 120));
                p.drawRect(QRectF(tx + 2, tyy + 2, 40, 40));
                p.save();
                p.translate(tx, tyy);
                painttile(p, line.tiles[static_cast<size_t>(i)], 0);
                p.restore();
                p.setPen(QPen(QColor(200, 160, 80, 160), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(tx - 0.5, tyy - 0.5, 41, 41));
            }
            const double textleft = left + 140;
            const QRectF box(textleft, y, right - textleft, 200);
            const double need =
                textbounds(p, box, sans(14), line.text, Qt::AlignLeft | Qt::TextWordWrap).height();
            // The text is measured before drawing so it can be centred. A single row with text 16
            // high gives (42 - 16) / 2 = 13; text taller than the tiles would give a negative
            // shift, so 2 is the least.
            const double shift = std::max(2.0, (rows * 42.0 - need) / 2);
            const double h = paragraph(p, box.translated(0, shift), sans(14), line.text, kText);
            // The taller of the tile block and the text decides the step. The extra 4 covers the
            // smallest shift of 2 and leaves a little room below.
            y += std::max(rows * 42.0, h + 4) + 10;
        }
    });
}

QImage pagearrows() {
    // Drawn at (50, 400): the upper 24 rows page back, rows 32..56 page forward.
    return supersampled(77, 57, 4, [](QPainter& p) {
        // Draws one button: the arrow sits in the left 22 units and the label is centred in the
        // rest. The direction numbers are those of arrowpath, 0 for up and 2 for down.
        auto face = [&](const QRectF& r, int dir, const QString& text) {
            panel(p, r, 7, QColor(60, 76, 130), QColor(22, 28, 56), QColor(255, 255, 255, 60),
                  QColor(10, 10, 20));
            p.setPen(QPen(QColor(10, 10, 20), 0.8));
            p.setBrush(kGold);
            p.drawPath(arrowpath(QRectF(r.left() + 7, r.center().y() - 4.5, 12, 9), dir));
            p.setFont(sans(11, true));
            shadowtext(p, QRectF(r.left() + 22, r.top(), r.width() - 24, r.height()), Qt::AlignCenter, text,
                       QColor(235, 240, 255), QColor(0, 0, 0, 180), 1);
        };
        face(QRectF(0.5, 0.5, 76, 23), 0, "Back");
        face(QRectF(0.5, 32.5, 76, 23.5), 2, "Next");
    });
}

QImage pagenumber(int number) {
    return supersampled(120, 32, 4, [number](QPainter& p) {
        p.setFont(serif(16, false, true));
        shadowtext(p, QRectF(0, 0, 120, 18), Qt::AlignCenter, QString("Page %1 of 7").arg(number),
                   QColor(240, 220, 170), QColor(0, 0, 0, 200), 1);
        for (int i = 1; i <= 7; ++i) {
            // Dot 4 sits at the middle, x 60, with the others 11 apart, so the row runs from 27 to
            // 93. The count of seven here and in the text must match infopages.
            const QPointF c(60 + (i - 4) * 11, 25);
            p.setPen(QPen(QColor(10, 10, 20), 0.8));
            p.setBrush(i == number ? kGold : QColor(80, 96, 140));
            p.drawEllipse(c, i == number ? 3.5 : 2.6, i == number ? 3.5 : 2.6);
        }
    });
}

} // namespace art
