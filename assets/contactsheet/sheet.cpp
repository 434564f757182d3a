// Contact sheets: every item and pattern of a list, labelled, on one picture.
#include "sheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <vector>

// Decodes the PNG pictures of a list and arranges them with captions on one sheet. contactsheet
// works in three steps: it measures a block for each item, flows the blocks into lines, and paints
// them once the sheet's height is known. Measuring and painting both call patternsperline with the
// same scaled width, and must, or patterns would spill out of their blocks. decodeitem also serves
// the scene drawing.
QImage decodeitem(const dxg::Item& item) {
    QImage image = QImage::fromData(item.payload.data(), int(item.payload.size()), "PNG")
                       .convertToFormat(QImage::Format_ARGB32);
    if (item.transparency == dxg::Transparency::Key)
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Key transparency is all or nothing, so partial alpha is settled at 128: 200 becomes
            // opaque with its colour kept, 100 becomes fully clear.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
        }
    return image;
}

namespace {

constexpr int kSheetWidth = 1800;
constexpr int kGap = 10;
// Room for the two text lines above the patterns, with baselines at 12 and 25.
constexpr int kCaption = 30;

void checker(QPainter& p, const QRect& r) {
    p.save();
    // The 8 pixel squares can run past the right and bottom edges, so they are clipped. The
    // restore below lifts the clip again, otherwise the text that follows would be cut off.
    p.setClipRect(r);
    for (int y = r.top(); y < r.bottom(); y += 8)
        for (int x = r.left(); x < r.right(); x += 8)
            p.fillRect(x, y, 8, 8,
                       ((x - r.left()) / 8 + (y - r.top()) / 8) % 2 ? QColor(150, 150, 160)
                                                                    : QColor(110, 110, 120));
    p.restore();
}

// A picture of several rows of patterns keeps its own layout when it fits; others flow.
int patternsperline(const dxg::Item& item, int shownwidth) {
    // At least 1, because callers divide by the result. Patterns shown 80 wide fit 1780 / 84 = 21
    // times, so a single strip of 30 takes two lines.
    int fit = std::max(1, (kSheetWidth - 20) / (shownwidth + 4));
    int columns = item.width / item.patternwidth;
    if (item.height > item.patternheight && columns <= fit) return columns;
    return std::min(item.patterncount(), fit);
}

// The index is the item's place in the list, not among the blocks, since a sheet may start at a
// later item. Width and height include the captions.
struct Block {
    size_t index;
    int width = 0, height = 0; // on the sheet
    int scale = 1;
};

} // namespace

QImage contactsheet(const dxg::List& list, const QString& title, size_t first, size_t last) {
    // Lay the items out in flowing lines; small patterns are shown twice their size.
    std::vector<Block> blocks;
    // Both ends are inclusive, and the size test keeps a huge last within the list. An empty range
    // still gives a sheet with its title.
    for (size_t i = first; i < list.size() && i <= last; ++i) {
        const dxg::Item& item = list.item(i);
        Block b{i};
        if (item.kind == dxg::ItemKind::Wave) {
            b.width = 260;
            b.height = kCaption;
        } else {
            b.scale = item.patternwidth <= 120 && item.patternheight <= 120 ? 2 : 1;
            int pw = item.patternwidth * b.scale, ph = item.patternheight * b.scale;
            int perline = patternsperline(item, pw);
            // Rounds up, so 30 patterns at 21 a line give 2 lines.
            int lines = (item.patterncount() + perline - 1) / perline;
            b.width = std::max(260, perline * (pw + 4));
            b.height = kCaption + lines * (ph + 16);
        }
        blocks.push_back(b);
    }
    std::vector<QPoint> at(blocks.size());
    int x = kGap, y = 40, lineheight = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
        // The second test keeps a block wider than the sheet on the line it has just started,
        // instead of leaving an empty line above it.
        if (x + blocks[k].width > kSheetWidth && x > kGap) {
            x = kGap;
            y += lineheight + kGap;
            lineheight = 0;
        }
        at[k] = QPoint(x, y);
        x += blocks[k].width + kGap * 2;
        lineheight = std::max(lineheight, blocks[k].height);
    }
    QImage sheet(kSheetWidth, y + lineheight + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(40, 42, 48));
    QPainter p(&sheet);
    QFont big("Liberation Sans");
    big.setPixelSize(20);
    big.setBold(true);
    QFont small("Liberation Sans");
    small.setPixelSize(11);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QPoint(kGap, 27), title + QString("  (%1 items)").arg(list.size()));
    for (size_t k = 0; k < blocks.size(); ++k) {
        const dxg::Item& item = list.item(blocks[k].index);
        QPoint o = at[k];
        p.setFont(small);
        p.setPen(QColor(255, 230, 140));
        QString caption =
            QString("%1 %2").arg(blocks[k].index).arg(QString::fromStdString(item.name));
        p.drawText(QPoint(o.x(), o.y() + 12), caption);
        p.setPen(QColor(190, 190, 200));
        if (item.kind == dxg::ItemKind::Wave) {
            p.drawText(QPoint(o.x(), o.y() + 25),
                       QString("wave, %1 bytes").arg(item.payload.size()));
            continue;
        }
        p.drawText(QPoint(o.x(), o.y() + 25), QString("%1x%2, pattern %3x%4 x%5, skip %6,%7, %8")
                                                  .arg(item.width)
                                                  .arg(item.height)
                                                  .arg(item.patternwidth)
                                                  .arg(item.patternheight)
                                                  .arg(item.patterncount())
                                                  .arg(item.skipwidth)
                                                  .arg(item.skipheight)
                                                  .arg(dxg::transparencyname(item.transparency)));
        QImage picture = decodeitem(item);
        int s = blocks[k].scale, pw = item.patternwidth * s, ph = item.patternheight * s;
        int perline = patternsperline(item, pw);
        int columns = item.width / item.patternwidth;
        for (int n = 0; n < item.patterncount(); ++n) {
            QRect target(o.x() + (n % perline) * (pw + 4),
                         o.y() + kCaption + (n / perline) * (ph + 16), pw, ph);
            // Painted before the pattern so that transparent parts show the checks.
            checker(p, target);
            QRect source((n % columns) * item.patternwidth, (n / columns) * item.patternheight,
                         item.patternwidth, item.patternheight);
            p.drawImage(target, picture, source);
            p.setPen(QColor(160, 160, 170));
            p.drawText(QPoint(target.left(), target.bottom() + 13), QString::number(n));
        }
    }
    p.end();
    return sheet;
}
