// The configuration file: exact layout, the reader's rules, damaged files.
#include "shared/config.h"

#include "testfiles.h"

namespace {

// The layout test compares the whole file byte for byte, so the spelling and the CR LF line ends
// here must match the writer exactly. The text has no "=", which lets the damaged-file test use it
// as a file without entries.
const char* const kHead = "- Quillnest configuration - this is an internal configuration file -\r\n"
                          "------------------ Please be carefull if modify! -------------------\r\n"
                          "\r\n";

// The file the writer makes from the default settings.
std::string defaulttext() {
    // The conversion to std::string comes first because two character pointers cannot be added.
    return std::string(kHead) +
           "Character = Murphy;\r\n"
           "Show tips = true;\r\n"
           "Music enabled = true;\r\n"
           "Sounds enabled = true;\r\n"
           "Speed = 300;\r\n"
           "Levels File = Quillnest.lev;\r\n"
           "\r\n"
           "------------------------ Music configuration -----------------------\r\n"
           "\r\n"
           "Number of songs = 0;\r\n"
           "\r\n"
           "\r\n"
           "------------------------ Levels songs ------------------------------\r\n"
           "------------- At every level will be a song number -----------------\r\n"
           "----- 0 means random, the game will choose one of the songs --------\r\n"
           "\r\n"
           "Number of levels = 0;\r\n"
           "\r\n"
           "Menu = 0;\r\n"
           "\r\n"
           "--------------------- End of configuration file --------------------\r\n";
}

// The values differ from the defaults in nearly every field, so a setting the reader or writer
// skips shows up in a comparison. Several are edge cases that must survive a round trip: a space
// in a file name, a "=" inside a value, an empty song and a negative level song.
Configuration sampleconfig() {
    Configuration config;
    config.ballcharacter = true;
    config.showtips = false;
    config.musicenabled = false;
    config.soundsenabled = true;
    config.speed = 215;
    config.levelsfile = "My Levels.LEV";
    config.songcount = 3;
    // A song is stored at the index it has in the file, so Song1 is songs[1]; index 0 is not set
    // here.
    config.songs[1] = "menu.ogg";
    // Only the first "=" of a line separates key and value; the second one must stay part of the
    // name.
    config.songs[2] = "deep=cave.ogg";
    config.songs[3] = "";
    config.levelsongcount = 4;
    config.menusong = 2;
    config.levelsongs[1] = 0;
    config.levelsongs[2] = 3;
    // Song numbers of levels are not checked against the song count or for their sign, so -7 is
    // written and read back as it is.
    config.levelsongs[3] = -7;
    config.levelsongs[4] = 1;
    return config;
}

// Both lists are compared whole, entries beyond the counts included, so a reader that put
// something in an unused entry would fail here. EXPECT rather than ASSERT reports all differing
// fields in one run.
void expectsameconfig(const Configuration& a, const Configuration& b) {
    EXPECT_EQ(a.ballcharacter, b.ballcharacter);
    EXPECT_EQ(a.showtips, b.showtips);
    EXPECT_EQ(a.musicenabled, b.musicenabled);
    EXPECT_EQ(a.soundsenabled, b.soundsenabled);
    EXPECT_EQ(a.speed, b.speed);
    EXPECT_EQ(a.levelsfile, b.levelsfile);
    EXPECT_EQ(a.songcount, b.songcount);
    EXPECT_EQ(a.songs, b.songs);
    EXPECT_EQ(a.levelsongcount, b.levelsongcount);
    EXPECT_EQ(a.menusong, b.menusong);
    EXPECT_EQ(a.levelsongs, b.levelsongs);
}

// text with the first occurrence of from replaced by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    // A marker that is not found fails the test but lets it go on with the text unchanged; calling
    // replace with npos would throw std::out_of_range instead.
    EXPECT_NE(at, text.npos) << from;
    if (at != text.npos) text.replace(at, from.size(), to);
    return text;
}

// Parsing starts from the default settings, so a field the reader leaves alone keeps its default.
// A FormatError passes through to the caller.
Configuration parsed(const std::string& text) {
    Configuration config;
    parseconfiguration(text, "Quillnest.cfg", config);
    return config;
}

