// The levels dialog's fields as texts: showing a level, converting and checking the fields,
// and applying them to a level record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/levelrecord.h"

struct LevelFields {
    std::string name;
    std::string graphics;
    std::string width;
    std::string height;
    std::string needed;
    std::string startcolumn;
    std::string startrow;
};

LevelFields showproperties(const LevelRecord& level);

// The whole text as a decimal number; otherwise error := "'TEXT' is not a valid integer value".
std::optional<int32_t> parseinteger(const std::string& text, std::string& error);
// The first field (width, height, needed, start column, start row) that is not a number, as its
// error message; nothing when all convert.
std::optional<std::string> convertfields(const LevelFields& fields);

// The ten checks of the size and start position, in order, each correcting its field; the
// messages of the failed ones in order (none: the fields may be applied). The fields must convert.
std::vector<std::string> checklevelfields(LevelFields& fields);

// Applies checked fields: name, graphics, size (cells that a larger size brings into the level
// are reset to new cells), start and needed.
void applylevelfields(LevelRecord& level, const LevelFields& fields);
