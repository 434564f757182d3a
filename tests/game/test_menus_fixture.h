// A headless game for the menu screens' tests: input helpers and the sounds started.
#pragma once

#include "test_shell_fixture.h"

#include "game/screens/menus.h"
#include "game/screens/messages.h"

namespace testmenus {

using namespace testshell;

// Public, so the tests' helper functions can drive it.
class MenuTest : public ::testing::Test {
  public:
    // Levels in the test directory's "Quillnest.lev"; before the game starts.
    virtual int levelcount() const { return 3; }

    void SetUp() override {
        dir.writelevels(levelcount());
        h = std::make_unique<Harness>(dir.path());
        ASSERT_TRUE(h->start());
        clearmessages(s().messages);
    }

    App& app() { return *h->app; }
    Game& g() { return h->game(); }
    ShellState& s() { return h->shell(); }
    int32_t screen() { return g().shell.screen; }

    void go(int32_t n) { setscreen(app(), n); }
    void frame(int32_t dt = 16) { h->frame(dt); }
    void frames(int n, int32_t dt = 16) {
        for (int k = 0; k < n; ++k)
            h->frame(dt);
    }
    // A key pressed and released between two frames (request keys such as Esc).
    void press(int32_t key) {
        h->key(key);
        h->keyup(key);
    }
    // A key held down for one frame (keys read as held states: Space, Page Up, the arrows).
    void tap(int32_t key, int32_t dt = 16) {
        h->key(key);
        frame(dt);
        h->keyup(key);
    }
    // A fresh game in the same directory, without what the previous one saved as it went.
    void restart() {
        h.reset();
        dir.remove("playersnames.grf");
        dir.writeconfig();
        SetUp();
    }
    void moveto(int x, int y) { h->mouse(InputEventType::MouseMove, x, y); }
    // A press and release of the mouse button at (x, y), between two frames.
    void click(int x, int y) {
        moveto(x, y);
        h->mouse(InputEventType::MouseDown, x, y);
        h->mouse(InputEventType::MouseUp, x, y);
    }
    int started(const char* sound) { return app().dxsound1.started(sound); }
    std::vector<int32_t> queued() const { return h->queued(); }

    GameDir dir;
    std::unique_ptr<Harness> h;
};

} // namespace testmenus
