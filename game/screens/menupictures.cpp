// Drawing helpers shared by the menu screens.
#include "game/screens/menupictures.h"

#include "game/screens/app.h"

void drawpicture(Surface& surface, const ImageList& list, std::string_view name, int x, int y) {
    const int item = list.find(name);
    if (item >= 0) surface.draw(list, item, 0, x, y);
}

void drawmenupicture(App& app, std::string_view name, int x, int y) {
    drawpicture(app.dxdraw, app.meniulist, name, x, y);
}

void drawpointer(App& app) {
    drawmenupicture(app, "mouse", app.game->input.mousex, app.game->input.mousey);
}

void drawmenubackdrop(App& app) {
    drawmenupicture(app, "background", 0, 0);
    drawmenupicture(app, "m2", 37, 20);
    drawmenupicture(app, "sm", 30, 20);
    drawmenupicture(app, "bomba", 469, 13);
}
