// Start-up order, the data-file check, start-up failures and closing.
#include "test_shell_fixture.h"

#include <sys/stat.h>

#include <functional>

#include "game/screens/messages.h"
#include "shared/playernames.h"

using namespace testshell;

namespace {
// Each test lays out a game directory on disk, starts the shell in it through a Harness, and
// checks the message boxes, the game state and what the directory holds afterwards. A refused
// start must show one box, leave screenhandler null and change no file. In those tests the Harness
// lives in an inner block, so the later look at the directory also covers whatever its destruction
// does. The helpers below damage picture lists item by item, and the closing test reads the saved
// files back into fresh objects.
const std::string kAdvice =
    "\n\rPlease read the Troubleshooting section in file readme.doc to find out what you sould do.";

// Writes a list of the directory again, item by item; `change` may alter an item or return false
// to leave it out.
void rewritelist(const GameDir& dir, const std::string& file,
                 const std::function<bool(size_t, dxg::Item&)>& change) {
    // The old list is loaded completely before anything is saved, because input and output are the
    // same file.
    const dxg::List old = dxg::List::load(dir.file(file));
    dxg::List out;
    for (size_t k = 0; k < old.size(); ++k) {
        // A copy is handed to `change`, which may alter it freely. The index k counts positions in
        // the old list, so leaving out earlier items does not shift it.
        dxg::Item item = old.item(k);
        if (change(k, item)) out.add(std::move(item));
    }
    out.save(dir.file(file));
}

// Writes a well-formed list with no items, not a file of zero bytes. Loading it succeeds, so
// start-up fails on the first picture it looks for and not on the file format.
void emptylist(const GameDir& dir, const std::string& file) {
    dxg::List().save(dir.file(file));
}

// The list with the picture of that name replaced by `with`.
void replacepicture(const GameDir& dir, const std::string& file, const std::string& name,
                    const dxg::Item& with) {
    // The replacement takes the old item's position, so pictures that are looked up by index stay
    // where they were. The name comes from `with` too, and a name that matches nothing leaves the
    // list as it was.
    rewritelist(dir, file, [&](size_t, dxg::Item& item) {
        if (item.name == name) item = with;
        return true;
    });
}
} // namespace

TEST(ShellStartup, StartsOnTheIntroWithEverythingRead) {
    GameDir dir;
    PlayerRecords players;
    players.setdefaults();
    // Records count from 1, so the entries filled in are 1 and 2.
    players.playercount = 2;
    players.playernames[1] = "Ana";
    players.levelreached[1] = 2;
    players.playernames[2] = "Bob";
    // The 250 is the speed stored in the names file. It differs from the 300 expected below, which
    // shows which file's speed was taken.
    writeplayernames(dir.file("playersnames.grf"), players, 250);

    Harness h(dir.path());
    // Stops the test here on failure, since everything below reads state that a finished start-up
    // sets.
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.boxes.empty());
    Game& g = h.game();
    EXPECT_EQ(g.shell.screen, 0);
    EXPECT_EQ(h.shell().screenhandler, h.shell().screens[0]);
    EXPECT_TRUE(h.app->DXTimer.enabled());
    EXPECT_STREQ(h.shell().caption, "Quillnest");
    EXPECT_EQ(g.players.playercount, 2);
    EXPECT_EQ(g.players.playernames[2], "Bob");
    // Level 2 lies within the three levels of the file, so it is taken unchanged; a number beyond
    // the count is tested further down.
    EXPECT_EQ(g.play.levelnumber, 2); // levelreached of player 1
    EXPECT_EQ(g.play.levels.levelcount, 3);
    EXPECT_EQ(g.play.levelnames[3], "Level 3");
    EXPECT_EQ(g.config.speed, 300); // the configuration's speed supersedes the names file's
    EXPECT_EQ(g.play.sprite.x, 180);
    EXPECT_EQ(g.play.sprite.y, 180);
    EXPECT_TRUE(g.shell.vulnerable);
    EXPECT_FALSE(g.shell.cheatmode);
    EXPECT_EQ(g.shell.currentsong, -1);
    EXPECT_EQ(h.shell().menu.smx, -400.0);
    EXPECT_EQ(h.shell().menu.menuchoice, 1);
    EXPECT_TRUE(g.config.soundsenabled);
    EXPECT_GT(h.app->dxsound1.count(), 0);
    EXPECT_TRUE(h.queued().empty());
    EXPECT_GT(h.app->perslist.itemcount(), 0);
    EXPECT_GT(h.app->meniulist.itemcount(), 0);
    EXPECT_EQ(g.effects, &h.app->effects);
}

