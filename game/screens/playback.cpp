// Playing a replay back in the game's drawing, sound and music, and the main menu's demos.
#include "game/screens/playback.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "game/core/loadlevel.h"
#include "game/core/sim.h"
#include "game/core/tick.h"
#include "game/render/playfield.h"
#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/playscreen.h"
#include "game/screens/shell.h"
#include "shared/dirlookup.h"

namespace {

// Quarter milliseconds of recorded time per millisecond at each speed.
constexpr int32_t kQuarters[kPlaybackSpeeds] = {1, 2, 4, 8, 16, 32};
// Indexed by the same speed number as kQuarters, so the two tables must keep the same order and
// length. Index 2 is normal speed, where 4 quarters make one whole millisecond.
constexpr const char* kSpeedLabels[kPlaybackSpeeds] = {"REPLAY x1/4", "REPLAY x1/2", "REPLAY",
                                                       "REPLAY x2",   "REPLAY x4",   "REPLAY x8"};
constexpr const char* kPausedLabel = "PAUSED";
constexpr const char* kDemoLabel = "DEMO";
// Recorded frames one frame may play, so a long frame at x8 cannot stall the game.
constexpr int kMostSteps = 64;
// On the panel, right of the lives' caption.
constexpr TextStyle kLabelStyle{13, 0xFFE040, true};
constexpr int kLabelX = 232, kLabelY = 432;

void drawlabel(App& app, const char* text) {
    app.dxdraw.drawtext(kLabelX, kLabelY, text, kLabelStyle);
}

// Must run before startreplaylevel and before the messages and tips are changed, or the demo's
// values would be saved as the menu's. Whatever is added here also needs its line in restoremenu.
void savemenu(App& app) {
    const Game& g = *app.game;
    DemoReturn& s = app.playback.saved;
    s.levelnumber = g.play.levelnumber;
    s.speed = g.config.speed;
    s.ballcharacter = g.config.ballcharacter;
    s.vulnerable = g.shell.vulnerable;
    s.paused = g.play.paused;
    // The generator is saved too, so the random numbers a demo uses up do not shift the sequence
    // the game goes on with.
    s.rng = g.rng;
    s.messages = app.shell.messages;
    s.showtips = g.config.showtips;
}

void restoremenu(App& app) {
    Game& g = *app.game;
    const DemoReturn& s = app.playback.saved;
    g.play.levelnumber = s.levelnumber;
    g.config.speed = s.speed;
    // The animation tables are built from the speed, so putting the number back is not enough;
    // they are built again for it.
    initanimationtables(g.tables, s.speed);
    g.config.ballcharacter = s.ballcharacter;
    g.shell.vulnerable = s.vulnerable;
    g.play.paused = s.paused;
    g.rng = s.rng;
    app.shell.messages = s.messages;
    g.config.showtips = s.showtips;
    // Held keys are dropped; the pointer stays where it is, so the menu's cursor does not jump.
    const int32_t mousex = g.input.mousex, mousey = g.input.mousey;
    g.input = InputState{};
    g.input.mousex = mousex;
    g.input.mousey = mousey;
}

void report(App& app, bool demo, const std::string& text) {
    if (demo)
        std::fprintf(stderr, "Demo: %s\n", text.c_str());
    else
        app.errorbox(text);
}

// One recorded frame, as the play screen runs it.
void playrecorded(App& app, const ReplayFrame& f) {
    Game& g = *app.game;
    PlaybackState& pb = app.playback;
    // The recorded frame is applied before the step, so that the simulation runs on its values.
    applyframe(g, f);
    // The simulation gets the recorded frame time, not the real one. The playback speed therefore
    // changes only how many recorded frames are played, never the size of a step.
    const auto elapsed = static_cast<int32_t>(f.elapsed);
    simulationstep(g, elapsed);
    drawplayfield(g, app.dxdraw, app.perslist, app.patratele, elapsed);
    const ScreenRequests requests = playoutcome(g, elapsed);
    endframe(g);
    // The screen requests are only looked at, not carried out. A level end stops the playing and
    // brings up the outcome picture; other requests have no effect here.
    for (int32_t k = 0; k < requests.count; ++k)
        if (requests.screens[static_cast<size_t>(k)] == nextscreen::LevelEnd)
            pb.ended = pb.handedover = true;
}

// Plays the recorded frames the budget covers; true when at least one was played.
bool playdue(App& app, int32_t elapsed) {
    PlaybackState& pb = app.playback;
    // Paused time adds nothing to the budget, so the replay goes on from where it stopped without
    // a jump.
    if (pb.paused || pb.ended) return false;
    // Time is counted in quarters so that x1/4 stays a whole number. At x2 a 16 ms frame adds 16 *
    // 8 = 128; a recorded frame of 20 ms costs 80, and the 48 left over count towards the next
    // one.
    pb.budget += int64_t(elapsed) * kQuarters[pb.speed];
    bool played = false;
    for (int steps = 0; steps < kMostSteps && !pb.ended; ++steps) {
        // A frame already read but not yet paid for is kept in pending. The cursor is asked only
        // when there is none, otherwise waiting frames would be skipped.
        if (!pb.haspending && !pb.cursor.next(pb.pending)) {
            pb.ended = true; // the frames ran out before the level ended
            break;
        }
        pb.haspending = true;
        const int64_t cost = int64_t(pb.pending.elapsed) * 4;
        // Too little budget leaves haspending set, which also keeps the budget below. At slow
        // speeds several calls add up until the frame can be paid.
        if (pb.budget < cost) break;
        pb.budget -= cost;
        pb.haspending = false;
        // haspending is cleared before this call, so a frame is played once even when it ends the
        // level.
        playrecorded(app, pb.pending);
        played = true;
    }
    // What a capped frame could not play is dropped, not owed.
    if (!pb.haspending) pb.budget = 0;
    return played;
}

} // namespace

