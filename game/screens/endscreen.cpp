// The end screen (screen 12): shown instead of playing the last level; Esc back to the players.
#include "game/screens/app.h"
#include "game/screens/menupictures.h"
#include "game/screens/menus.h"
#include "game/screens/shell.h"

namespace {
constexpr double kSlideRate = 0.05; // pixels per ms
}

void endscreen(App& app, int32_t elapsed) {
    MenuState& m = app.shell.menu;
    InputState& in = app.game->input;
    drawgamepicture(app, GamePicture::terminat, 0, 0);
    m.endy -= kSlideRate * elapsed;
    if (m.endy < kEndImageStop) m.endy = kEndImageStop;
    drawgamepicture(app, GamePicture::termina, 125, static_cast<int>(m.endy));
    if (in.escrequest) {
        resetgame(app);
        setscreen(app, screen::Players);
        in.escrequest = false;
    }
}
