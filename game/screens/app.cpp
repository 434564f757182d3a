// Building the running game: platform first, then the state that refers to it.
#include "game/screens/app.h"

#include "game/screens/shell.h"
#include "shared/datadirs.h"

// Settles the data and user folders, gives both a trailing slash, copies them into the game state
// and points that state at the effects and graphics set this App owns, before the screens are
// installed.
App::App(AppOptions opts)
    : options(std::move(opts)), system(options.headless), game(std::make_unique<Game>()),
      effects(*this) {
    if (options.gamedir.empty()) {
        const DataDirs dirs = datadirsfor(executabledir());
        options.gamedir = dirs.gamedir;
        if (options.userdir.empty()) options.userdir = dirs.userdir;
    }
    if (options.gamedir.back() != '/') options.gamedir.push_back('/');
    // Taken after the slash is added, so both strings are equal and songpath searches the folder
    // just once.
    if (options.userdir.empty()) options.userdir = options.gamedir;
    if (options.userdir.back() != '/') options.userdir.push_back('/');
    game->gamedir = options.gamedir;
    game->userdir = options.userdir;
    game->levelsfilepath = options.levelsfile;
    game->effects = &effects;
    game->tiles = &patratele;
    if (!options.headless) display = std::make_unique<Display>();
    errorbox = [](const std::string& text) { showerrorbox("Quillnest", text); };
    installscreens(*this);
}

App::~App() = default;