TEST(ShellStartup, MissingDataFileNamesTheFirstInCheckOrderAndWritesNothing) {
    struct Case {
        std::vector<std::string> missing;
        std::string text;
    };
    // The cases with two missing files fix the order of the check, as only the first may be named:
    // forest before kitchen, quillnest before meniu, underground before the configuration. The
    // texts are compared whole, including the slightly different wording for Quillnest.cfg.
    const Case cases[] = {
        {{"kitchen.dxg"}, "Cannot find the kitchen.dxg data file!!!" + kAdvice},
        {{"forest.dxg", "kitchen.dxg"}, "Cannot find the forest.dxg data file!!!" + kAdvice},
        {{"quillnest.dxg", "meniu.dxg"}, "Cannot find the quillnest.dxg data file!!!" + kAdvice},
        {{"underground.dxg", "Quillnest.cfg"},
         "Cannot find the underground.dxg data file!!!" + kAdvice},
        {{"Quillnest.cfg"}, "Cannot find Quillnest.cfg data file!!!" + kAdvice},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps the files removed by one case from being missing in
        // the next.
        GameDir dir;
        for (const auto& name : c.missing)
            dir.remove(name);
        // Taken after the removal, so a start-up that created the missing file again would be
        // noticed as well.
        const auto before = dir.snapshot();
        {
            Harness h(dir.path());
            EXPECT_FALSE(h.start());
            ASSERT_EQ(h.boxes.size(), 1u);
            EXPECT_EQ(h.boxes[0], c.text);
            EXPECT_EQ(h.shell().screenhandler, nullptr);
        }
        EXPECT_EQ(dir.snapshot(), before) << c.text;
    }
}

TEST(ShellStartup, DataFilesAreFoundInAnyLetterCase) {
    GameDir dir;
    // Where the file system tells letter case apart, the usual names no longer exist after these
    // renames, so an exact lookup would report both files as missing.
    std::filesystem::rename(dir.file("kitchen.dxg"), dir.file("KITCHEN.DXG"));
    std::filesystem::rename(dir.file("Quillnest.cfg"), dir.file("quillnest.CFG"));
    Harness h(dir.path());
    EXPECT_TRUE(h.start());
    EXPECT_TRUE(h.boxes.empty());
}

TEST(ShellStartup, DamagedFileStopsWithItsNameAndNothingIsWritten) {
    struct Case {
        std::string file, bytes, named;
    };
    // The bytes of the names file carry an explicit length of 5, because a plain C string would
    // end at its first zero byte and give one byte only. The configuration keeps its heading line
    // but has no settings after it.
    const Case cases[] = {
        {"playersnames.grf", std::string("\x03\x00\x00\x00\x00", 5), "playersnames.grf"},
        {"Quillnest.lev", "short", "Quillnest.lev"},
        {"meniu.dxg", "not an image list", "meniu.dxg"},
        {"Quillnest.cfg", "- Quillnest configuration -\r\n", "Quillnest.cfg"},
    };
    for (const Case& c : cases) {
        GameDir dir;
        writefile(dir.file(c.file), c.bytes);
        const auto before = dir.snapshot();
        {
            Harness h(dir.path());
            EXPECT_FALSE(h.start()) << c.file;
            ASSERT_EQ(h.boxes.size(), 1u) << c.file;
            // Only the file name is looked for, which leaves the rest of the wording free to
            // differ between the file formats.
            EXPECT_NE(h.boxes[0].find(c.named), std::string::npos) << h.boxes[0];
            EXPECT_EQ(h.shell().screenhandler, nullptr);
        }
        EXPECT_EQ(dir.snapshot(), before) << c.file;
    }
}

