// A block of cells on the system clipboard: the editor's own form for its windows and a text
// map for everyone else.
#pragma once

#include <optional>

#include "editor/model/cellblock.h"

void putblock(const CellBlock& block);
// The clipboard's block, from the editor's own form or else from a text map; nothing when the
// clipboard holds neither.
std::optional<CellBlock> takeblock();
