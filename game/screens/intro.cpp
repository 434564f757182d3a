// The intro (screen 0): the maker's logo fades in, its sound starts, then the menus.
#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/menupictures.h"
#include "game/screens/menus.h"
#include "game/screens/shell.h"

void introscreen(App& app, int32_t elapsed) {
    MenuState& m = app.shell.menu;
    InputState& in = app.game->input;
    const bool skipped = in.button1;
    if (skipped) {
        in.button1 = false;
        stopsound(app, "vantreo");
        setscreen(app, screen::BackToMenus);
    }

    const int item = app.meniulist.find(picturename(MenuPicture::vantreo));
    if (m.introtime >= kIntroFade)
        app.dxdraw.draw(app.meniulist, item, 0, 0, 0);
    else
        app.dxdraw.drawstretchalpha(app.meniulist, item, 0, 0, 0, app.dxdraw.width(),
                                    app.dxdraw.height(), static_cast<int>(m.introtime));
    // Once skipped, the sound that was just stopped must not start again in this frame.
    if (skipped) return;

    m.introtime += elapsed;
    if (m.introtime > kIntroSoundAt && !m.introsound) {
        playsound(app, "vantreo");
        m.introsound = true;
    }
    if (m.introtime > kIntroLength) setscreen(app, screen::BackToMenus);
}
