// Mock screens composed the way the programs draw them, and enlarged views of the sprites.
#include "preview.h"

#include "pictures.h"

#include <QDir>

#include <stdexcept>

namespace art {

namespace {

// Composes sample screens from the patterns of three sprite lists and writes them as PNG files.
// writesheets drives the work: it creates the folder, has one function build each image and hands
// the result to save, whose exception ends the run when a file cannot be written. The screen
// functions place patterns at fixed pixel positions through Screen, and the order of drawing
// decides what covers what. Board cells come from painttile instead of a list, so they follow the
// tile set in use.
void save(const QImage& img, const std::string& dir, const std::string& name) {
    const std::string path = dir + "/" + name;
    if (!img.save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot write " + path);
}

// Holds references only, so the list and the painter must both outlive it; the functions below
// create it on the stack right after the painter it wraps.
struct Screen {
    const ListWriter& list;
    QPainter& p;
    void draw(const std::string& name, int x, int y, int pattern = 0) {
        p.drawImage(x, y, list.pattern(name, pattern));
    }
    // Finds an item by its position in the list and draws its first pattern by name, so the
    // numbers in playscreen depend on the order of the game list. An index past the end throws
    // std::out_of_range, and so does a negative one, because the cast turns it into a huge value.
    void drawindex(int index, int x, int y) {
        const Item& item = list.items().at(static_cast<size_t>(index));
        p.drawImage(x, y, list.pattern(item.name, 0));
    }
    int width(int index) const { return list.items().at(static_cast<size_t>(index)).patternwidth; }
};

// The game's text: "Arial" at a point size, 96 dots per inch.
QFont arial(double points) { return sans(points * 96.0 / 72.0); }

// Here y is the top of the line of text. drawText expects the baseline, so the font's ascent is
// added; without it the text would sit almost a full line too high.
void text(QPainter& p, int x, int y, double points, QColor colour, const QString& s) {
    QFont f = arial(points);
    p.setFont(f);
    p.setPen(colour);
    p.drawText(QPointF(x, y + QFontMetricsF(f).ascent()), s);
}

QImage mainmenu(const ListWriter& menu) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    Screen s{menu, p};
    s.draw("background", 0, 0);
    s.draw("m2", 37, 20);
    s.draw("sm", 30, 20);
    s.draw("bomba", 469, 13);
    s.draw("sg", 235, 290);
    s.draw("in", 235, 330);
    s.draw("cr", 235, 370);
    s.draw("exit", 235, 410);
    s.draw("mouse", 330, 345);
    return img;
}

QImage players(const ListWriter& menu) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    Screen s{menu, p};
    // L and R move the left and right groups as a whole, and B is the common height of the two
    // bottom buttons. With L at -10 the names start at x = 67, and the first picture of the group
    // begins ten pixels outside the image.
    const int L = -10;
    const int R = 306;
    const int B = 415;
    s.draw("background", 0, 0);
    s.draw("m2", 37, 20);
    s.draw("sm", 30, 20);
    s.draw("bomba", 469, 13);
    s.draw("eyn", L, 200);
    s.draw("adda", L + 216, 240);
    s.draw("butoane1", L + 48, 278);
    s.draw("cal", R + 5, 221);
    s.draw("butoane2", R + 24, 275);
    s.draw("ex", L + 224, 360);
    s.draw("back", 249, B);
    s.draw("oks", 320, B);
    text(p, L + 77, 240, 14, QColor(0, 255, 255), "Annie");
    // The cursor goes directly behind the name: start of the text plus its measured width, cut to
    // whole pixels. The string and the 14 points must match the line above, or the cursor drifts
    // away from the text.
    s.draw("cursor", L + 77 + static_cast<int>(textwidth(arial(14), "Annie")), 242);
    text(p, L + 77, 277, 14, Qt::yellow, "Bartholomew");
    text(p, L + 77, 303, 14, QColor(0, 255, 0), "Claudia");
    text(p, L + 77, 329, 14, Qt::yellow, "----------Noname----------");
    text(p, R + 65, 279, 14, Qt::yellow, "3 Down the drain");
    text(p, R + 65, 305, 14, QColor(0, 255, 0), "4 A ball in every corner");
    text(p, R + 65, 331, 14, Qt::red, "5 The long way home");
    s.draw("mouse", 120, 300);
    return img;
}

QImage characterselect(const ListWriter& menu) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    Screen s{menu, p};
    s.draw("background", 0, 0);
    s.draw("m2", 37, 20);
    s.draw("sm", 30, 20);
    s.draw("bomba", 469, 13);
    s.draw("ballmeniu", 188, 200);
    s.draw("qnmeniu", 340, 200);
    s.draw("selectyourcharacter", 120, 400);
    s.draw("mouse", 400, 260);
    return img;
}

