// The programs' icons: the quill-and-nest emblem on the night board (the game) or on a level grid
// (the editor), one drawing scaled to each size with less detail where pixels are few.
#include "appicon.h"

#include "emblem.h"
#include "kit.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>
#include <stdexcept>

namespace art {

namespace {

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

void paintboard(QPainter& p, double s, bool editor) {
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QPainterPath shape;
    shape.addRoundedRect(tile, s * 0.18, s * 0.18);
    QLinearGradient g(0, 0, 0, s);
    if (editor) {
        g.setColorAt(0, QColor(34, 92, 120));
        g.setColorAt(1, QColor(12, 40, 62));
    } else {
        g.setColorAt(0, QColor(40, 46, 110));
        g.setColorAt(1, QColor(10, 12, 36));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    p.save();
    p.setClipPath(shape);
    if (editor) {
        // The editor's grid of level cells; fewer, on whole pixels, where pixels are few.
        const int cells = s < 32 ? 3 : 6;
        p.setPen(QPen(QColor(150, 220, 255, s < 32 ? 60 : 70), std::max(1.0, s / 96)));
        for (int k = 1; k < cells; ++k) {
            double at = s * k / cells;
            if (s < 48) at = std::floor(at) + 0.5;
            p.drawLine(QPointF(at, tile.top()), QPointF(at, tile.bottom()));
            p.drawLine(QPointF(tile.left(), at), QPointF(tile.right(), at));
        }
    } else if (s >= 48) {
        circuittraces(p, tile, 11, QColor(90, 170, 230, 70), static_cast<int>(s / 6));
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 140), std::max(1.0, s / 64)));
    p.drawPath(shape);
}

// Few pixels: a solid bowl, one egg and a straight quill, on whole pixels.
void paintsmallemblem(QPainter& p, int s) {
    const double u = s / 16.0;
    p.setPen(Qt::NoPen);
    // Quill: a pale vane leaning right with a dark spine.
    QPainterPath vane;
    vane.moveTo(7 * u, 10 * u);
    vane.lineTo(11 * u, 2 * u);
    vane.lineTo(14 * u, 2 * u);
    vane.lineTo(10 * u, 10 * u);
    vane.closeSubpath();
    p.setBrush(QColor(240, 236, 250));
    p.drawPath(vane);
    p.setPen(QPen(QColor(120, 90, 40), std::max(1.0, u)));
    p.drawLine(QPointF(8.5 * u, 10 * u), QPointF(13 * u, 2.5 * u));
    p.setPen(Qt::NoPen);
    // Egg, left of the quill so that it shows above the rim.
    p.setBrush(QColor(255, 130, 195));
    p.drawEllipse(QRectF(3 * u, 5 * u, 4 * u, 5 * u));
    // Bowl: a half disc in two browns so that its rim reads.
    QPainterPath bowl;
    bowl.moveTo(2 * u, 9 * u);
    bowl.lineTo(14 * u, 9 * u);
    bowl.quadTo(14 * u, 14 * u, 8 * u, 14 * u);
    bowl.quadTo(2 * u, 14 * u, 2 * u, 9 * u);
    p.setBrush(QColor(130, 82, 38));
    p.drawPath(bowl);
    p.setBrush(QColor(200, 150, 80));
    p.drawRect(QRectF(2 * u, 9 * u, 12 * u, u));
}

} // namespace

QImage appicon(int size, bool editor) {
    // Small sizes are drawn straight onto their pixels; large ones supersampled for smooth twigs.
    if (size < 48) {
        QImage img = blank(size, size);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        paintboard(p, size, editor);
        p.setRenderHint(QPainter::Antialiasing, size >= 32);
        paintsmallemblem(p, size);
        return img;
    }
    return supersampled(size, size, 2, [&](QPainter& p) {
        const double s = size;
        paintboard(p, s, editor);
        paintemblem(p, QPointF(s * 0.5, s * 0.56), s * 0.78);
    });
}

void writeappicons(const std::string& dir) {
    for (int size : kSizes) {
        const QString folder =
            QString::fromStdString(dir) + QString("/hicolor/%1x%1/apps").arg(size);
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot create " + folder.toStdString());
        for (bool editor : {false, true}) {
            const QString file = folder + (editor ? "/quillnest-editor.png" : "/quillnest.png");
            if (!appicon(size, editor).save(file, "PNG"))
                throw std::runtime_error("cannot write " + file.toStdString());
        }
    }
}

} // namespace art