// Works in two stages: reading the replay and its level, then starting the level. The playback
// fields are reset only after both have succeeded, so a failed start does not set active.
bool startplayback(App& app, const std::string& path, bool demo) {
    Game& g = *app.game;
    PlaybackState& pb = app.playback;
    const std::string name = std::filesystem::path(path).filename().string();
    try {
        pb.replay = readreplay(path);
        readreplaylevel(
            pb.replay,
            replaylevelspath(pb.replay, name, g.userdir, g.gamedir, app.options.levelsfile), name,
            *pb.record);
    } catch (const std::exception& e) {
        report(app, demo, e.what());
        return false;
    }
    // Saved only once the files have been read, because a failed read returns without calling
    // restoremenu.
    if (demo) savemenu(app);
    try {
        startreplaylevel(g, pb.replay, *pb.record);
    } catch (const std::exception& e) {
        // The start may fail after part of the game state has been changed, so the menu's values
        // are put back before the failure is reported.
        if (demo) restoremenu(app);
        report(app, demo, name + ": " + e.what());
        return false;
    }
    pb.active = true;
    pb.demo = demo;
    pb.paused = false;
    pb.speed = kNormalSpeed;
    pb.budget = 0;
    pb.haspending = false;
    pb.ended = pb.handedover = false;
    pb.endshown = 0;
    // The cursor is given the address of pb.replay, so it is made after the replay has been read
    // and starts at the beginning for each playback.
    pb.cursor = ReplayCursor(&pb.replay);
    // The queue starts empty so that messages from before do not lie over the replay. For a demo
    // savemenu already holds a copy.
    app.shell.messages.count = 0;
    app.shell.messages.messageshown.fill(false);
    if (demo) {
        // Must come after savemenu, which keeps the player's own setting.
        g.config.showtips = false; // a demo shows the play, not the tips
        app.dxdraw.preparetext(kDemoLabel, kLabelStyle);
    } else {
        // Only a replay asked for starts the level's song; a demo leaves the music as it is.
        playsong(app, levelsong(g));
        for (const char* label : kSpeedLabels)
            app.dxdraw.preparetext(label, kLabelStyle);
        app.dxdraw.preparetext(kPausedLabel, kLabelStyle);
    }
    return true;
}

void stopplayback(App& app) {
    PlaybackState& pb = app.playback;
    // A second call does nothing, so the end of the replay and a key press cannot both close the
    // window or restore the menu twice.
    if (!pb.active) return;
    pb.active = false;
    if (!pb.demo) {
        closemainwindow(app);
        return;
    }
    restoremenu(app);
    // The idle time starts over, so the next demo waits the full time again.
    pb.idletime = 0;
}