QImage information(const ListWriter& menu, int page) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    Screen s{menu, p};
    // Pages count from 1 and the array from 0, so page must lie between 1 and 7; nothing checks it
    // here.
    const char* pages[] = {"c", "c1", "c2", "c3", "c4", "c5", "c6"};
    s.draw("informatii", 0, 0);
    s.draw(pages[page - 1], 0, 0);
    s.draw("updown", 50, 400);
    s.draw("p" + std::to_string(page), 500, 430);
    s.draw("mouse", 90, 440);
    return img;
}

QImage credits(const ListWriter& menu, int y) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    Screen s{menu, p};
    s.draw("informatii", 0, 0);
    // The roll is drawn between two layers, so the last one hides it wherever that layer is
    // opaque. A smaller y moves the roll up, and negative values push its beginning off the top of
    // the image.
    s.draw("credits", 250, y);
    s.draw("informatii2", 0, 0);
    return img;
}

QImage playscreen(const ListWriter& game, int outcome, bool paused) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    antialias(p);
    Screen s{game, p};
    // A 6 x 6 level: centred, with margins; the ring is drawn as hardware walls.
    p.fillRect(QRectF(0, 0, 640, 400), QColor(10, 14, 22));
    const int w = 6;
    const int h = 6;
    // The board with its ring is w + 2 by h + 2 cells of 40 pixels, centred on (320, 240). For h =
    // 6 it spans 80 to 400, so the 160 pixel margin tiles start at 40 - 120 = -80 above it and at
    // 280 + 120 = 400 below it.
    for (int x : {0, 160, 320, 480}) {
        s.draw("fondlm", x, 40 - 20 * h);
        s.draw("fondlm", x, 280 + 20 * h);
    }
    for (int y : {0, 160, 320}) {
        s.draw("fondlm", 120 - 20 * w, y);
        s.draw("fondlm", 360 + 20 * w, y);
    }
    // Top left corner of the ring, 320 - 20 * 8 = 160 and 240 - 20 * 8 = 80. These are plain
    // numbers, so a change of w or h needs new values here and a field array of the new size.
    const int cx = 160;
    const int cy = 80;
    const int field[8][8] = {
        {32, 32, 32, 32, 32, 32, 32, 32}, {32, 15, 16, 16, 12, 20, 17, 32}, {32, 15, 15, 16, 21, 15, 63, 32},
        {32, 38, 15, 18, 15, 15, 15, 32}, {32, 16, 12, 16, 19, 22, 16, 32}, {32, 13, 16, 49, 16, 39, 65, 32},
        {32, 16, 16, 16, 12, 16, 53, 32}, {32, 32, 32, 32, 32, 32, 32, 32}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            p.save();
            p.translate(cx + 40 * c, cy + 40 * r);
            painttile(p, field[r][c], 0);
            p.restore();
        }
    s.draw("balld", cx + 40 * 1, cy + 40 * 2, 1);
    s.draw("divaz", cx + 40 * 2, cy + 40 * 3, 0);
    // The explosion is three cells wide and high, so its corner at column 3, row 3 makes it cover
    // columns and rows 3 to 5, centred on cell (4, 4).
    s.draw("explozie", cx + 40 * 3, cy + 40 * 3, 3);
    s.draw("status", 0, 401);
    // Counters exactly as the play screen places them.
    auto digits = [&](int value, int count, int& x, int y) {
        // Draws exactly count digits, leading zeros included, and moves the caller's x past them.
        // With value 107 and count 3, div runs 100, 10, 1 and picks 1, 0, 7, which are items 30,
        // 29 and 36. Digits above count are dropped.
        int div = 1;
        for (int i = 1; i < count; ++i) div *= 10;
        for (; div > 0; div /= 10) {
            const int d = (value / div) % 10;
            s.drawindex(29 + d, x, y);
            x += s.width(29 + d);
        }
    };
    s.drawindex(28, 20, 442);
    int x = 55;
    digits(3, 2, x, 441);
    s.drawindex(25, 500, 420);
    x = 540;
    digits(107, 3, x, 419);
    // Separators go where the digits left off: x already points behind the last digit, and the
    // separator's own width must be added before the next group.
    s.drawindex(39, x, 419);
    x += s.width(39);
    digits(120, 3, x, 419);
    s.drawindex(24, 505, 450);
    x = 540;
    digits(1, 2, x, 449);
    s.drawindex(40, x, 447);
    x += s.width(40);
    digits(23, 2, x, 449);
    x = 175;
    for (int i = 0; i < 6; ++i) {
        s.drawindex(26, x, 454);
        x += s.width(26) + 5;
    }
    if (paused) s.draw("pause", 258, 216);
    if (outcome == 1) s.draw("youmadeit", 206, 173);
    if (outcome == 2) s.draw("killed", 206, 173);
    if (outcome == 3) s.draw("aborted", 206, 173);
    const char* messages[] = {"You must colect all the infotrons before reach the exit!",
                              "Haha! Is seems to me that you just blocked you self."};
    for (int i = 0; i < 2; ++i) {
        const int y = 10 + 25 * i;
        s.draw("mesajfond", 70, y);
        const QFont f = arial(10);
        // Centres the message on x = 320 by stepping back half its width, measured in the same
        // font that text uses for 10 points.
        text(p, 320 - static_cast<int>(textwidth(f, messages[i])) / 2, y, 10, QColor(128, 0, 0), messages[i]);
    }
    return img;
}

