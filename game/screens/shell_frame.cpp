// The frame handler, the dispatch of input events and the frame loop.
#include <cstdio>
#include <exception>

#include "game/screens/app.h"
#include "game/screens/audio.h"
#include "game/screens/input.h"
#include "game/screens/messages.h"
#include "game/screens/shell.h"

namespace {
constexpr TextStyle kFpsStyle{12, 0xFFFFFF, false}; // "Arial" 12, white
}

bool DXTimerTimer(App& app, int32_t elapsed) {
    if (!app.shell.surfaceready) return false;
    // The keyboard reader's states are already current: the event pump runs just before.
    agemessages(app.shell.messages, elapsed);
    app.playback.swallowchars = false;
    if (app.playback.active)
        playbackframe(app, elapsed);
    else if (app.shell.screenhandler)
        app.shell.screenhandler(app, elapsed);
    if (app.game->shell.showfps) {
        char text[32];
        std::snprintf(text, sizeof text, "FPS: %d", app.DXTimer.framerate());
        app.dxdraw.drawtext(0, 0, text, kFpsStyle);
    }
    drawmessages(app);
    releaselatchedkeys(app);
    return app.display && app.display->present(app.dxdraw);
}

void runframe(App& app, int32_t elapsed) {
    if (app.DXTimer.enabled()) DXTimerTimer(app, elapsed);
}

namespace {
// True for the events a player makes: they keep the main menu's demos away.
bool playerinput(InputEventType type) {
    switch (type) {
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
    case InputEventType::Char:
    case InputEventType::StateDown:
    case InputEventType::MouseDown:
    case InputEventType::MouseUp:
    case InputEventType::MouseMove:
        return true;
    default:
        return false;
    }
}
} // namespace

void dispatch(App& app, const InputEvent& e) {
    const KeyShift shift{e.alt, e.ctrl, e.shift};
    if (playerinput(e.type)) app.playback.idletime = 0;
    if (app.playback.active) {
        playbackinput(app, e);
        return;
    }
    // The key that ended a demo has done its work.
    if (e.type == InputEventType::KeyDown) app.playback.swallowchars = false;
    if (e.type == InputEventType::Char && app.playback.swallowchars) return;
    switch (e.type) {
    case InputEventType::KeyDown:
        // A held key went down once: a screen that took its state or request must not get it
        // back. Typed characters repeat through their own events.
        if (e.repeat) break;
        if (e.key == vk::F12 && !app.game->cansave) {
            std::fprintf(stderr, "Screenshot: %s cannot take files\n", app.game->userdir.c_str());
        } else if (e.key == vk::F12) {
            try {
                std::printf("Screenshot saved: %s\n",
                            savescreenshot(app.dxdraw, app.game->userdir).c_str());
                std::fflush(stdout);
            } catch (const std::exception& ex) {
                std::fprintf(stderr, "Screenshot: %s\n", ex.what());
            }
        }
        FormKeyDown(app, e.key, shift);
        break;
    case InputEventType::KeyUp:
        FormKeyUp(app, e.key, shift);
        break;
    case InputEventType::Char:
        FormKeyPress(app, e.ch);
        break;
    case InputEventType::StateDown:
        inputstatedown(app, e.state);
        break;
    case InputEventType::StateUp:
        inputstateup(app, e.state);
        break;
    case InputEventType::MouseDown:
        DXDrawMouseDown(app, e.x, e.y);
        break;
    case InputEventType::MouseUp:
        dxdrawMouseUp(app, e.x, e.y);
        break;
    case InputEventType::MouseMove:
        DXDrawMouseMove(app, e.x, e.y);
        break;
    case InputEventType::FocusLost:
        releaseheldinput(app);
        break;
    case InputEventType::MusicEnded:
        mediapNotify(app, e.generation);
        break;
    case InputEventType::Quit:
        closemainwindow(app);
        break;
    case InputEventType::Exposed:
        if (app.display) app.display->invalidate();
        break;
    case InputEventType::None:
        break;
    }
}

void runloop(App& app) {
    while (!app.shell.closerequested) {
        InputEvent e;
        while (app.events.poll(e, app.display.get()))
            dispatch(app, e);
        if (app.shell.closerequested) break;
        if (!app.DXTimer.enabled()) {
            platformwaitevent(5);
            continue;
        }
        const uint64_t start = platformticks();
        const int32_t elapsed = app.DXTimer.tick(start);
        bool shown = false;
        try {
            shown = DXTimerTimer(app, elapsed);
        } catch (const std::exception& ex) {
            // The platform's report of an error no handler caught; the game goes on.
            app.errorbox(ex.what());
        }
        if (!app.display) {
            // Without a vertical blank to wait for, a frame can take no time at all.
            if (elapsed == 0) platformdelay(1);
            continue;
        }
        // A frame shown at the vertical blank is paced by it. Any other frame waits for the
        // next refresh; one that showed nothing new wakes early for input, so a screen at rest
        // costs next to nothing and still answers at once.
        if (shown && app.display->paced()) continue;
        const uint64_t due = start + static_cast<uint64_t>(app.display->refreshms());
        const uint64_t now = platformticks();
        if (now >= due) continue;
        if (shown)
            platformdelay(static_cast<uint32_t>(due - now));
        else
            platformwaitevent(static_cast<uint32_t>(due - now));
    }
}