void playbackframe(App& app, int32_t elapsed) {
    Game& g = *app.game;
    PlaybackState& pb = app.playback;
    // Without a recorded frame to play, the picture is drawn again as it stands.
    if (!playdue(app, elapsed)) drawplayfield(g, app.dxdraw, app.perslist, app.patratele, 0);
    // When the frames ran out before a level end, handedover is false and the last picture simply
    // stays, without an outcome.
    if (pb.handedover) drawoutcome(app);
    if (pb.demo)
        drawlabel(app, kDemoLabel);
    else
        drawlabel(app, pb.paused ? kPausedLabel : kSpeedLabels[pb.speed]);
    if (pb.ended) {
        // Counts real time, so the end shows equally long at every playback speed.
        pb.endshown += elapsed;
        if (pb.endshown > kLevelEndShown) stopplayback(app);
    }
}

void playbackinput(App& app, const InputEvent& e) {
    PlaybackState& pb = app.playback;
    switch (e.type) {
    case InputEventType::Quit:
        closemainwindow(app);
        return;
    case InputEventType::MusicEnded:
        mediapNotify(app, e.generation);
        return;
    case InputEventType::KeyDown:
        // Repeats of a held key are ignored, so a key held down since before the demo does not end
        // it.
        if (e.repeat) return;
        if (pb.demo) {
            // The key's character arrives as an event of its own, after the demo has ended; the
            // flag tells the menu to drop it.
            pb.swallowchars = true;
            stopplayback(app);
        } else if (e.key == vk::Esc) {
            stopplayback(app);
        }
        return;
    case InputEventType::MouseDown:
        if (pb.demo) stopplayback(app);
        return;
    case InputEventType::Char:
        if (pb.demo) return;
        // The speed is an index from 0 to 5 and stops at both ends, so the label and quarter
        // tables are never read outside. '=' and '_' count too, so Shift does not matter where
        // they share a key with '+' and '-'.
        if (e.ch == '+' || e.ch == '=') pb.speed = std::min(pb.speed + 1, kPlaybackSpeeds - 1);
        if (e.ch == '-' || e.ch == '_') pb.speed = std::max(pb.speed - 1, 0);
        if (e.ch == 'p' || e.ch == 'P') pb.paused = !pb.paused;
        return;
    default:
        return;
    }
}

void finddemos(App& app, Rng& rng) {
    PlaybackState& pb = app.playback;
    pb.demos.clear();
    const std::string folder = app.game->gamedir + "demos";
    std::error_code ec;
    // The error code forms throw nothing: a missing or unreadable folder ends the loop and leaves
    // the list as far as it got, possibly empty.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test keeps substr in range and leaves out a file named just ".qnr".
        if (name.size() > 4 && equalsnocase(name.substr(name.size() - 4), ".qnr"))
            pb.demos.push_back(it->path().string());
    }
    // Directory order is not defined, so sorting gives the demos a fixed order from one start to
    // the next.
    std::sort(pb.demos.begin(), pb.demos.end());
    // With no demos the generator is not asked, as there is no range to draw from.
    pb.nextdemo = pb.demos.empty() ? 0 : size_t(rng.random(int32_t(pb.demos.size())));
    pb.idletime = 0;
}

void menuidle(App& app, int32_t elapsed) {
    PlaybackState& pb = app.playback;
    if (pb.demos.empty()) return;
    pb.idletime += elapsed;
    if (pb.idletime < kDemoIdleMs) return;
    pb.idletime = 0;
    // The next one that plays; one that cannot is left out from now on.
    while (!pb.demos.empty()) {
        // nextdemo may be one past the end after the last demo. With three demos, playing index 2
        // sets it to 3, and 3 % 3 starts again at 0.
        const size_t k = pb.nextdemo % pb.demos.size();
        if (startplayback(app, pb.demos[k], true)) {
            pb.nextdemo = k + 1;
            return;
        }
        // Erasing moves the following demo into place k, so nextdemo stays at k. Each failure
        // shortens the list, which is why the loop ends even if none can be played.
        pb.demos.erase(pb.demos.begin() + std::ptrdiff_t(k));
        pb.nextdemo = k;
    }
}
