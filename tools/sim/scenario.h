// The headless scenario runner: a level played from an input script with a fixed frame time,
// the play screen's order per frame without a window, and the resulting state as JSON.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/replay.h"
#include "game/core/textmap.h"
#include "game/script/script.h"
#include "recordingeffects.h"

struct Game;
struct LevelRecord;
class ImageList;
class Surface;

class Scenario {
  public:
    Scenario();
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    Game& game() { return *game_; }
    const Game& game() const { return *game_; }
    RecordingEffects& effects() { return effects_; }
    ImageList& perslist() { return *perslist_; }   // the game's pictures ("quillnest.dxg")
    ImageList& patratele() { return *patratele_; } // the graphics set
    Surface& surface() { return *surface_; }
    // Characters for the printed grid; a text map's own legend when it has one.
    TextLegend legend;

    // Sets up the level with the seed, as screen 5 does, with tips, sounds and music on. With
    // `loadgraphics` the level's graphics set is loaded from game().gamedir; otherwise the one
    // in patratele() is used as it is. Throws LevelLoadError.
    void start(const LevelRecord& record, uint64_t seed, bool loadgraphics);
    // The same for a replay of the level (its record read and checked by readreplaylevel).
    void startreplay(const Replay& replay, const LevelRecord& record, bool loadgraphics);

    // One frame of `dt` ms with these keys (bits of key::) held: the frame handler's message
    // ageing, then the play screen: simulation, drawing, outcome. Does nothing once the play
    // screen has handed over to another screen.
    void frame(uint8_t keys);
    // One frame as recorded: its time and input. Past the frames and the time a replay may hold
    // (kMaxReplayFrames, kMaxReplayDuration) it throws std::runtime_error instead.
    void step(const ReplayFrame& frame);
    // Runs commands; before every frame, records the state of each `at` time (ms, ascending)
    // that has been reached. After the script it goes on without keys until the last `at`.
    void run(const std::vector<ScriptCommand>& commands, const std::vector<int64_t>& at = {});
    // Plays a replay's frames until they end or the level hands over, with `at` as for run.
    void runreplay(const Replay& replay, const std::vector<int64_t>& at = {});

    // When set, every frame played is added to it (begin it after start).
    ReplayRecorder* recorder = nullptr;

    int32_t dt = 16;
    int64_t frames = 0;
    int64_t time = 0;   // ms played: frames * dt
    int32_t screen = 9; // 9 while the level is played, then the screen it handed over to
    std::vector<std::string> snapshots; // the states recorded by run for its `at` times

    // The state as one JSON object.
    std::string json() const;

  private:
    void prepare(const LevelRecord& record, bool loadgraphics);
    void started();
    void command(const ScriptCommand& c);
    void finishat();
    void snapshot();
    bool playing() const { return screen == 9; }

    std::unique_ptr<Game> game_;
    RecordingEffects effects_;
    std::unique_ptr<ImageList> perslist_, patratele_;
    std::unique_ptr<Surface> surface_;
    std::vector<int64_t> at_;
    size_t nextat_ = 0;
};
