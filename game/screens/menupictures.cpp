// Drawing helpers shared by the menu screens.
#include "game/screens/menupictures.h"

#include "game/screens/app.h"

namespace {
// A missing picture draws nothing: the start-up has refused a list that lacks one.
void drawpicture(Surface& surface, const ImageList& list, const char* name, int x, int y) {
    const int item = list.find(name);
    if (item >= 0) surface.draw(list, item, 0, x, y);
}
} // namespace

void drawmenupicture(App& app, MenuPicture picture, int x, int y) {
    drawpicture(app.dxdraw, app.meniulist, picturename(picture), x, y);
}

void drawgamepicture(App& app, GamePicture picture, int x, int y) {
    drawpicture(app.dxdraw, app.perslist, picturename(picture), x, y);
}

void drawpointer(App& app) {
    drawmenupicture(app, MenuPicture::mouse, app.game->input.mousex, app.game->input.mousey);
}

void drawmenubackdrop(App& app) {
    drawmenupicture(app, MenuPicture::background, 0, 0);
    drawmenupicture(app, MenuPicture::m2, 37, 20);
    drawmenupicture(app, MenuPicture::sm, 30, 20);
    drawmenupicture(app, MenuPicture::bomba, 469, 13);
}