TEST(ConfigurationLayout, TheDefaultsGiveTheExactFileWithSongCountZero) {
    EXPECT_EQ(formatconfiguration(Configuration{}), defaulttext());
}

TEST(ConfigurationLayout, SongAndLevelLinesAreNumberedFromOne) {
    std::string text = formatconfiguration(sampleconfig());
    // Searching for several lines as one string also checks their order and that nothing stands
    // between them.
    EXPECT_NE(text.find("Character = Divaz;\r\nShow tips = false;\r\nMusic enabled = false;\r\n"),
              text.npos);
    EXPECT_NE(
        text.find("Number of songs = 3;\r\n\r\nSong1 = menu.ogg;\r\nSong2 = deep=cave.ogg;\r\n"
                  "Song3 = ;\r\n\r\n------------------------ Levels songs"),
        text.npos);
    // The menu song has a line of its own before Level1 and is not part of the count: four levels
    // give five lines.
    EXPECT_NE(text.find("Number of levels = 4;\r\n\r\nMenu = 2;\r\nLevel1 = 0;\r\nLevel2 = 3;\r\n"
                        "Level3 = -7;\r\nLevel4 = 1;\r\n\r\n---------------------"),
              text.npos);
}

TEST(ConfigurationReader, AWrittenFileReadsBackTheSameSettings) {
    TempDir temp;
    std::string path = temp.path("Quillnest.cfg");
    writeconfiguration(path, sampleconfig());
    Configuration loaded;
    readconfiguration(path, loaded);
    expectsameconfig(loaded, sampleconfig());

    // Line ends of a file edited elsewhere do not matter: values end at ";".
    std::string text = formatconfiguration(sampleconfig());
    // Without the "\r" characters the lines end in "\n" alone, and the same settings must come
    // out.
    std::string bare;
    for (char c : text)
        if (c != '\r') bare += c;
    expectsameconfig(parsed(bare), sampleconfig());
}

TEST(ConfigurationReader, ReadsByPositionAndComparesExactly) {
    const std::string text = formatconfiguration(sampleconfig());
    // Keys are not compared: a speed line where the character belongs gives "Murphy".
    Configuration speedline = parsed(replaced(text, "Character = Divaz;", "Speed = 250;"));
    // The first entry's value is now "250", which is not "Divaz", so the other character is chosen
    // without an error. The speed still comes from the fifth entry, 215.
    EXPECT_FALSE(speedline.ballcharacter);
    EXPECT_EQ(speedline.speed, 215);
    EXPECT_TRUE(
        parsed(replaced(text, "Character = Divaz;", "Anything at all = Divaz;")).ballcharacter);
    // The comparisons are case-sensitive.
    EXPECT_FALSE(parsed(replaced(text, "Show tips = false;", "Show tips = True;")).showtips);
    EXPECT_FALSE(parsed(replaced(text, "Character = Divaz;", "Character = divaz;")).ballcharacter);
    // Tips are on by default as well, so it is the "True" check above that shows the value being
    // stored: it turns the setting off.
    EXPECT_TRUE(parsed(replaced(text, "Show tips = false;", "Show tips = true;")).showtips);
    // Exactly one character after "=" is dropped, whatever it is.
    EXPECT_EQ(parsed(replaced(text, "Speed = 215;", "Speed =x217;")).speed, 217);
    // Of the two spaces after "=" the first is dropped and the second belongs to the file name.
    EXPECT_EQ(parsed(replaced(text, "Levels File = My", "Levels File =  My")).levelsfile,
              " My Levels.LEV");
    // Extra characters after ";" are ignored, even a further "=" and ";".
    Configuration extra = parsed(replaced(text, "Speed = 215;", "Speed = 222; fast = yes; ok"));
    // The rest of the line has to be skipped after the first ";". A reader that went on from there
    // would take "fast = yes" for the next entry, the levels file.
    EXPECT_EQ(extra.speed, 222);
    // In the same way "x = y" must not be taken for Song2, which would shift all the entries after
    // it.
    expectsameconfig(parsed(replaced(text, "Song1 = menu.ogg;", "Song1 = menu.ogg;; x = y;")),
                     sampleconfig());
}

