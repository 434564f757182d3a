// The checks and corrections of a level's size and start position.
#include "editor/model/levelfields.h"

#include <charconv>

#include "editor/model/document.h"
#include "editor/model/startcell.h"

// Carries a level's properties between the record and the dialog's texts. showproperties fills the
// texts; on the way back convertfields must report no error, then checklevelfields corrects sizes
// and start, and applylevelfields writes the result. The order matters because valueof turns a
// text that is not a number into 0 without a message.
LevelFields showproperties(const LevelRecord& level) {
    LevelFields f;
    f.name = level.levelname;
    f.graphics = level.graphicsfile;
    f.width = std::to_string(level.width);
    f.height = std::to_string(level.height);
    f.needed = std::to_string(level.needed);
    f.startcolumn = std::to_string(pixeltocell(level.startx));
    f.startrow = std::to_string(pixeltocell(level.starty));
    return f;
}

std::optional<int32_t> parseinteger(const std::string& text, std::string& error) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus, so a plus is skipped here. A lone "+"
    // leaves nothing to read and is refused.
    if (first != last && *first == '+') ++first;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // end != last refuses trailing text such as "12a", and ec also reports a number too large for
    // 32 bits.
    if (text.empty() || ec != std::errc() || end != last || first == last) {
        error = "'" + text + "' is not a valid integer value";
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> convertfields(const LevelFields& fields) {
    for (const std::string* text : {&fields.width, &fields.height, &fields.needed,
                                    &fields.startcolumn, &fields.startrow}) {
        std::string error;
        if (!parseinteger(*text, error)) return error;
    }
    return std::nullopt;
}

namespace {

int32_t valueof(const std::string& text) {
    std::string error;
    return parseinteger(text, error).value_or(0);
}

// Checks 1-3 (or 4-6): the bounds, then evenness, on one size field.
void checksize(std::string& field, const char* what, std::vector<std::string>& messages) {
    if (valueof(field) < 6) {
        field = "6";
        messages.push_back(std::string("The minimum ") + what + " is 6!");
    }
    if (valueof(field) > 70) {
        field = "70";
        messages.push_back(std::string("The maximum ") + what + " is 70.");
    }
    // The value lies between 6 and 70 by now, so the remainder cannot be negative and subtracting
    // 1 cannot fall below the minimum: 15 becomes 14. Both bounds are even, so a field corrected
    // above passes.
    if (valueof(field) % 2 == 1) {
        field = std::to_string(valueof(field) - 1);
        messages.push_back(std::string("The ") + what + " cannot have an impair value!");
    }
}

void checkstart(std::string& field, const std::string& limit, const char* what,
                std::vector<std::string>& messages) {
    if (valueof(field) < 1) {
        field = "1";
        messages.push_back(std::string("Edit start position ") + what +
                           " cannot be smaller that 1!");
    }
    if (valueof(field) > valueof(limit)) {
        field = limit;
        messages.push_back(std::string("Edit start position ") + what +
                           " cannot be bigger than " + limit + "!");
    }
}

} // namespace

// The sizes go first because the start is compared with the corrected limits: a width of 31
// becomes 30, and a start column of 31 is then cut to 30 as well.
std::vector<std::string> checklevelfields(LevelFields& f) {
    std::vector<std::string> messages;
    checksize(f.width, "width", messages);
    checksize(f.height, "height", messages);
    checkstart(f.startcolumn, f.width, "column", messages);
    checkstart(f.startrow, f.height, "row", messages);
    return messages;
}

void applylevelfields(LevelRecord& level, const LevelFields& f) {
    level.levelname = f.name;
    level.graphicsfile = f.graphics;
    const tcell fresh = newcell();
    const int w = valueof(f.width);
    // level.width must still hold the old width here. Growing from 10 by 8 to 12 by 10 resets
    // columns 11 and 12 in rows 1 to 8, then rows 9 and 10 over all 12 columns. A smaller size
    // clears nothing; the cells left outside are reset when the level grows over them again.
    if (w > level.width)
        for (int r = 1; r <= level.height; ++r)
            for (int c = level.width + 1; c <= w; ++c)
                level.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = fresh;
    level.width = w;
    const int h = valueof(f.height);
    if (h > level.height)
        for (int r = level.height + 1; r <= h; ++r)
            for (int c = 1; c <= w; ++c)
                level.cells[static_cast<size_t>(r)][static_cast<size_t>(c)] = fresh;
    level.height = h;
    // The record stores pixels, not cell numbers: column 3 becomes 3 * 40 + 20 = 140.
    // showproperties converts back with pixeltocell.
    level.startx = valueof(f.startcolumn) * 40 + 20;
    level.starty = valueof(f.startrow) * 40 + 20;
    level.needed = valueof(f.needed);
}
