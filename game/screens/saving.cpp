// Writing the player names file and the configuration into the user's folder.
#include "game/screens/saving.h"

#include <cstdio>
#include <exception>

#include "game/screens/app.h"
#include "shared/config.h"
#include "shared/datadirs.h"
#include "shared/playernames.h"

bool savesfiles(const App& app) {
    return app.options.testlevel == 0 && app.options.replayfile.empty() && app.game->cansave;
}

std::string writeplayersfile(App& app) {
    if (!savesfiles(app)) return {};
    Game& g = *app.game;
    try {
        // Only what this game changed, over what the file holds now (another game's players).
        saveplayernames(userfilepath(g.userdir, kPlayerNamesFile), g.savedplayers, g.players,
                        g.config.speed);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string writesettingsfile(App& app) {
    if (!savesfiles(app)) return {};
    Game& g = *app.game;
    // Music and sounds are saved as the player chose them, not as this run's device allowed.
    Configuration saved = g.config;
    saved.musicenabled = app.shell.musicwanted;
    saved.soundsenabled = app.shell.soundswanted;
    try {
        // Only the settings this game changed, over what the file holds now (the editor's).
        saveconfiguration(userfilepath(g.userdir, kConfigurationFile), g.savedconfig, saved);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

void saveplayers(App& app) {
    if (const std::string problem = writeplayersfile(app); !problem.empty())
        std::fprintf(stderr, "Quillnest: %s\n", problem.c_str());
}

void savesettings(App& app) {
    if (const std::string problem = writesettingsfile(app); !problem.empty())
        std::fprintf(stderr, "Quillnest: %s\n", problem.c_str());
}