// Every character pattern three times larger, on an empty cell and on a circuit.
QImage characterzoom(const ListWriter& game) {
    const int scale = 3;
    // Room for eight cells across, which is four patterns on two floors each, plus 150 pixels for
    // the name, and for fourteen rows. More patterns or items need a larger canvas, as drawing
    // outside it is clipped.
    QImage img = blank(20 + 8 * (40 * scale + 4) + 150, 20 + 14 * (40 * scale + 8), QColor(30, 30, 36));
    QPainter p(&img);
    int row = 0;
    for (const Item& item : game.items()) {
        // Only items one cell wide are shown. Their patterns lie side by side in the picture, so
        // its width divided by 40 gives their number.
        if (item.patternwidth != 40) continue;
        const int n = item.picture.width() / 40;
        for (int k = 0; k < n; ++k) {
            for (int floorkind = 0; floorkind < 2; ++floorkind) {
                QImage cell = blank(40, 40);
                {
                    QPainter c(&cell);
                    antialias(c);
                    painttile(c, floorkind ? 16 : 15, 0);
                    c.drawImage(0, 0, game.pattern(item.name, k));
                }
                // Pattern k takes columns 2k and 2k + 1, the empty cell first and the circuit
                // second. Pattern 3 on the circuit lands in column 7, at x = 10 + 7 * 124 = 878.
                p.drawImage(QRect(10 + (k * 2 + floorkind) * (40 * scale + 4), 10 + row * (40 * scale + 8), 40 * scale,
                                  40 * scale),
                            cell.scaled(40 * scale, 40 * scale));
            }
        }
        p.setPen(Qt::white);
        p.setFont(sans(14, true));
        p.drawText(QPointF(10 + 8 * (40 * scale + 4) + 10, 40 + row * (40 * scale + 8)), QString::fromStdString(item.name));
        ++row;
    }
    return img;
}

QImage endscreen(const ListWriter& game) {
    QImage img = blank(640, 480, Qt::black);
    QPainter p(&img);
    Screen s{game, p};
    s.draw("terminat", 0, 0);
    s.draw("termina", 125, 200);
    return img;
}

