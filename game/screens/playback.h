// Watching a replay in the game: `quillnest --replay FILE` and the main menu's demos.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/effects.h"
#include "game/core/replay.h"
#include "game/core/state.h"
#include "game/screens/shellstate.h"

struct App;
struct InputEvent;

constexpr int32_t kDemoIdleMs = 30000; // on the main menu without input, then a demo
constexpr int kPlaybackSpeeds = 6;     // x1/4, x1/2, x1, x2, x4, x8
constexpr int kNormalSpeed = 2;

// What a demo changes and puts back when it ends, so the main menu comes back as it was.
struct DemoReturn {
    int32_t levelnumber = 1;
    int32_t speed = 300;
    bool ballcharacter = false;
    bool vulnerable = true;
    bool paused = false;
    Rng rng;
    MessageQueue messages;
    bool showtips = true;
};

struct PlaybackState {
    bool active = false; // the frame handler plays the replay instead of the current screen
    bool demo = false;   // started by the main menu: any key or click ends it
    bool paused = false;
    int speed = kNormalSpeed;
    int64_t budget = 0; // recorded time that may be played, in quarter ms
    bool haspending = false;
    ReplayFrame pending;     // the next frame, waiting for its time
    bool ended = false;      // the level has handed over or the frames ran out: the end shows
    bool handedover = false; // the level ended: its outcome picture shows
    int32_t endshown = 0;    // ms the outcome has shown
    Replay replay;
    ReplayCursor cursor;
    std::unique_ptr<LevelRecord> record = std::make_unique<LevelRecord>();
    DemoReturn saved;

    // The main menu's demos: the files found at start-up and the one to play next.
    std::vector<std::string> demos;
    size_t nextdemo = 0;
    int32_t idletime = 0;      // ms on the main menu since the last input
    bool swallowchars = false; // the key that ended a demo types nothing on the menu
};

// Starts playing the replay file; on failure reports it (an error box for a replay asked for, a
// line on standard error for a demo) and returns false.
bool startplayback(App& app, const std::string& path, bool demo);
// Ends the playback: a demo returns to the main menu as it was; a replay asked for ends the
// program.
void stopplayback(App& app);
// One frame of the playback: the recorded frames the elapsed time (at the chosen speed) covers,
// the drawing, the outcome for two seconds, then the end.
void playbackframe(App& app, int32_t elapsed);
// An input event while a replay plays: + and - change the speed, P pauses, Esc stops; in a demo
// any key or click ends it.
void playbackinput(App& app, const InputEvent& event);

// The demo files in the game's "demos" folder, sorted; where the first demo starts is drawn
// from rng.
void finddemos(App& app, Rng& rng);
// Called by the main menu with each frame's time once its items are in place: after 30 s without
// input, the next demo.
void menuidle(App& app, int32_t elapsed);
