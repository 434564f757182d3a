// Parsing and writing manifest lines: "name|file.png|pw|ph|sw|sh|transparency" or "name|file.wav".
#include "tools/pack/manifest.h"

#include <charconv>

#include "shared/fileerror.h"

namespace {

// Turns manifest text into entries, and an item back into a line with the same field order, so
// that extracting and packing agree. parsemanifest cuts the text into lines, trims and splits each
// one and converts its number fields with parseint. The pieces are views into the caller's text,
// and only what goes into a ManifestEntry is copied. The first bad line throws a FormatError, so a
// caller gets either all entries or none.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is dropped at this end so that files with CRLF line ends read the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> splitfields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = line.find('|', start);
        // Empty fields are kept so that the field count stays meaningful: "a||b" gives three
        // fields and "a|" gives two. Even a line without a bar gives one, so fields[0] always
        // exists.
        fields.push_back(
            trim(line.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) return fields;
        start = bar + 1;
    }
}

int32_t parseint(std::string_view field, const char* what, const std::string& where) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be used up: "12px" and "+4" are refused, as is a value outside int32_t.
    // "-3" passes, so limits on the range are up to the caller.
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        throw FormatError(where + ": " + what + " \"" + std::string(field) +
                          "\" is not a whole number");
    return value;
}

} // namespace

std::vector<ManifestEntry> parsemanifest(std::string_view text, const std::string& source) {
    std::vector<ManifestEntry> entries;
    // Text editors on some systems start UTF-8 files with a byte order mark.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineno = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line =
            trim(text.substr(start, end == std::string_view::npos ? end : end - start));
        // A last line without a line break is still read, and a text that ends in one gives no
        // extra empty line.
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what a text
        // editor shows.
        ++lineno;
        if (line.empty() || line.front() == '#') continue;

        std::string where = source + ":" + std::to_string(lineno);
        auto fields = splitfields(line);
        ManifestEntry entry;
        entry.line = lineno;
        entry.item.name = std::string(fields[0]);
        // The field count alone decides the kind; the extension of the file plays no part.
        if (fields.size() == 2) {
            entry.item.kind = dxg::ItemKind::Wave;
        } else if (fields.size() == 7) {
            entry.item.kind = dxg::ItemKind::Image;
            entry.item.patternwidth = parseint(fields[2], "pattern width", where);
            entry.item.patternheight = parseint(fields[3], "pattern height", where);
            entry.item.skipwidth = parseint(fields[4], "skip width", where);
            entry.item.skipheight = parseint(fields[5], "skip height", where);
            // Zero and negative values get through parseint, so the pattern size is tested here.
            // The skip values have no limit at this point.
            if (entry.item.patternwidth <= 0 || entry.item.patternheight <= 0)
                throw FormatError(where + ": pattern size must be positive");
            if (!dxg::parsetransparency(fields[6], entry.item.transparency))
                throw FormatError(where + ": transparency \"" + std::string(fields[6]) +
                                  "\" is not none, key or alpha");
        } else {
            throw FormatError(where +
                              ": expected 2 fields (wave) or 7 fields (image) separated "
                              "by '|', found " +
                              std::to_string(fields.size()));
        }
        if (fields[1].empty()) throw FormatError(where + ": no file named");
        entry.file = std::string(fields[1]);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The fields must keep the order and count that parsemanifest expects, two for a wave and seven
// for an image, as in "gem|004-gem.png|16|16|0|0|key".
std::string manifestline(const dxg::Item& item, const std::string& file) {
    if (item.kind == dxg::ItemKind::Wave) return item.name + "|" + file;
    return item.name + "|" + file + "|" + std::to_string(item.patternwidth) + "|" +
           std::to_string(item.patternheight) + "|" + std::to_string(item.skipwidth) + "|" +
           std::to_string(item.skipheight) + "|" + dxg::transparencyname(item.transparency);
}
