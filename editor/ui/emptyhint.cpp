// The empty surface's hint.
#include "editor/ui/emptyhint.h"

#include <QFileInfo>
#include <QPainter>

#include "editor/model/canvasinput.h"

// Collects the hint as a list of lines chosen by whether a file is open, then draws them as one
// block of grey text. The recent files appear only in the branch without an open file, and only if
// there are some.
void drawemptyhint(QPainter& painter, const QRect& area, bool fileopen, const QStringList& recent) {
    QStringList lines;
    if (fileopen) {
        lines << "No level is on the canvas yet."
              << ""
              << "Options \u2192 Edit Levels (Ctrl+E) chooses the level to edit;"
              << "File \u2192 Add Level (Ctrl+L) makes a new one.";
    } else {
        lines << "No levels file is open."
              << ""
              << "File \u2192 New Levels File starts a new one;"
              << "File \u2192 Open Levels File opens one from disk.";
        if (!recent.isEmpty()) {
            lines << ""
                  << "File \u2192 Recent Files:";
            // Lists at most five files, numbered from 1 and without their folders: recent[0]
            // becomes "1" and its file name.
            for (int k = 0; k < recent.size() && k < 5; ++k)
                lines << QString("    %1  %2").arg(k + 1).arg(QFileInfo(recent[k]).fileName());
        }
        lines << ""
              << "Help \u2192 Contents explains the rest.";
    }
    // The caller's pen and font come back with restore(), so later drawing is not affected.
    painter.save();
    painter.setPen(QColor(170, 170, 170));
    QFont font = painter.font();
    font.setPointSize(11);
    painter.setFont(font);
    // In the level's part of the surface, where the canvas will be.
    const QRect text =
        QRect(area.left(), area.top(), std::min(area.width(), kCanvasWidth), area.height())
            .adjusted(60, 60, -40, -40);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, lines.join('\n'));
    painter.restore();
}