TEST(ShellStartup, APictureListWithoutAPictureTheGameDrawsStopsStartUpNamingBoth) {
    struct Case {
        const char* what;
        std::function<void(const GameDir&)> change;
        std::string text; // after the game directory; empty when the start-up goes on
    };
    // The cases cover a missing picture, an item of the wrong kind, too few patterns and a list
    // that is too short. The pattern counts also fix the grammar: 10 of 11 gives "10 patterns",
    // while an item made with the default count gives "1 pattern".
    const Case cases[] = {
        {"empty menu list", [](const GameDir& d) { emptylist(d, "meniu.dxg"); },
         "meniu.dxg: no picture \"vantreo\""},
        {"empty game list", [](const GameDir& d) { emptylist(d, "quillnest.dxg"); },
         "quillnest.dxg: no picture \"ball\""},
        {"both empty: the menu list is loaded first",
         [](const GameDir& d) {
             // The order differs from the check for missing files: there quillnest.dxg is named
             // before meniu.dxg, but here both exist and the contents of meniu.dxg fail first.
             emptylist(d, "quillnest.dxg");
             emptylist(d, "meniu.dxg");
         },
         "meniu.dxg: no picture \"vantreo\""},
        {"no cursor",
         [](const GameDir& d) {
             rewritelist(d, "meniu.dxg", [](size_t, dxg::Item& it) { return it.name != "cursor"; });
         },
         "meniu.dxg: no picture \"cursor\""},
        {"\"termina\" is not \"terminat\"",
         [](const GameDir& d) {
             // The comparison is exact, so an item called "terminat" stays in the list. A lookup
             // satisfied by a longer name would let this start-up go on.
             rewritelist(d, "quillnest.dxg",
                         [](size_t, dxg::Item& it) { return it.name != "termina"; });
         },
         "quillnest.dxg: no picture \"termina\""},
        {"the pointer as a sound",
         [](const GameDir& d) { replacepicture(d, "meniu.dxg", "mouse", waveitem("mouse", 10)); },
         "meniu.dxg: no picture \"mouse\""},
        {"an explosion one pattern short",
         [](const GameDir& d) {
             replacepicture(d, "quillnest.dxg", "explozie", blankitem("explozie", 10));
         },
         "quillnest.dxg: picture \"explozie\" has 10 patterns, the game draws 11"},
        {"an idle picture of one pattern",
         [](const GameDir& d) { replacepicture(d, "quillnest.dxg", "divaz", blankitem("divaz")); },
         "quillnest.dxg: picture \"divaz\" has 1 pattern, the game draws 4"},
        {"the list ends before the digit 4",
         [](const GameDir& d) {
             // Keeps the items 0 to 32, so index 33 is the first one missing. The message gives an
             // index because this picture is found by position and not by name.
             rewritelist(d, "quillnest.dxg", [](size_t k, dxg::Item&) { return k < 33; });
         },
         "quillnest.dxg: no picture at index 33 (the digit 4)"},
        {"names in another letter case",
         [](const GameDir& d) {
             // The item is renamed but kept, and the empty text of this case expects a normal
             // start, so picture names must match without regard to letter case.
             rewritelist(d, "meniu.dxg", [](size_t, dxg::Item& it) {
                 if (it.name == "selectyourcharacter") it.name = "SelectYourCharacter";
                 return true;
             });
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDir dir;
        c.change(dir);
        const auto before = dir.snapshot();
        {
            Harness h(dir.path());
            // The `continue` also skips the comparison of the directory below, which is meant for
            // refused starts only. The Harness is still destroyed before the directory, as it was
            // made later.
            if (c.text.empty()) {
                EXPECT_TRUE(h.start());
                EXPECT_TRUE(h.boxes.empty());
                continue;
            }
            EXPECT_FALSE(h.start());
            ASSERT_EQ(h.boxes.size(), 1u);
            // The two parts are joined without a separator, so path() has to end with one.
            EXPECT_EQ(h.boxes[0], dir.path() + c.text);
            EXPECT_EQ(h.shell().screenhandler, nullptr);
        }
        EXPECT_EQ(dir.snapshot(), before);
    }
}

TEST(ShellStartup, TheShippedPictureListsHoldEveryPicture) {
    GameDir dir;
    // The lists this build made, in the output folder the tests run in.
    for (const char* name : {"quillnest.dxg", "meniu.dxg"})
        fs::copy_file(name, dir.file(name), fs::copy_options::overwrite_existing);
    Harness h(dir.path());
    EXPECT_TRUE(h.start());
    // Comparing with an empty vector instead of calling empty() makes a failure print the texts of
    // the boxes.
    EXPECT_EQ(h.boxes, std::vector<std::string>{});
    // A menu picture the table does not know is drawn nowhere, or looked up past the table.
    const ImageList& menu = h.app->meniulist;
    // Start-up looks from the table into the lists; this loop goes the other way and finds items
    // in the menu list that have no entry in the table.
    for (int k = 0; k < menu.itemcount(); ++k) {
        const auto known = std::find_if(std::begin(kMenuPictures), std::end(kMenuPictures),
                                        [&](const auto& p) { return menu.name(k) == p.name; });
        EXPECT_NE(known, std::end(kMenuPictures)) << menu.name(k);
    }
}

TEST(ShellStartup, ALevelsFileOutsideTheGameFolderStopsStartUpNamingTheKey) {
    // A path upwards, a path into a subfolder and an empty value must all be refused with the same
    // message.
    for (const char* name : {"../Quillnest.lev", "levels/Quillnest.lev", ""}) {
        GameDir dir;
        dir.config.levelsfile = name;
        // The change above is only in memory; it must be written out before the Harness starts.
        dir.writeconfig();
        const auto before = dir.snapshot();
        {
            Harness h(dir.path());
            EXPECT_FALSE(h.start()) << name;
            ASSERT_EQ(h.boxes.size(), 1u) << name;
            EXPECT_EQ(h.boxes[0], std::string("the \"Levels File\" value \"") + name +
                                      "\" of Quillnest.cfg is not a plain file name");
        }
        EXPECT_EQ(dir.snapshot(), before) << name;
    }
}

TEST(ShellStartup, AFifoForThePlayersFileStopsStartUpAndStays) {
    GameDir dir;
    const std::string path = dir.file("playersnames.grf");
    // mkfifo fails if the path exists, so this also relies on a new GameDir having no names file.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    {
        Harness h(dir.path());
        // An ordinary open of a FIFO for reading waits until some process opens it for writing,
        // and none does here. The kind of file must therefore be found out without such an open,
        // or the test would hang.
        EXPECT_FALSE(h.start());
        ASSERT_EQ(h.boxes.size(), 1u);
        EXPECT_EQ(h.boxes[0], "cannot read " + path + ": it is a FIFO, not a regular file");
    }
    EXPECT_EQ(fs::status(path).type(), fs::file_type::fifo);
}

TEST(ShellStartup, ADamagedLevelFailsOnlyWhenItIsChosen) {
    GameDir dir;
    std::string bytes = readfile(dir.file("Quillnest.lev"));
    bytes.resize(bytes.size() - 20); // into the last level's cells
    writefile(dir.file("Quillnest.lev"), bytes);
    Harness h(dir.path());
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.boxes.empty());
    // The count and the names are complete although the last level is cut short, so start-up must
    // not depend on the cells of every level.
    EXPECT_EQ(h.game().play.levels.levelcount, 3);
    EXPECT_EQ(h.game().play.levelnames[3], "Level 3");

    h.game().play.levelnumber = 3;
    // Choosing the screen is followed by one frame, after which the box must be there and the
    // shell must be back on the players screen.
    setscreen(*h.app, screen::LoadLevel);
    h.frame(16);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_NE(h.boxes[0].find("level 3 ends past the end of the file"), std::string::npos)
        << h.boxes[0];
    EXPECT_EQ(h.game().shell.screen, screen::Players);

    // The undamaged levels must still load after the failure. The count of boxes stays at 1, which
    // is the one level 3 caused, so neither of them adds another.
    for (int32_t k : {1, 2}) {
        h.game().play.levelnumber = k;
        setscreen(*h.app, screen::LoadLevel);
        h.frame(16);
        EXPECT_EQ(h.game().shell.screen, screen::Play) << k;
        EXPECT_EQ(h.boxes.size(), 1u) << k;
    }
}

