// Start-up order, the data-file check, start-up failures and closing.
#include "test_shell_fixture.h"

#include <sys/stat.h>

#include "game/screens/messages.h"
#include "shared/playernames.h"

using namespace testshell;

namespace {
const std::string kAdvice =
    "\n\rPlease read the Troubleshooting section in file readme.doc to find out what you sould do.";
}

TEST(ShellStartup, StartsOnTheIntroWithEverythingRead) {
    GameDir dir;
    PlayerRecords players;
    players.setdefaults();
    players.playercount = 2;
    players.playernames[1] = "Ana";
    players.levelreached[1] = 2;
    players.playernames[2] = "Bob";
    writeplayernames(dir.file("playersnames.grf"), players, 250);

    Harness h(dir.path());
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.boxes.empty());
    Game& g = h.game();
    EXPECT_EQ(g.shell.screen, 0);
    EXPECT_EQ(h.shell().screenhandler, h.shell().screens[0]);
    EXPECT_TRUE(h.app->DXTimer.enabled());
    EXPECT_STREQ(h.shell().caption, "Quillnest");
    EXPECT_EQ(g.players.playercount, 2);
    EXPECT_EQ(g.players.playernames[2], "Bob");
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
    const Case cases[] = {
        {{"kitchen.dxg"}, "Cannot find the kitchen.dxg data file!!!" + kAdvice},
        {{"forest.dxg", "kitchen.dxg"}, "Cannot find the forest.dxg data file!!!" + kAdvice},
        {{"quillnest.dxg", "meniu.dxg"}, "Cannot find the quillnest.dxg data file!!!" + kAdvice},
        {{"underground.dxg", "Quillnest.cfg"},
         "Cannot find the underground.dxg data file!!!" + kAdvice},
        {{"Quillnest.cfg"}, "Cannot find Quillnest.cfg data file!!!" + kAdvice},
    };
    for (const Case& c : cases) {
        GameDir dir;
        for (const auto& name : c.missing)
            dir.remove(name);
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
            EXPECT_NE(h.boxes[0].find(c.named), std::string::npos) << h.boxes[0];
            EXPECT_EQ(h.shell().screenhandler, nullptr);
        }
        EXPECT_EQ(dir.snapshot(), before) << c.file;
    }
}

TEST(ShellStartup, ALevelsFileOutsideTheGameFolderStopsStartUpNamingTheKey) {
    for (const char* name : {"../Quillnest.lev", "levels/Quillnest.lev", ""}) {
        GameDir dir;
        dir.config.levelsfile = name;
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
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    {
        Harness h(dir.path());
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
    EXPECT_EQ(h.game().play.levels.levelcount, 3);
    EXPECT_EQ(h.game().play.levelnames[3], "Level 3");

    h.game().play.levelnumber = 3;
    setscreen(*h.app, screen::LoadLevel);
    h.frame(16);
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_NE(h.boxes[0].find("level 3 ends past the end of the file"), std::string::npos)
        << h.boxes[0];
    EXPECT_EQ(h.game().shell.screen, screen::Players);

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
    h.frame(16);
    EXPECT_EQ(h.app->dxdraw.pixel(72, 12), 0x00FF00u);
}

TEST(ShellStartup, SpeedFromTheConfigurationIsHeldWithinItsRange) {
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
        h.type("+t");
        EXPECT_TRUE(FormClose(*h.app));
        EXPECT_TRUE(h.boxes.empty());
    }
    PlayerRecords players;
    ASSERT_EQ(readplayernames(dir.file("playersnames.grf"), players), std::optional<int32_t>(350));
    EXPECT_EQ(players.playercount, 1);
    EXPECT_EQ(players.playernames[1], "Zed");
    Configuration config;
    readconfiguration(dir.file("Quillnest.cfg"), config);
    EXPECT_EQ(config.speed, 350);
    EXPECT_FALSE(config.showtips);
    EXPECT_EQ(config.songcount, 5);
    EXPECT_EQ(config.menusong, 2);
}
