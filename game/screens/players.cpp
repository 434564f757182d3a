// The players screen (screen 3): panels slide in, a player and a level are chosen, panels slide
// out.
#include "game/screens/players.h"

#include <algorithm>

#include "game/screens/app.h"
#include "game/screens/menupictures.h"
#include "game/screens/menus.h"
#include "game/screens/shell.h"

namespace {
// Resting places: x for the name and level panels, y for the row of buttons.
constexpr double kNameIn = -10, kLevelIn = 306, kButtonsIn = 415;
// The panels count as gone once they pass these places. kButtonsFollow is an x of the name panel,
// not a place of the buttons.
constexpr double kNameOut = -300, kLevelOut = 700, kButtonsOut = 480, kButtonsFollow = -200;
constexpr const char* kStandardLevels = "Quillnest.lev";

// Each panel moves one pixel per millisecond until it passes its resting place, then is set
// exactly on it. A name panel at -12 with dt 16 would reach 4 and is put at -10, so a long frame
// cannot leave it too far in.
void slidein(PlayersScreenState& p, int32_t dt) {
    if (!p.nameinplace) {
        p.namepanelx += dt;
        if (p.namepanelx > kNameIn) {
            p.namepanelx = kNameIn;
            p.nameinplace = true;
        }
    }
    if (!p.levelinplace) {
        p.levelpanelx -= dt;
        if (p.levelpanelx < kLevelIn) {
            p.levelpanelx = kLevelIn;
            p.levelinplace = true;
        }
    }
    if (!p.buttonsinplace) {
        p.buttonsy -= dt;
        if (p.buttonsy < kButtonsIn) {
            p.buttonsy = kButtonsIn;
            p.buttonsinplace = true;
        }
    }
}

// The pressed pictures of the add, edit and delete buttons show for 90 ms.
void agepressed(PlayersScreenState& p, int32_t dt) {
    if (p.addpressed) {
        p.addtimer += 0.1 * dt;
        if (p.addtimer > kPressedEnd) p.addpressed = false;
    }
    if (p.editdeletepressed != 0) {
        p.editdeletetimer += 0.1 * dt;
        if (p.editdeletetimer > kPressedEnd) p.editdeletepressed = 0;
    }
}

// Hover 0 (none) and 2 (between the arrows) both show the plain picture.
MenuPicture arrowpicture(int32_t hover) {
    return hover == 1   ? MenuPicture::butoane1
           : hover == 3 ? MenuPicture::butoane2
                        : MenuPicture::butoane;
}

// Everything on a panel is placed relative to left or right, so it slides along with the panel.
// The two bottom buttons keep their x and move only in y.
void drawpanels(App& app, int left, int right, int bottom) {
    const PlayersScreenState& p = app.shell.players;
    drawmenubackdrop(app);
    using enum MenuPicture;
    drawmenupicture(app, eyn, left, 200);
    drawmenupicture(app, p.addpressed ? adda : add, left + 216, 240);
    drawmenupicture(app, arrowpicture(p.playerarrowhover), left + 48, 278);
    drawmenupicture(app, cal, right + 5, 221);
    drawmenupicture(app, arrowpicture(p.levelarrowhover), right + 24, 275);
    drawmenupicture(app,
                    p.editdeletepressed == 1   ? ex1
                    : p.editdeletepressed == 2 ? ex2
                                               : ex,
                    left + 224, 360);
    drawmenupicture(app, p.playerschoice == 1 ? backs : back, 249, bottom);
    drawmenupicture(app, p.playerschoice == 2 ? oks : ok, 320, bottom);
}

// Play goes to the end screen on the standard file's last level, through the character selection
// before a new player's first level, else straight to loading the level.
void play(App& app) {
    Game& g = *app.game;
    const bool standard = g.config.levelsfile == kStandardLevels;
    // Tested before the character selection, so in the standard file the last level leads to the
    // end screen whatever level the player has reached. Other level files skip both tests and go
    // straight to loading.
    if (standard && g.play.levelnumber == g.play.levels.levelcount)
        setscreen(app, screen::End);
    else if (standard && g.players.levelreached[static_cast<size_t>(currententry(g))] == 1)
        setscreen(app, screen::Character);
    else
        setscreen(app, screen::LoadLevel);
}

void slideout(App& app, int32_t dt) {
    PlayersScreenState& p = app.shell.players;
    if (p.nameslidingout) {
        p.namepanelx -= dt;
        if (p.namepanelx < kNameOut) p.nameslidingout = false;
    }
    if (p.levelslidingout) {
        p.levelpanelx += dt;
        if (p.levelpanelx > kLevelOut) p.levelslidingout = false;
    }
    // The buttons wait until the name panel has passed -200; from its rest at -10 that is a little
    // over 190 ms.
    if (p.buttonsslidingout && p.namepanelx < kButtonsFollow) {
        p.buttonsy += dt;
        if (p.buttonsy > kButtonsOut) p.buttonsslidingout = false;
    }
    // Only the level panel is waited for, as it has the longest way: 394 pixels from 306 to 700.
    // The name panel needs 290, and the buttons 65 after their wait of about 190.
    if (p.levelslidingout) return;
    // playerschoice still holds what was chosen when leaving began, because playersinput, which
    // resets it, does not run while leaving is set.
    if (p.playerschoice == 2) play(app);
    if (p.playerschoice == 1) setscreen(app, screen::BackToMenus);
}
} // namespace

int32_t currententry(const Game& g) {
    // The clamp makes the result usable as an index even if currentplayer is out of range: 0 gives
    // 1.
    return std::clamp(g.players.currentplayer, 1, kMaxPlayers);
}

void playersscreen(App& app, int32_t dt) {
    PlayersScreenState& p = app.shell.players;
    slidein(p, dt);
    agepressed(p, dt);
    // Input waits for all three panels because the click areas are fixed screen coordinates that
    // fit only their resting places.
    if (p.nameinplace && p.levelinplace && p.buttonsinplace && !p.leaving) {
        playersinput(app, dt);
        playersnames(app);
    }
    // The positions are taken once, after sliding in, so that the panels, the typed text and the
    // lists all line up in this frame.
    const int left = static_cast<int>(p.namepanelx);
    const int right = static_cast<int>(p.levelpanelx);
    drawpanels(app, left, right, static_cast<int>(p.buttonsy));
    playerstyping(app, dt, left);
    drawlists(app, left, right);
    // Checked again after the input, so a choice made in this frame starts the slide at once. It
    // moves the panels after they were drawn; the new places show in the next frame.
    if (p.leaving) slideout(app, dt);
    // Drawn last so that the pointer lies above the panels and lists.
    drawpointer(app);
}
