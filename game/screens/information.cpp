// The information screen (screen 6): seven pages turned by keys or the arrows, Esc back.
#include <algorithm>

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/menupictures.h"
#include "game/screens/menus.h"
#include "game/screens/shell.h"

namespace {
constexpr MenuPicture kPages[kInfoPages] = {MenuPicture::c,  MenuPicture::c1, MenuPicture::c2,
                                            MenuPicture::c3, MenuPicture::c4, MenuPicture::c5,
                                            MenuPicture::c6};
constexpr MenuPicture kPageNumbers[kInfoPages] = {MenuPicture::p1, MenuPicture::p2, MenuPicture::p3,
                                                  MenuPicture::p4, MenuPicture::p5, MenuPicture::p6,
                                                  MenuPicture::p7};

// The arrow clicked: 0 none, 1 up, 2 down; between the two arrows is a dead zone.
int32_t pagearrow(bool clicked, int32_t x, int32_t y) {
    if (!clicked || x <= 50 || x >= 127 || y <= 400 || y >= 457) return 0;
    if (y < 424) return 1;
    if (y > 432) return 2;
    return 0;
}
} // namespace

void informationscreen(App& app, int32_t) {
    Game& g = *app.game;
    InputState& in = g.input;
    MenuState& m = app.shell.menu;

    in.clicked = in.button1;
    in.button1 = false;
    m.pagebutton = pagearrow(in.clicked, in.mousex, in.mousey);
    // The arrow keys turn the pages as Page Up and Page Down do, once per press.
    if (in.up || in.left) in.pageup = true;
    if (in.down || in.right) in.pagedown = true;
    in.up = in.left = in.down = in.right = false;
    if (in.pageup || m.pagebutton == 1) {
        m.infopage -= 1;
        in.pageup = false;
        playsound(app, "click");
    }
    if (in.pagedown || m.pagebutton == 2) {
        m.infopage += 1;
        in.pagedown = false;
        playsound(app, "click");
    }
    m.infopage = std::clamp(m.infopage, 1, kInfoPages);

    if (in.escrequest) {
        resetgame(app);
        if (in.helprequest) {
            // Opened from a level: it goes on where it was.
            setscreen(app, screen::Play);
            in.helprequest = false;
        } else {
            setscreen(app, screen::BackToMenus);
        }
        in.escrequest = false;
    }

    const size_t page = static_cast<size_t>(m.infopage - 1);
    drawmenupicture(app, MenuPicture::informatii, 0, 0);
    drawmenupicture(app, kPages[page], 0, 0);
    drawmenupicture(app, MenuPicture::updown, 50, 400);
    drawmenupicture(app, kPageNumbers[page], 500, 430);
    drawpointer(app);
}
