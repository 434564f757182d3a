// The credits (screen 7): the text scrolls up once and stops; Esc back to the menus.
#include "game/screens/app.h"
#include "game/screens/menupictures.h"
#include "game/screens/menus.h"
#include "game/screens/shell.h"

namespace {
constexpr double kScrollRate = 0.05; // pixels per ms
}

void creditsscreen(App& app, int32_t elapsed) {
    MenuState& m = app.shell.menu;
    InputState& in = app.game->input;
    drawmenupicture(app, MenuPicture::informatii, 0, 0);
    m.creditsy -= kScrollRate * elapsed;
    if (m.creditsy < kCreditsStop) m.creditsy = kCreditsStop;
    drawmenupicture(app, MenuPicture::credits, 250, static_cast<int>(m.creditsy));
    drawmenupicture(app, MenuPicture::informatii2, 0, 0);
    in.button1 = false;
    if (in.escrequest) {
        setscreen(app, screen::BackToMenus);
        in.escrequest = false;
    }
    drawpointer(app);
}
