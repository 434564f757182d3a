// The view's clamps.
#include "editor/model/viewclamp.h"

#include <algorithm>

#include "editor/model/canvasinput.h"
#include "editor/model/document.h"

void clampview(LevelsDocument& doc) {
    const LevelRecord* level = doc.current();
    const uint64_t shown = level ? doc.recordid(doc.currentlevel) : 0;
    if (shown != doc.shownlevel) {
        doc.scrollx = 0;
        doc.scrolly = 0;
        doc.shownlevel = shown;
    }
    doc.scrolly = std::max(doc.scrolly, 0.0);
    doc.scrollx = std::max(doc.scrollx, 0.0);
    if (!level) return;
    doc.scrolly = std::min(doc.scrolly, level->height * 40.0 - kCanvasHeight);
    doc.scrollx = std::min(doc.scrollx, level->width * 40.0 - kCanvasWidth);
}
