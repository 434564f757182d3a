// The window's caption.
#include "editor/ui/caption.h"

#include <QFileInfo>

#include "editor/model/document.h"

QString documentname(const LevelsDocument& doc) {
    if (!doc.levelsfilename.empty())
        return QFileInfo(QString::fromLocal8Bit(doc.levelsfilename)).fileName();
    if (!doc.levelsfiletitle.empty()) return QString::fromLocal8Bit(doc.levelsfiletitle) + ".lev";
    return QStringLiteral("New levels file");
}

QString windowcaption(const LevelsDocument& doc, bool paused) {
    QString caption = kEditorTitle;
    if (doc.editing)
        caption =
            documentname(doc) + (doc.saved() ? "" : "*") + QStringLiteral(" \u2014 ") + caption;
    if (paused) caption += " [Pause]";
    return caption;
}
