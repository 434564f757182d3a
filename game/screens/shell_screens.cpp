// The screen switch and its table, the shell's one-shot screens, and the timer and display modes.
#include <cstdio>

#include "game/core/loadlevel.h"
#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/menus.h"
#include "game/screens/playscreen.h"
#include "game/screens/shell.h"

namespace {
constexpr const char* kTitle = "Quillnest";
constexpr const char* kPausedTitle = "Quillnest [Pause]";

// Screen 1: back to the menus.
void backtomenus(App& app, int32_t) {
    resetgame(app);
    playsong(app, app.game->config.menusong);
    setscreen(app, screen::MainMenu);
}

// Screen 5: load the chosen level, then play it.
void loadlevelscreen(App& app, int32_t) {
    try {
        startlevel(*app.game);
    } catch (const LevelLoadError& e) {
        app.errorbox(e.what());
        // The players screen comes back in, instead of leaving again for the same level.
        resetgame(app);
        setscreen(app, screen::Players);
        return;
    }
    beginrecording(app);
    setscreen(app, screen::Play);
}
} // namespace

void blankscreen(App&, int32_t) {}

void setscreen(App& app, int32_t n) {
    Game& g = *app.game;
    g.shell.screen = n;
    settimer(app, false);
    // A pointer left resting where the previous screen had it selects nothing on this one.
    app.shell.input.mousemoved = false;
    if (n >= 0 && n < kScreenCount && app.shell.screens[static_cast<size_t>(n)]) {
        app.shell.screenhandler = app.shell.screens[static_cast<size_t>(n)];
        switch (n) {
        case screen::BackToMenus:
            app.shell.levelinprogress = false;
            break;
        case screen::Players:
            playsong(app, g.config.menusong);
            app.shell.input.addrequest = false;
            app.shell.input.editdeleterequest = false;
            break;
        case screen::LoadLevel:
            playsong(app, levelsong(g));
            break;
        case screen::Play:
            app.shell.levelinprogress = true;
            break;
        case screen::Character:
            // A Space still held from the level is no choice made on this screen.
            g.input.button1 = false;
            break;
        case screen::LevelEnd:
            app.shell.levelinprogress = false;
            finishrecording(app);
            break;
        default:
            break;
        }
    }
    settimer(app, true);
}

void resetgame(App& app) {
    Game& g = *app.game;
    ShellState& s = app.shell;

    s.menu.menuitemsy = 480.0;
    s.menu.itemsarrived = false;
    s.menu.creditsy = 480.0;
    s.menu.endy = 480.0;

    PlayersScreenState& p = s.players;
    p.namepanelx = -271.0;
    p.levelpanelx = 640.0;
    p.buttonsy = 480.0;
    p.nameinplace = p.levelinplace = p.buttonsinplace = false;
    p.nameslidingout = p.levelslidingout = p.buttonsslidingout = true;
    p.leaving = false;
    p.playerschoice = 0;
    p.playerarrowclick = false;
    p.playerarrowhover = 0;
    p.levelarrowclick = false;
    p.levelarrowhover = 0;
    p.typing = false;

    CharacterScreenState& c = s.character;
    c.leftpicturex = -92;
    c.rightpicturex = 640;
    c.titley = 480;
    c.leftin = c.rightin = c.titlein = false;
    c.leftout = c.rightout = c.titleout = true;
    c.selection = 0;
    c.highlight = 0;

    g.input.clicked = false;
    g.input.enterrequest = false;
    s.input.uprequest = false;
    s.input.downrequest = false;
    g.input.snapkey = false;

    s.messages.count = 0;
    s.messages.messageshown.fill(false);

    // A level being played goes on as it was (the information and character screens return to
    // it, and the display mode may change during it).
    if (!s.levelinprogress) {
        PlayState& play = g.play;
        play.playerstate = 0;
        play.dying = false;
        play.idling = false;
        play.aborted = play.gameover = play.exitreached = false;
        play.aborttimer = play.gameovertimer = play.exittimer = 0;
    }
}

void settimer(App& app, bool on) {
    if (app.DXTimer.enabled() == on) return;
    app.DXTimer.setenabled(on, platformticks());
    app.shell.caption = on ? kTitle : kPausedTitle;
    if (app.display) app.display->setcaption(app.shell.caption);
}

void DXDrawInitialize(App& app) {
    app.shell.surfaceready = true;
    resetgame(app);
    settimer(app, true);
    if (app.display) app.display->hidepointer();
}

void DXDrawFinalize(App& app) {
    settimer(app, false);
    app.shell.surfaceready = false;
}

void togglefullscreen(App& app) {
    DXDrawFinalize(app);
    app.fullscreen = !app.fullscreen;
    if (app.display) app.display->setfullscreen(app.fullscreen);
    DXDrawInitialize(app);
}

void closemainwindow(App& app) {
    app.shell.closerequested = true;
}

void installscreens(App& app) {
    auto& t = app.shell.screens;
    t.fill(nullptr); // 4 and 8: no screen, the previous handler stays
    t[screen::Intro] = introscreen;
    t[screen::BackToMenus] = backtomenus;
    t[screen::MainMenu] = mainmenu;
    t[screen::Players] = playersscreen;
    t[screen::LoadLevel] = loadlevelscreen;
    t[screen::Information] = informationscreen;
    t[screen::Credits] = creditsscreen;
    t[screen::Play] = gametick;
    t[screen::LevelEnd] = levelend;
    t[screen::Character] = characterscreen;
    t[screen::End] = endscreen;
}