TEST(ConfigurationReader, ANegativeLevelCountReadsNothingFurther) {
    std::string text = formatconfiguration(sampleconfig());
    // The text stops right after the count, with no menu entry, and still no error may come: a
    // negative count ends the reading.
    text = text.substr(0, text.find("Number of levels")) + "Number of levels = -2;\r\n";
    Configuration config;
    // 9 is neither the default 0 nor the sample's 2, so finding it afterwards proves that the menu
    // song was left alone.
    config.menusong = 9;
    parseconfiguration(text, "Quillnest.cfg", config);
    EXPECT_EQ(config.levelsongcount, -2);
    EXPECT_EQ(config.menusong, 9);
    // The songs stand before the level count in the file, so they have been read by then.
    EXPECT_EQ(config.songs[2], "deep=cave.ogg");
    // And the writer keeps it so: the menu line is written, no level line.
    std::string written = formatconfiguration(config);
    EXPECT_NE(written.find("Number of levels = -2;\r\n\r\nMenu = 9;\r\n\r\n---"), written.npos);
}

TEST(ConfigurationReader, DamagedFilesNameTheFileAndTheEntry) {
    const std::string text = formatconfiguration(sampleconfig());
    // This cuts the text just before the first occurrence of the marker. The search is
    // case-sensitive, so "Menu" finds the menu entry and not the song "menu.ogg" before it.
    auto upto = [&](const std::string& marker) { return text.substr(0, text.find(marker)); };
    struct Case {
        std::string label;
        std::string text;
        std::string message;
    };
    // Each message names the first entry that fails. The count cases expect an error about the
    // count itself, so it is checked before any song or level line is read. 2147483648 is one more
    // than a 32-bit int holds and is reported like text that is no number. In the last case the
    // zero byte is added as a character, since a literal would end at it, and the message must
    // show unprintable bytes as \x and two hex digits.
    const Case cases[] = {
        {"empty", "", "file ends before the \"Character\" entry"},
        {"header only", kHead, "file ends before the \"Character\" entry"},
        {"no semicolon", upto("Show tips") + "Show tips = true",
         "file ends before the \";\" of the \"Show tips\" entry"},
        {"ends after =", upto("Speed") + "Speed =",
         "file ends before the \";\" of the \"Speed\" entry"},
        {"speed not a number", replaced(text, "Speed = 215;", "Speed = fast;"),
         "the \"Speed\" value \"fast\" is not a whole number"},
        {"speed with a blank", replaced(text, "Speed = 215;", "Speed = 215 ;"),
         "the \"Speed\" value \"215 \" is not a whole number"},
        {"speed empty", replaced(text, "Speed = 215;", "Speed = ;"),
         "the \"Speed\" value \"\" is not a whole number"},
        {"speed too big", replaced(text, "Speed = 215;", "Speed = 2147483648;"),
         "the \"Speed\" value \"2147483648\" is not a whole number"},
        {"cut before the songs", upto("Number of songs"),
         "file ends before the \"Number of songs\" entry"},
        {"too many songs", replaced(text, "Number of songs = 3;", "Number of songs = 101;"),
         "the \"Number of songs\" value is 101; it must be 0 to 100"},
        {"negative songs", replaced(text, "Number of songs = 3;", "Number of songs = -1;"),
         "the \"Number of songs\" value is -1; it must be 0 to 100"},
        {"huge songs", replaced(text, "Number of songs = 3;", "Number of songs = 2000000000;"),
         "the \"Number of songs\" value is 2000000000; it must be 0 to 100"},
        {"songs missing", upto("Song3"), "file ends before the \"Song3\" entry"},
        {"too many levels", replaced(text, "Number of levels = 4;", "Number of levels = 101;"),
         "the \"Number of levels\" value is 101; it must be 0 to 100"},
        {"no menu", upto("Menu"), "file ends before the \"Menu\" entry"},
        {"level songs missing", upto("Level4"), "file ends before the \"Level4\" entry"},
        {"level song not a number", replaced(text, "Level2 = 3;", "Level2 = 3x;"),
         "the \"Level2\" value \"3x\" is not a whole number"},
        {"speed of binary bytes",
         replaced(text, "Speed = 215;", std::string("Speed = 2\x1B[2J") + '\0' + '\xFF' + "5;"),
         "the \"Speed\" value \"2\\x1B[2J\\x00\\xFF5\" is not a whole number"},
    };
    // Each case needs a new configuration, because parsing changes it even when it ends in an
    // error.
    for (const Case& c : cases) {
        Configuration config;
        EXPECT_EQ(
            errorof<FormatError>([&] { parseconfiguration(c.text, "Quillnest.cfg", config); }),
            "Quillnest.cfg: " + c.message)
            << c.label;
    }
}

