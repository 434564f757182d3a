// The game program: starts the shell in the executable's directory and runs its frame loop.
#include <cstdio>
#include <exception>
#include <memory>

#include "game/screens/app.h"
#include "game/screens/shell.h"

int main(int, char**) {
    std::unique_ptr<App> app;
    try {
        app = std::make_unique<App>(AppOptions{});
        app->display->open(640, 480, app->fullscreen, "Quillnest");
    } catch (const std::exception& e) {
        showerrorbox("Quillnest", std::string("Cannot create the drawing surface: ") + e.what());
        return 1;
    }
    DXDrawInitialize(*app);
    if (!FormCreate(*app)) return 1;
    runloop(*app);
    return FormClose(*app) ? 0 : 1;
}
