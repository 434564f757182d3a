// Contact sheets of ".dxg" lists and sample scenes of graphics sets.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "shared/dxg.h"

struct LevelRecord;

// Every item with its index, name and sizes, and every pattern with its number; colour-keyed
// pictures are shown as the game draws them (alpha cut at 128) over a checkerboard.
// Items first..last only, when given.
QImage contactsheet(const dxg::List& list, const QString& title, size_t first = 0,
                    size_t last = SIZE_MAX);

// The picture of one item, decoded; colour-keyed pictures get all-or-nothing alpha.
QImage decodeitem(const dxg::Item& item);

// A 16 x 12 cell scene drawn with a graphics set the way the game draws cells: background, three
// passes, skip offsets (and the 168-pixel rule). sprites, when not empty, supplies the player.
QImage samplescene(const dxg::List& set, const dxg::List* sprites);

// The game's 640 x 400 view of a level at its top-left corner (16 x 10 cells, the border ring
// included), drawn with the given set whatever set the level names; the player at its start.
QImage levelview(const dxg::List& set, const dxg::List* sprites, const LevelRecord& level);

// The whole level with its border ring, 40 pixels a cell, drawn with the given set.
QImage wholelevel(const dxg::List& set, const dxg::List* sprites, const LevelRecord& level);
