// The running game: the state, the platform objects and the shell's own state, owned together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/core/game.h"
#include "game/platform/display.h"
#include "game/platform/event_pump.h"
#include "game/platform/frame_timer.h"
#include "game/platform/image_list.h"
#include "game/platform/music.h"
#include "game/platform/platform_system.h"
#include "game/platform/sound.h"
#include "game/platform/surface.h"
#include "game/screens/playback.h"
#include "game/screens/shell_effects.h"
#include "game/screens/shellstate.h"

struct AppOptions {
    std::string gamedir;   // data files directory with its trailing separator; empty: the program's
    bool headless = false; // no window and no sound device: frames go to the surface only
    uint64_t seed = 0;     // random seed; 0 seeds from the clock
    std::string levelsfile; // a levels file for this run only; empty: the configured one
    int32_t testlevel = 0;  // > 0: play this level at once, save nothing, end with the level
    std::string userdir;    // the folder written to, with its trailing separator; empty: gamedir
    std::string replayfile; // a replay to watch, then end; nothing is saved
};

struct App {
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    AppOptions options;
    PlatformSystem system;
    std::unique_ptr<Game> game;
    Surface dxdraw;
    ImageList perslist;   // "quillnest.dxg"
    ImageList meniulist;  // "meniu.dxg"
    ImageList patratele;  // the current graphics set
    SoundPlayer dxsound1; // with its wave list DXWaveList1
    MusicPlayer mediap;
    FrameTimer DXTimer;
    std::unique_ptr<Display> display; // none when headless
    EventPump events;
    ShellState shell;
    ShellEffects effects;
    ReplayRecorder recorder; // the level being played, its buffer reserved once here
    PlaybackState playback;
    // Start-up and load failures are reported through here; tests put a recorder in place.
    std::function<void(const std::string& text)> errorbox;
    bool fullscreen = true; // the display mode, also followed when headless
    int32_t testresult = 0; // a test run's levelresult once its level has ended; 0 before
};

// Runs one frame with the given elapsed milliseconds if the frame timer is enabled.
void runframe(App& app, int32_t elapsed);
// Hands one input event to the shell's handlers.
void dispatch(App& app, const InputEvent& event);
// The frame loop: events, a frame with the timer's elapsed time, presenting; until the program
// ends.
void runloop(App& app);