TEST(ShellStartup, MissingSoundListStartsSilentlyWithMessage20) {
    GameDir dir;
    dir.remove("sounds.dxg");
    Harness h(dir.path());
    ASSERT_TRUE(h.start());
    EXPECT_FALSE(h.game().config.soundsenabled);
    EXPECT_EQ(h.queued(), std::vector<int32_t>{20});
    // The message survives the switch to the first screen and is drawn there.
    h.app->dxdraw.fill(0);
    // The picture was just filled with 0, so the green pixel checked next must have been drawn by
    // this frame.
    h.frame(16);
    EXPECT_EQ(h.app->dxdraw.pixel(72, 12), 0x00FF00u);
}

TEST(ShellStartup, SpeedFromTheConfigurationIsHeldWithinItsRange) {
    // The range runs from 200 to 400: 100 and -50 are raised to 200, 1000 is lowered to 400, and
    // 250 and the bound 400 itself stay as they are.
    const std::pair<int32_t, int32_t> cases[] = {
        {100, 200}, {-50, 200}, {250, 250}, {400, 400}, {1000, 400}};
    for (auto [configured, held] : cases) {
        GameDir dir;
        dir.config.speed = configured;
        dir.writeconfig();
        Harness h(dir.path());
        ASSERT_TRUE(h.start());
        EXPECT_EQ(h.game().config.speed, held) << configured;
    }
}