TEST(ConfigurationReader, SettingsReadBeforeAnErrorKeepTheirNewValues) {
    std::string text = formatconfiguration(sampleconfig());
    text = replaced(text, "Speed = 215;", "Speed = fast;");
    Configuration config;
    EXPECT_THROW(parseconfiguration(text, "Quillnest.cfg", config), FormatError);
    // Character and music come before the speed line, so they already have the file's values.
    // Speed and what follows keep the defaults 300, "Quillnest.lev" and 0. Nothing is rolled back:
    // a caller that catches the error holds a mix of both.
    EXPECT_TRUE(config.ballcharacter);
    EXPECT_FALSE(config.musicenabled);
    EXPECT_EQ(config.speed, 300);
    EXPECT_EQ(config.levelsfile, "Quillnest.lev");
    EXPECT_EQ(config.songcount, 0);
}

TEST(ConfigurationWriter, RefusesWhatCannotBeReadBackAndKeepsTheOldFile) {
    TempDir temp;
    std::string path = temp.path("Quillnest.cfg");
    writeconfiguration(path, sampleconfig());
    // These bytes of a good file are the reference that each refused write is compared with.
    const std::vector<uint8_t> old = readbytes(path);
    struct Case {
        const char* label;
        void (*change)(Configuration&);
        const char* message;
    };
    // Song2 lies within the sample's three songs, so it would really be written. The song count
    // has a lower limit of 0, while the level count has only an upper one, since the reader
    // accepts a negative level count too. The messages give the bare file name although the path
    // passed in has a folder.
    const Case cases[] = {
        {"semicolon in levels file", [](Configuration& c) { c.levelsfile = "a;b.lev"; },
         "Quillnest.cfg: the \"Levels File\" value \"a;b.lev\" holds a \";\", which the file "
         "cannot store"},
        {"semicolon in song", [](Configuration& c) { c.songs[2] = "x;"; },
         "Quillnest.cfg: the \"Song2\" value \"x;\" holds a \";\", which the file cannot store"},
        {"too many songs", [](Configuration& c) { c.songcount = 101; },
         "Quillnest.cfg: the number of songs is 101; it must be 0 to 100"},
        {"negative songs", [](Configuration& c) { c.songcount = -1; },
         "Quillnest.cfg: the number of songs is -1; it must be 0 to 100"},
        {"too many level songs", [](Configuration& c) { c.levelsongcount = 101; },
         "Quillnest.cfg: the number of level songs is 101; it must be at most 100"},
    };
    for (const Case& c : cases) {
        Configuration config = sampleconfig();
        c.change(config);
        EXPECT_EQ(errorof<FormatError>([&] { writeconfiguration(path, config); }), c.message)
            << c.label;
        // The values have to be checked before the file is touched; opening it for writing first
        // would already have emptied it.
        EXPECT_EQ(readbytes(path), old) << c.label;
    }
    Configuration full = sampleconfig();
    // A count equal to the maximum must still work. Entries are numbered from 1, so the last one
    // has the maximum itself as its index, and the lists need one place more than the maximum.
    full.songcount = kMaxSongs;
    full.levelsongcount = kMaxLevelSongs;
    full.songs[kMaxSongs] = "last.ogg";
    full.levelsongs[kMaxLevelSongs] = 5;
    writeconfiguration(path, full);
    Configuration loaded;
    readconfiguration(path, loaded);
    expectsameconfig(loaded, full);
}

TEST(ConfigurationReader, AMissingFileIsAFileError) {
    TempDir temp;
    Configuration config;
    // A file that cannot be opened raises a different type than one with bad content, so callers
    // can tell them apart. The end of the message is the system's own text for the error.
    EXPECT_EQ(errorof<FileError>([&] { readconfiguration(temp.path("Quillnest.cfg"), config); }),
              "cannot open " + temp.path("Quillnest.cfg") + ": No such file or directory");
}

} // namespace

