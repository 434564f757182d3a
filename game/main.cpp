// The game program: reads the command line, finds its data folders from the executable's directory
// and runs the shell's frame loop.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "game/screens/app.h"
#include "game/screens/commandline.h"
#include "game/screens/shell.h"
#include "shared/datadirs.h"

int main(int argc, char** argv) {
    const DataDirs dirs = datadirsfor(executabledir());
    const StartChoice choice = readcommandline(std::vector<std::string>(argv + 1, argv + argc),
                                               dirs, std::cout, std::cerr);
    if (choice.exitstatus >= 0) return choice.exitstatus;
    AppOptions options;
    options.gamedir = dirs.gamedir;
    options.userdir = dirs.userdir;
    options.levelsfile = choice.levelsfile;
    options.testlevel = choice.level;
    options.replayfile = choice.replay;
    std::unique_ptr<App> app;
    try {
        app = std::make_unique<App>(options);
        app->fullscreen = !choice.window;
        app->display->open(640, 480, app->fullscreen, "Quillnest");
    } catch (const std::exception& e) {
        showerrorbox("Quillnest", std::string("Cannot create the drawing surface: ") + e.what());
        return 1;
    }
    DXDrawInitialize(*app);
    if (!FormCreate(*app)) return 1;
    runloop(*app);
    const bool closed = FormClose(*app);
    if (options.testlevel > 0) {
        // A window closed before the level ended counts as giving up.
        std::cout << testrunoutcome(app->testresult) << std::endl;
        return 0;
    }
    return closed ? 0 : 1;
}
