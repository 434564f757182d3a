// SDL start and end, the program's directory, error boxes and screenshots.
#include "game/platform/platform_system.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "game/platform/surface.h"
#include "shared/atomicfile.h"
#include "shared/dirlookup.h"

// Brings SDL up and down and wraps the services the program needs from it: clock, waiting, program
// directory, error boxes and screenshots. The constructor sets the dummy-driver hints before
// SDL_Init, because SDL reads them when a subsystem starts, and throws when SDL does not come up.
// The free functions share no state of their own, but showerrorbox reads back the driver hint set
// here, which keeps a headless run from opening a box. A screenshot is encoded into memory first
// and reaches the disk only as a complete picture.
PlatformSystem::PlatformSystem(bool headless) : headless_(headless) {
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Video comes up only with a window; events and controllers are always there.
    Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!headless) flags |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(flags) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
}

PlatformSystem::~PlatformSystem() {
    // Ends every SDL subsystem, whoever started it, so objects that still use SDL must be gone
    // before this one.
    SDL_Quit();
}

uint64_t platformticks() {
    return SDL_GetTicks64();
}

void platformdelay(uint32_t ms) {
    SDL_Delay(ms);
}

void platformwaitevent(uint32_t ms) {
    // With a null event pointer SDL leaves the event in the queue, so the pump still finds it
    // after the wait.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

std::string executabledir() {
    char* base = SDL_GetBasePath();
    if (!base) return "./";
    std::string dir = base;
    SDL_free(base);
    if (dir.empty()) return "./";
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

void showerrorbox(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    // No current driver is reported while video is not started, as in a headless run, so the hint
    // and then the environment variable are asked instead.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver) driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return;
    // The box shows lines; a carriage return would show as a stray mark.
    std::string shown;
    for (char c : text)
        if (c != '\r') shown.push_back(c);
    SDL_MessageBoxButtonData button{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                                        SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    0, "Cancel"};
    SDL_MessageBoxData box{
        SDL_MESSAGEBOX_ERROR, nullptr, caption.c_str(), shown.c_str(), 1, &button, nullptr};
    int chosen = 0;
    SDL_ShowMessageBox(&box, &chosen);
}

namespace {
Sint64 rwsize(SDL_RWops*) {
    return -1;
}
Sint64 rwseek(SDL_RWops*, Sint64, int) {
    return -1;
}
size_t rwread(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// Appends to the vector that savescreenshot put in data1. SDL expects the number of objects
// written, not bytes, so num is returned.
size_t rwwrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
    auto p = static_cast<const uint8_t*>(ptr);
    out->insert(out->end(), p, p + size * num);
    return num;
}
int rwclose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
} // namespace

std::string savescreenshot(const Surface& surface, const std::string& dir) {
    std::string name;
    // Takes the lowest free number: with 001 and 003 present the new file is 002. The lookup
    // ignores case, so a file named in capitals also occupies its number.
    for (int k = 1; k <= 999; ++k) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "quillnest%03d.png", k);
        if (!findfilenocase(dir, buf)) {
            name = buf;
            break;
        }
    }
    if (name.empty())
        throw std::runtime_error(
            dir + ": no free screenshot name (quillnest001.png to quillnest999.png)");
    std::string path = dir + name;
    std::vector<uint8_t> png;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error(path + ": " + SDL_GetError());
    rw->size = rwsize;
    rw->seek = rwseek;
    rw->read = rwread;
    rw->write = rwwrite;
    rw->close = rwclose;
    rw->hidden.unknown.data1 = &png;
    // The final 1 makes SDL_image close the stream, which frees rw through rwclose; freeing it
    // here as well would be a double free.
    if (IMG_SavePNG_RW(static_cast<SDL_Surface*>(surface.native()), rw, 1) != 0)
        throw std::runtime_error(path + ": cannot encode the picture: " + IMG_GetError());
    replacefileatomically(path, std::span<const uint8_t>(png));
    return path;
}