TEST(ShellStartup, LevelNumberIsHeldWithinTheLevelCount) {
    GameDir dir;
    PlayerRecords players;
    players.setdefaults();
    players.playercount = 1;
    players.playernames[1] = "Ana";
    // Higher than the three levels in the file. The level to play is lowered to 3, but the
    // player's record must keep the 9, so that closing does not save a smaller number.
    players.levelreached[1] = 9;
    writeplayernames(dir.file("playersnames.grf"), players, 300);
    Harness h(dir.path());
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.game().play.levelnumber, 3);
    EXPECT_EQ(h.game().players.levelreached[1], 9);
}

TEST(ShellClose, WritesThePlayerNamesAndTheConfiguration) {
    GameDir dir;
    {
        Harness h(dir.path());
        ASSERT_TRUE(h.start());
        h.game().players.playercount = 1;
        h.game().players.playernames[1] = "Zed";
        // These keys change what is checked below: the speed goes from 300 to 350, and showtips is
        // false in the saved configuration.
        h.type("+t");
        EXPECT_TRUE(FormClose(*h.app));
        EXPECT_TRUE(h.boxes.empty());
    }
    PlayerRecords players;
    // The value returned is the speed stored with the names. It must be 350 here and in the
    // configuration, so closing writes the new speed to both files.
    ASSERT_EQ(readplayernames(dir.file("playersnames.grf"), players), std::optional<int32_t>(350));
    EXPECT_EQ(players.playercount, 1);
    EXPECT_EQ(players.playernames[1], "Zed");
    Configuration config;
    readconfiguration(dir.file("Quillnest.cfg"), config);
    EXPECT_EQ(config.speed, 350);
    EXPECT_FALSE(config.showtips);
    // Neither song setting was touched, so these lines check that rewriting the configuration
    // keeps the values it had.
    EXPECT_EQ(config.songcount, 5);
    EXPECT_EQ(config.menusong, 2);
}
