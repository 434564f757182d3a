// A document with one open level on a running canvas, and a graphics set's image widths.
#pragma once

#include <vector>

#include "editor/model/document.h"

struct EditorFixture {
    LevelsDocument doc;
    std::vector<int> widths = std::vector<int>(73, 40);

    EditorFixture() {
        reseteditor(doc);
        addlevelrecord(doc);
        doc.canvasrunning = true;
    }
    const tcell& cell(int row, int column) const {
        return doc.current()->cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
};

#include <gtest/gtest.h>

class EditorTest : public EditorFixture, public ::testing::Test {};
