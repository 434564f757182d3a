// The main menu (screen 2): title slides, the four items sliding in and out, keys and pointer.
#include <algorithm>

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/menupictures.h"
#include "game/screens/menus.h"
#include "game/screens/messages.h"
#include "game/screens/shell.h"

namespace {
// The items rest at y 290, 330, 370 and 410. takeinput tests the pointer against the same places
// as plain numbers, so both must change together.
constexpr double kItemsTop = 290, kItemsBottom = 480;
constexpr int kItemsX = 235, kItemStep = 40;
// Counted in steps of 3 ms: the chosen item shows below 100 and is hidden from 100 to 200, about
// 300 ms each.
constexpr int32_t kBlinkShown = 100, kBlinkPeriod = 200;
// In the order of menuchoice, which counts from 1 and which leavemenu turns into a screen.
constexpr MenuPicture kItems[kMenuItems] = {MenuPicture::sg, MenuPicture::in, MenuPicture::cr,
                                            MenuPicture::exit};

// The title pictures slide in once per run of the program.
void slidetitles(MenuState& m, int32_t elapsed) {
    // Each picture is clamped to its resting place, as a long frame can carry it past. These
    // places match drawmenubackdrop, so the titles don't jump between screens.
    if (!m.smarrived) {
        m.smx += 0.8 * elapsed;
        if (m.smx > 30) {
            m.smx = 30;
            m.smarrived = true;
        }
    }
    if (!m.m2arrived) {
        m.m2x -= 1.6 * elapsed;
        if (m.m2x < 37) {
            m.m2x = 37;
            m.m2arrived = true;
        }
    }
    if (!m.bombaarrived) {
        m.bombay += 1.6 * elapsed;
        if (m.bombay > 13) {
            m.bombay = 13;
            m.bombaarrived = true;
        }
    }
}

void leavemenu(App& app) {
    MenuState& m = app.shell.menu;
    m.infopage = 1;
    m.menuleaving = false;
    switch (m.menuchoice) {
    case 1:
        setscreen(app, screen::Players);
        break;
    case 2:
        setscreen(app, screen::Information);
        break;
    case 3:
        setscreen(app, screen::Credits);
        break;
    default:
        closemainwindow(app);
        break;
    }
}

// Moves 1 pixel per ms, so the 190 pixels between bottom and top take about 190 ms. The chosen
// screen opens only after the items have slid out.
void slideitems(App& app, int32_t elapsed) {
    MenuState& m = app.shell.menu;
    if (!m.itemsarrived) {
        m.menuitemsy -= elapsed;
        if (m.menuitemsy < kItemsTop) {
            m.menuitemsy = kItemsTop;
            m.itemsarrived = true;
        }
    }
    if (m.menuleaving) {
        m.menuitemsy += elapsed;
        if (m.menuitemsy > kItemsBottom) leavemenu(app);
    }
}

void takeinput(App& app, int32_t elapsed) {
    MenuState& m = app.shell.menu;
    InputState& in = app.game->input;
    ShellInput& sh = app.shell.input;
    // Clearing the flag makes one press move one item, however long the key is held.
    if (in.up) {
        m.menuchoice -= 1;
        in.up = false;
        // Starts the hidden half of the blink, so the new choice reacts at once.
        m.blinkcounter = kBlinkShown;
    }
    if (in.down) {
        m.menuchoice += 1;
        in.down = false;
        m.blinkcounter = kBlinkShown;
    }
    // The choice is read only when the slide ends, so a pointer move handled below in this frame
    // still counts.
    if (in.button1) {
        m.menuleaving = true;
        playsound(app, "ok");
        in.button1 = false;
    }
    if (in.escrequest) showmessage(app, 21);
    if (m.menuchoice < 1) m.menuchoice = kMenuItems;
    if (m.menuchoice > kMenuItems) m.menuchoice = 1;

    // The remainder below 3 ms is kept so the blink rate does not depend on the frame rate.
    m.blinkremainder += elapsed;
    // Frames of 16 ms add 5, 5 and 6 steps, with 1, 2 and 0 ms left over.
    m.blinkcounter += m.blinkremainder / 3;
    m.blinkremainder %= 3;
    if (m.blinkcounter > kBlinkPeriod) m.blinkcounter = 1;

    // Only a moved pointer chooses; one lying still over an item would otherwise undo the arrow
    // keys.
    if (sh.mousemoved) {
        const int32_t x = in.mousex, y = in.mousey;
        if (x > 235 && x < 435 && y > 290 && y < 450)
            m.menuchoice = y < 330 ? 1 : y < 370 ? 2 : y < 410 ? 3 : 4;
        sh.mousemoved = false;
    }
}
} // namespace

void mainmenu(App& app, int32_t elapsed) {
    MenuState& m = app.shell.menu;
    slidetitles(m, elapsed);
    drawmenupicture(app, MenuPicture::background, 0, 0);
    drawmenupicture(app, MenuPicture::m2, static_cast<int>(m.m2x), 20);
    drawmenupicture(app, MenuPicture::sm, static_cast<int>(m.smx), 20);
    drawmenupicture(app, MenuPicture::bomba, 469, static_cast<int>(m.bombay));

    // The items wait for this one title picture, not for the other two.
    if (m.smarrived) {
        slideitems(app, elapsed);
        if (m.itemsarrived && !m.menuleaving) {
            takeinput(app, elapsed);
            menuidle(app, elapsed);
        }
        // Esc is swallowed while the items slide in or out.
        app.game->input.escrequest = false;
        const int top = static_cast<int>(m.menuitemsy);
        for (int k = 0; k < kMenuItems; ++k)
            if (k + 1 != m.menuchoice || m.blinkcounter < kBlinkShown)
                drawmenupicture(app, kItems[k], kItemsX, top + kItemStep * k);
    }
    drawpointer(app);
}