QImage editorscreen(const ListWriter& editor) {
    QImage img = blank(784, 480, Qt::black);
    QPainter p(&img);
    antialias(p);
    Screen s{editor, p};
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 16; ++c) {
            p.save();
            p.translate(40 * c, 40 * r);
            const int codes[] = {16, 16, 15, 12, 16, 20, 17, 32, 16, 18, 21, 16};
            // Walls fill the top row and left column; the other cells step through the array so
            // that neighbours differ in a fixed, repeatable pattern. Cell (1, 1) gives 7 + 3 = 10,
            // which is code 21.
            painttile(p, r == 0 || c == 0 ? 32 : codes[(r * 7 + c * 3) % 12], 0);
            p.restore();
        }
    for (int i = 0; i < 8; ++i)
        for (int j = 1; j <= 3; ++j) {
            s.draw("p", 41 * j + 600, 41 * i + 97);
            // The palette runs through codes 12 to 35, three to a row: i = 0, j = 1 gives 12 and i
            // = 7, j = 3 gives 35. Code 15 is skipped below and shows just the frame.
            const int code = i * 3 + j + 11;
            p.save();
            p.translate(41 * j + 600, 41 * i + 97);
            if (code != 15) painttile(p, code, 0);
            p.restore();
        }
    // Drawn after the palette cells, so it lies over them wherever the two overlap.
    s.draw("fondtop", 640, 0);
    p.save();
    p.translate(200, 200);
    painttile(p, 21, 0);
    p.restore();
    s.draw("mousex", 199, 199);
    s.draw("mouseup", 300, 5);
    s.draw("mousedown", 400 - 27, 462);
    s.draw("mouseleft", 4, 300);
    s.draw("mouse", 700, 250);
    return img;
}

} // namespace

void writesheets(const ListWriter& game, const ListWriter& menu, const ListWriter& editor,
                 const std::string& dir) {
    if (!QDir().mkpath(QString::fromStdString(dir))) throw std::runtime_error("cannot create " + dir);
    save(characterzoom(game), dir, "characters-zoom.png");
    {
        // The explosion at twice its size over a play field, pattern by pattern.
        QImage strip = blank(6 * 244 + 10, 2 * 244 + 10, QColor(30, 30, 36));
        QPainter p(&strip);
        for (int k = 0; k < 11; ++k) {
            QImage cell = blank(120, 120);
            QPainter c(&cell);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 3; ++x) {
                    c.save();
                    c.translate(40 * x, 40 * y);
                    painttile(c, (x + y) % 2 ? 16 : 15, 0);
                    c.restore();
                }
            c.drawImage(0, 0, game.pattern("explozie", k));
            // The painter is ended so that the cell is complete before it is copied into the
            // strip. Six cells fit in a row: k = 7 goes to column 1 of row 1, at (249, 249).
            c.end();
            p.drawImage(QRect(5 + (k % 6) * 244, 5 + (k / 6) * 244, 240, 240), cell);
        }
        p.end();
        save(strip, dir, "explosion-zoom.png");
    }
    save(menu.pattern("vantreo"), dir, "mock-intro.png");
    save(mainmenu(menu), dir, "mock-mainmenu.png");
    save(players(menu), dir, "mock-players.png");
    save(characterselect(menu), dir, "mock-character.png");
    for (int page = 1; page <= 7; ++page)
        save(information(menu, page), dir, "mock-info" + std::to_string(page) + ".png");
    save(credits(menu, 200), dir, "mock-credits-start.png");
    save(credits(menu, -500), dir, "mock-credits-middle.png");
    save(credits(menu, -1200), dir, "mock-credits-end.png");
    save(playscreen(game, 0, true), dir, "mock-play.png");
    save(playscreen(game, 1, false), dir, "mock-made-it.png");
    save(playscreen(game, 2, false), dir, "mock-killed.png");
    save(playscreen(game, 3, false), dir, "mock-aborted.png");
    save(endscreen(game), dir, "mock-end.png");
    save(editorscreen(editor), dir, "mock-editor.png");
}

} // namespace art
