// Measures of the game at rest and of the program's own software present.
#include "idle.h"

#include <SDL.h>

#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "game/platform/display.h"
#include "game/platform/surface.h"
#include "game/screens/app.h"
#include "game/screens/shell.h"
#include "timing.h"

namespace {
// This clock counts the calling thread alone, so work on other threads is left out and both
// readings of a difference must come from the same thread. 2 s and 500000000 ns give 2.5.
double threadcpuseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// SDL runs timer callbacks on a thread of its own, so this only pushes an event, which SDL allows
// from any thread. Returning 0 keeps the timer from firing again.
Uint32 quitnow(Uint32, void*) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
}
} // namespace

IdleFigures idlemainmenu(const std::string& datadir, int seconds) {
    AppOptions options{datadir, false, 1};
    // Nothing is saved: the game is never closed, and its folder is not the player's.
    options.replayfile.clear();
    App app(options);
    // An error becomes an exception, so a failed run ends instead of waiting at a box.
    app.errorbox = [](const std::string& text) { throw std::runtime_error("idle: " + text); };
    app.display->open(640, 480, false, "Quillnest bench");
    DXDrawInitialize(app);
    if (!FormCreate(app)) throw std::runtime_error("idle: start-up failed");
    app.playback.demos.clear();
    setscreen(app, screen::BackToMenus);
    for (int k = 0; k < 100; ++k)
        runframe(app, 16); // the titles and the items come in

    // The starting values are read after the warm-up frames, so the menu's entrance is not charged
    // to the rest.
    const uint64_t before = app.display->presents();
    const double cpu0 = threadcpuseconds();
    const auto t0 = timing::Clock::now();
    SDL_AddTimer(static_cast<Uint32>(seconds * 1000), quitnow, nullptr);
    runloop(app);
    IdleFigures f;
    // The measured time is used, not the requested one. 0.05 s of CPU over 5 s gives a share of
    // 0.01.
    f.seconds = timing::microseconds(t0, timing::Clock::now()) / 1e6;
    f.cpu = (threadcpuseconds() - cpu0) / f.seconds;
    f.presented = app.display->presents() - before;
    return f;
}

ScaledPresentFigures scaledpresent(int frames) {
    constexpr int kWindowW = 1920, kWindowH = 1080;
    // Bands of colour; one pixel changes before each present so every frame has something new.
    Surface changing;
    for (int y = 0; y < changing.height(); y += 8)
        changing.fillrect(0, y, changing.width(), 8, 0x102030u * static_cast<uint32_t>(y / 8 % 7));
    Display display;
    display.open(changing.width(), changing.height(), false, "Quillnest bench");
    // The window is enlarged after opening, so the surface no longer matches it and has to be
    // scaled. The present that follows is not timed.
    SDL_SetWindowSize(SDL_GetWindowFromID(display.windowid()), kWindowW, kWindowH);
    display.present(changing);
    ScaledPresentFigures f;
    f.software = display.software();
    uint32_t colour = 0;
    f.present = timing::medianof(frames, [&] {
        // The exclusive or switches the pixel between 0xFFFFFF and 0, so consecutive frames
        // differ.
        changing.fillrect(0, 0, 1, 1, colour ^= 0xFFFFFF);
        display.present(changing);
    });
    std::vector<uint32_t> from(static_cast<size_t>(kWindowW) * kWindowH, 0x123456);
    std::vector<uint32_t> to(from.size());
    f.copy = timing::medianof(frames, [&] {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
        // Reading the copy and changing the source makes each copy's result matter, so the memcpy
        // cannot be dropped as unused.
        from[0] ^= to[1];
    });
    return f;
}
