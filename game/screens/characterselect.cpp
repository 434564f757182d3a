// The character selection (screen 11): two pictures slide in, a click or the keys choose, Esc goes
// back.
#include <algorithm>

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/menupictures.h"
#include "game/screens/menus.h"
#include "game/screens/saving.h"
#include "game/screens/shell.h"

namespace {
constexpr int32_t kLeftIn = 188, kRightIn = 340, kTitleIn = 400;
constexpr int32_t kLeftOut = -120, kRightOut = 700, kTitleOut = 480;

void slidein(CharacterScreenState& c, int32_t dt) {
    if (!c.leftin) {
        c.leftpicturex += dt;
        if (c.leftpicturex > kLeftIn) {
            c.leftpicturex = kLeftIn;
            c.leftin = true;
        }
    }
    if (!c.rightin) {
        c.rightpicturex -= dt;
        if (c.rightpicturex < kRightIn) {
            c.rightpicturex = kRightIn;
            c.rightin = true;
        }
    }
    if (!c.titlein) {
        c.titley -= dt;
        if (c.titley < kTitleIn) {
            c.titley = kTitleIn;
            c.titlein = true;
        }
    }
}

// The player's character is kept in both files.
void savechoice(App& app) {
    saveplayers(app);
    savesettings(app);
}

// A click on a picture chooses its character; only the pointer's position counts, not where the
// pictures are drawn at the moment.
void choose(App& app, int32_t x, int32_t y) {
    Game& g = *app.game;
    CharacterScreenState& c = app.shell.character;
    if (x <= 188 || x >= 480 || y <= 200 || y >= 300) return;
    if (x <= 279) {
        c.selection = 2;
        g.config.ballcharacter = true;
    } else if (x > 340) {
        c.selection = 2;
        g.config.ballcharacter = false;
    } else {
        c.selection = 0;
    }
    const int32_t player = std::clamp(g.players.currentplayer, 1, kMaxPlayers);
    g.players.playercharacter[static_cast<size_t>(player)] = g.config.ballcharacter ? 1 : 0;
    if (c.selection > 0) {
        playsound(app, "click");
        savechoice(app);
    }
}

// Choosing by keys: the highlighted picture's character.
void choosehighlighted(App& app) {
    Game& g = *app.game;
    CharacterScreenState& c = app.shell.character;
    c.selection = 2;
    g.config.ballcharacter = c.highlight == 1;
    const int32_t player = std::clamp(g.players.currentplayer, 1, kMaxPlayers);
    g.players.playercharacter[static_cast<size_t>(player)] = g.config.ballcharacter ? 1 : 0;
    playsound(app, "click");
    savechoice(app);
}

// Left and up point at the left picture, right and down at the right one; each press once.
void movehighlight(App& app) {
    InputState& in = app.game->input;
    CharacterScreenState& c = app.shell.character;
    if (c.highlight == 0) c.highlight = app.game->config.ballcharacter ? 1 : 2;
    if (in.left || in.up) c.highlight = 1;
    if (in.right || in.down) c.highlight = 2;
    in.left = in.up = in.right = in.down = false;
}

// A frame around the highlighted picture, where it is drawn now.
void drawhighlight(App& app) {
    constexpr uint32_t kFrame = colour::yellow;
    constexpr int kThick = 3;
    const CharacterScreenState& c = app.shell.character;
    const int item = app.meniulist.find(
        picturename(c.highlight == 1 ? MenuPicture::ballmeniu : MenuPicture::qnmeniu));
    if (item < 0) return;
    const int x = (c.highlight == 1 ? c.leftpicturex : c.rightpicturex) - kThick - 1;
    const int y = 200 - kThick - 1;
    const int w = app.meniulist.patternwidth(item) + 2 * (kThick + 1);
    const int h = app.meniulist.patternheight(item) + 2 * (kThick + 1);
    Surface& s = app.dxdraw;
    s.fillrect(x, y, w, kThick, kFrame);
    s.fillrect(x, y + h - kThick, w, kThick, kFrame);
    s.fillrect(x, y, kThick, h, kFrame);
    s.fillrect(x + w - kThick, y, kThick, h, kFrame);
}

// Back to the level in progress when the screen was opened from play; else on to screen n.
void leave(App& app, int32_t n, bool reset) {
    InputState& in = app.game->input;
    if (in.characterrequest) {
        in.characterrequest = false;
        resetgame(app);
        setscreen(app, screen::Play);
        return;
    }
    if (reset) resetgame(app);
    setscreen(app, n);
}

void slideout(App& app, int32_t dt) {
    CharacterScreenState& c = app.shell.character;
    if (c.leftout) {
        c.leftpicturex -= dt;
        if (c.leftpicturex < kLeftOut) c.leftout = false;
    }
    if (c.rightout) {
        c.rightpicturex += dt;
        if (c.rightpicturex > kRightOut) c.rightout = false;
    }
    if (c.titleout && c.leftpicturex < 0) {
        c.titley += dt;
        if (c.titley > kTitleOut) c.titleout = false;
    }
    if (c.leftout) return;
    if (c.selection == 2)
        leave(app, screen::LoadLevel, false);
    else
        leave(app, screen::Players, true);
}
} // namespace

void characterscreen(App& app, int32_t dt) {
    CharacterScreenState& c = app.shell.character;
    InputState& in = app.game->input;
    // Once a choice is made the pictures go out from where they are: sliding in at the same rate
    // would hold them still and the screen would never switch.
    if (c.selection == 0) slidein(c, dt);
    drawmenubackdrop(app);
    drawmenupicture(app, MenuPicture::ballmeniu, c.leftpicturex, 200);
    drawmenupicture(app, MenuPicture::qnmeniu, c.rightpicturex, 200);
    drawmenupicture(app, MenuPicture::selectyourcharacter, 120, c.titley);
    movehighlight(app);
    drawhighlight(app);

    in.clicked = in.button1;
    in.button1 = false;
    if (in.escrequest && c.leftin) c.selection = 1;
    in.escrequest = false;
    if (in.clicked && app.shell.input.buttonbykey)
        choosehighlighted(app);
    else if (in.clicked)
        choose(app, in.mousex, in.mousey);
    if (c.selection > 0) slideout(app, dt);
    drawpointer(app);
}
