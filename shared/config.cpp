// The configuration file "Quillnest.cfg": a text file read by the position of its entries.
#include "shared/config.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <vector>

#include "shared/atomicfile.h"
#include "shared/filebytes.h"
#include "shared/printable.h"

namespace {

// Walks the text as the reader of the format does: lines are skipped, values found by "=" and ";".
class ConfigReader {
  public:
    // Both arguments are kept as views, so the text and the name must outlive the reader.
    ConfigReader(std::string_view text, std::string_view name) : text_(text), name_(name) {}

    // Reads to the end of the current line and past its line end.
    void skipline() {
        size_t end = text_.find('\n', pos_);
        // A last line without a line end leaves the position at the end of the text, where further
        // skips do nothing.
        pos_ = end == text_.npos ? text_.size() : end + 1;
    }
    void skiplines(int count) {
        for (int i = 0; i < count; ++i)
            skipline();
    }

    // Whatever precedes the "=" is ignored; the one character after it is dropped; the value
    // runs to the next ";"; the rest of that line is skipped.
    std::string readvalue(std::string_view entry) {
        // The search is not confined to the current line, and the entry's name is used only in
        // messages. An entry missing from the file is therefore not noticed here: the next "=" is
        // taken in its place.
        size_t equals = text_.find('=', pos_);
        if (equals == text_.npos) fail("file ends before the \"" + std::string(entry) + "\" entry");
        // In "Speed = 5;" the "=" is at 6, so the value starts at 8 and is "5". Written as
        // "Speed=5;" the 5 itself would be dropped and the value would be empty.
        pos_ = std::min(equals + 2, text_.size());
        size_t end = text_.find(';', pos_);
        if (end == text_.npos)
            fail("file ends before the \";\" of the \"" + std::string(entry) + "\" entry");
        std::string value(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        // Anything between the ";" and the line end is passed over, the CR included. The next read
        // starts on a fresh line, which the fixed line counts in parseconfiguration rely on.
        skipline();
        return value;
    }

    int32_t readinteger(std::string_view entry) {
        std::string value = readvalue(entry);
        const char* first = value.data();
        const char* last = first + value.size();
        // from_chars takes a leading "-" but not a "+", so the plus is stepped over first.
        if (first != last && *first == '+') ++first;
        int32_t number = 0;
        auto [stop, error] = std::from_chars(first, last, number);
        // Refuses an empty value, a number outside 32 bits and anything left over: "5 " fails
        // because stop is still before the space.
        if (first == last || error != std::errc() || stop != last)
            fail("the \"" + std::string(entry) + "\" value \"" + value +
                 "\" is not a whole number");
        return number;
    }

    int32_t readcount(std::string_view entry, int32_t capacity, bool negativeallowed) {
        int32_t count = readinteger(entry);
        // The callers use the count as the highest index of their loops, so it has to be capped
        // before it is returned.
        if (count > capacity || (count < 0 && !negativeallowed))
            fail("the \"" + std::string(entry) + "\" value is " + std::to_string(count) +
                 "; it must be 0 to " + std::to_string(capacity));
        return count;
    }

    [[noreturn]] void fail(const std::string& problem) const {
        throw FormatError(printable(std::string(name_) + ": " + problem));
    }

  private:
    std::string_view text_;
    std::string_view name_;
    size_t pos_ = 0;
};

// The reader looks for the LF alone, so files with plain LF line ends are read as well.
constexpr const char* kLineEnd = "\r\n";

void writeline(std::string& out, std::string_view line) {
    out += line;
    out += kLineEnd;
}

// The key, the value and ";"; a ";" inside the value could not be read back whole.
void writevalue(std::string& out, std::string_view key, std::string_view value) {
    // Keys are passed with their " = ", and the message cuts those three characters off: "Speed =
    // " is reported as "Speed". A key without that ending would lose part of its name.
    if (value.find(';') != value.npos)
        throw FormatError("the \"" + std::string(key.substr(0, key.size() - 3)) + "\" value \"" +
                          std::string(value) + "\" holds a \";\", which the file cannot store");
    out += key;
    out += value;
    out += ';';
    out += kLineEnd;
}

const char* boolword(bool value) {
    return value ? "true" : "false";
}

} // namespace

void parseconfiguration(std::string_view text, std::string_view name, Configuration& config) {
    ConfigReader in(text, name);
    // The skipped lines here and below mirror the headings and blank lines formatconfiguration
    // writes. Their wording is free, but their number must change in both functions together.
    in.skiplines(3);
    // The words are compared exactly, case and spaces included. Anything but "Divaz", or "true"
    // for the switches below, reads as false and is not an error.
    config.ballcharacter = in.readvalue("Character") == "Divaz";
    config.showtips = in.readvalue("Show tips") == "true";
    config.musicenabled = in.readvalue("Music enabled") == "true";
    config.soundsenabled = in.readvalue("Sounds enabled") == "true";
    config.speed = in.readinteger("Speed");
    config.levelsfile = in.readvalue("Levels File");
    in.skiplines(3);
    config.songcount = in.readcount("Number of songs", kMaxSongs, false);
    in.skipline();
    // Songs are numbered from 1. Entries above the count keep whatever config held before the
    // call.
    for (int k = 1; k <= config.songcount; ++k)
        config.songs[k] = in.readvalue("Song" + std::to_string(k));
    // The blank line after the songs, three heading lines and another blank line.
    in.skiplines(5);
    // A negative count is kept, and then neither the menu song nor any level song is read.
    config.levelsongcount = in.readcount("Number of levels", kMaxLevelSongs, true);
    in.skipline();
    if (config.levelsongcount < 0) return;
    config.menusong = in.readinteger("Menu");
    for (int k = 1; k <= config.levelsongcount; ++k)
        config.levelsongs[k] = in.readinteger("Level" + std::to_string(k));
}

void readconfiguration(const std::string& path, Configuration& config) {
    std::vector<uint8_t> bytes = readwholefile(path, kMaxConfigurationBytes);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Messages name the file without its folder.
    parseconfiguration(text, std::filesystem::path(path).filename().string(), config);
}

std::string formatconfiguration(const Configuration& config) {
    // Both counts are checked before the loops below use them as indexes.
    if (config.songcount < 0 || config.songcount > kMaxSongs)
        throw FormatError("the number of songs is " + std::to_string(config.songcount) +
                          "; it must be 0 to " + std::to_string(kMaxSongs));
    // There is no lower bound: a negative count is written as it stands and its loop writes no
    // entries. The menu song is still written, but parseconfiguration stops before it.
    if (config.levelsongcount > kMaxLevelSongs)
        throw FormatError("the number of level songs is " + std::to_string(config.levelsongcount) +
                          "; it must be at most " + std::to_string(kMaxLevelSongs));
    std::string out;
    writeline(out, "- Quillnest configuration - this is an internal configuration file -");
    writeline(out, "------------------ Please be carefull if modify! -------------------");
    writeline(out, "");
    writevalue(out, "Character = ", config.ballcharacter ? "Divaz" : "Murphy");
    writevalue(out, "Show tips = ", boolword(config.showtips));
    writevalue(out, "Music enabled = ", boolword(config.musicenabled));
    writevalue(out, "Sounds enabled = ", boolword(config.soundsenabled));
    writevalue(out, "Speed = ", std::to_string(config.speed));
    writevalue(out, "Levels File = ", config.levelsfile);
    writeline(out, "");
    writeline(out, "------------------------ Music configuration -----------------------");
    writeline(out, "");
    writevalue(out, "Number of songs = ", std::to_string(config.songcount));
    writeline(out, "");
    for (int k = 1; k <= config.songcount; ++k)
        writevalue(out, "Song" + std::to_string(k) + " = ", config.songs[k]);
    writeline(out, "");
    writeline(out, "------------------------ Levels songs ------------------------------");
    writeline(out, "------------- At every level will be a song number -----------------");
    writeline(out, "----- 0 means random, the game will choose one of the songs --------");
    writeline(out, "");
    writevalue(out, "Number of levels = ", std::to_string(config.levelsongcount));
    writeline(out, "");
    writevalue(out, "Menu = ", std::to_string(config.menusong));
    for (int k = 1; k <= config.levelsongcount; ++k)
        writevalue(out, "Level" + std::to_string(k) + " = ", std::to_string(config.levelsongs[k]));
    // Parsing ends with the last level song, so these closing lines are never looked at.
    writeline(out, "");
    writeline(out, "--------------------- End of configuration file --------------------");
    return out;
}

void writeconfiguration(const std::string& path, const Configuration& config) {
    std::string text;
    try {
        text = formatconfiguration(config);
    } catch (const FormatError& error) {
        // formatconfiguration does not know the path, so the file's name is put before its message
        // here.
        throw FormatError(std::filesystem::path(path).filename().string() + ": " + error.what());
    }
    // Reached only once the whole text has been formatted, so a refused setting leaves the file
    // untouched.
    replacefileatomically(path, text);
}

void mergeconfiguration(const Configuration& base, const Configuration& mine,
                        Configuration& ondisk) {
    // With a base speed of 5 and 7 on disk, a speed still at 5 leaves the 7, while one changed to
    // 6 replaces it.
    auto take = [](const auto& was, const auto& now, auto& into) {
        if (now != was) into = now;
    };
    take(base.ballcharacter, mine.ballcharacter, ondisk.ballcharacter);
    take(base.showtips, mine.showtips, ondisk.showtips);
    take(base.musicenabled, mine.musicenabled, ondisk.musicenabled);
    take(base.soundsenabled, mine.soundsenabled, ondisk.soundsenabled);
    take(base.speed, mine.speed, ondisk.speed);
    take(base.levelsfile, mine.levelsfile, ondisk.levelsfile);
    // A count and its entries belong together: half of one list over the other means nothing.
    if (mine.songcount != base.songcount || mine.songs != base.songs) {
        ondisk.songcount = mine.songcount;
        ondisk.songs = mine.songs;
    }
    // The menu song travels with the level songs: changing it alone also puts this program's whole
    // level list over the one on disk.
    if (mine.levelsongcount != base.levelsongcount || mine.menusong != base.menusong ||
        mine.levelsongs != base.levelsongs) {
        ondisk.levelsongcount = mine.levelsongcount;
        ondisk.menusong = mine.menusong;
        ondisk.levelsongs = mine.levelsongs;
    }
}

namespace {

// What a save writes: the settings config changed from base over what the file holds now
// (nothing when there is no file).
std::vector<uint8_t> savedbytes(const std::optional<std::vector<uint8_t>>& current,
                                const std::string& name, const Configuration& base,
                                const Configuration& config) {
    // Stands as it is when there is no file or when parsing fails.
    Configuration merged = config;
    if (current) {
        const std::string_view text(reinterpret_cast<const char*>(current->data()),
                                    current->size());
        // Starts from config because parsing may leave fields unset, such as songs above the count
        // or the menu song after a negative count. Those then hold this program's values.
        Configuration ondisk = config;
        try {
            parseconfiguration(text, name, ondisk);
            mergeconfiguration(base, config, ondisk);
            // Assigned only after parsing and merging have both succeeded, so settings from a
            // half-read file are never saved.
            merged = ondisk;
        } catch (const FormatError&) {
            // A damaged file holds nothing to keep: it is replaced by this program's settings.
        }
    }
    std::string text;
    try {
        text = formatconfiguration(merged);
    } catch (const FormatError& error) {
        // This leaves through updatefileatomically before it starts to write, so the old file
        // stays.
        throw FormatError(name + ": " + error.what());
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

void saveconfiguration(const std::string& path, Configuration& base, const Configuration& config) {
    const std::string name = std::filesystem::path(path).filename().string();
    // The callback runs while the directory's lock is held, and it compares against base as it was
    // before this save.
    updatefileatomically(path, kMaxConfigurationBytes, [&](const auto& current) {
        return savedbytes(current, name, base, config);
    });
    // Not reached when the update throws: base then still differs from config, and the next save
    // tries the same changes again. It takes config rather than the merged settings, so a value
    // another program wrote does not show up as a change made here.
    base = config;
}
