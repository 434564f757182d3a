// The view's clamps.
#include "editor/model/viewclamp.h"

#include <algorithm>

#include "editor/model/canvasinput.h"
#include "editor/model/document.h"

// Compares the current record's id with the one last shown and rewinds the scroll when they
// differ, then limits the scroll on both axes.
void clampview(LevelsDocument& doc, const CanvasView& view) {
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
    // The far limit comes last and may be negative: 10 rows of 40 pixels in a view 600 high give
    // -200.
    doc.scrolly = std::min(doc.scrolly, double(level->height) * view.cellpixels - view.height);
    doc.scrollx = std::min(doc.scrollx, double(level->width) * view.cellpixels - view.panelx());
}