namespace {

// The game (speed and music changed) and the editor (levels file changed) both started from one
// file and both save, in either order: the file ends with both changes, and what neither
// changed stays as the file had it.
TEST(SaveConfiguration, GameAndEditorInEitherOrderKeepBothChanges) {
    // Each round starts again from a new folder and file, so the two orders do not influence each
    // other.
    for (const bool gamefirst : {true, false}) {
        SCOPED_TRACE(gamefirst ? "game first" : "editor first");
        TempDir temp;
        const std::string path = temp.path("Quillnest.cfg");
        Configuration start = sampleconfig();
        writeconfiguration(path, start);

        // The base is the configuration a program last shared with the file; what differs between
        // it and the program's current settings counts as that program's change.
        Configuration gamebase = start, game = start;
        game.speed = 400;
        game.musicenabled = false;
        Configuration editorbase = start, editor = start;
        editor.levelsfile = "Mine.lev";

        // The second save must start from what the file holds now and put only its own changes on
        // it. If it wrote its whole configuration, an editor saving last would set the speed back
        // from 400 to 215, and a game saving last would bring back "My Levels.LEV".
        if (gamefirst) {
            saveconfiguration(path, gamebase, game);
            saveconfiguration(path, editorbase, editor);
        } else {
            saveconfiguration(path, editorbase, editor);
            saveconfiguration(path, gamebase, game);
        }
        Configuration expected = start;
        expected.speed = 400;
        expected.musicenabled = false;
        expected.levelsfile = "Mine.lev";
        EXPECT_EQ(readbytes(path), asbytes(formatconfiguration(expected)));
        // The base is passed in to be updated: after a save it has to hold the new speed, or the
        // next save would again count 400 as a change.
        EXPECT_EQ(gamebase.speed, 400) << "the next save compares against what was saved";
    }
}

// A setting changed and changed back between two saves is written back too; a missing or
// damaged file gets the whole configuration.
TEST(SaveConfiguration, ASettingChangedBackIsWrittenAndABadFileIsReplacedWhole) {
    TempDir temp;
    const std::string path = temp.path("Quillnest.cfg");
    // Base and current settings are equal, so there is no change to merge; the file must be
    // written all the same.
    Configuration base = sampleconfig(), mine = base;
    saveconfiguration(path, base, mine); // no file yet: written whole
    EXPECT_EQ(readbytes(path), asbytes(formatconfiguration(mine)));

    // Music goes from off to on, is saved, and goes off again. The second save sees a change only
    // because the first one moved the base to "on"; with the old base both would say "off" and the
    // file would keep "on".
    mine.musicenabled = !mine.musicenabled;
    saveconfiguration(path, base, mine);
    mine.musicenabled = !mine.musicenabled;
    saveconfiguration(path, base, mine);
    EXPECT_EQ(readbytes(path), asbytes(formatconfiguration(mine)));

    // This text has no entry at all, so it cannot be read as a configuration. Settings and base
    // are equal again, so merging alone would leave the file as it is.
    writebytes(path, asbytes("damaged"));
    saveconfiguration(path, base, mine);
    EXPECT_EQ(readbytes(path), asbytes(formatconfiguration(mine)));
}

// A song list or a level song list is taken whole from the program that changed it.
TEST(MergeConfiguration, ListsMoveWhole) {
    // The third copy stands for what the file holds now; the merge changes it in place and leaves
    // the result there.
    Configuration base = sampleconfig(), mine = base, ondisk = base;
    mine.songcount = 1;
    mine.songs[1] = "one.ogg";
    ondisk.songcount = 3;
    ondisk.songs[3] = "three.ogg";
    ondisk.menusong = 2;
    mergeconfiguration(base, mine, ondisk);
    EXPECT_EQ(ondisk.songcount, 1);
    // Comparing the full lists shows that songs are not mixed entry by entry: "three.ogg" gives
    // way to the empty third song of the program that changed its list, although the new count is
    // just 1.
    EXPECT_EQ(ondisk.songs, mine.songs);
    EXPECT_EQ(ondisk.menusong, 2) << "the level songs were not changed here";
}

} // namespace
