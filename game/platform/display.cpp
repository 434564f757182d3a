// The window: the 640 x 480 surface streamed into a GPU texture and scaled, or without a GPU scaled
// by the program into the window's own pixels; a frame equal to the one shown is not shown again.
#include "game/platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/platform/scaler.h"
#include "game/platform/surface.h"

// Shows a 16-bit frame in a window, centred between black borders, along one of two paths chosen
// in open: a streaming texture drawn by an accelerated renderer, or pixels scaled into the window
// surface. present refreshes the view rectangle, compares the frame with the copy kept from last
// time and draws only when something changed or the stale flag is set. Both paths draw into the
// rectangle computed by fitview, and tosurface inverts it for window positions. open has to run
// before anything can be presented.
ViewRect fitview(int outw, int outh, int width, int height) {
    if (outw <= 0 || outh <= 0 || width <= 0 || height <= 0) return {};
    double fit = std::min(static_cast<double>(outw) / width, static_cast<double>(outh) / height);
    double whole = std::floor(fit);
    // A whole-number scale wins if it keeps at least three quarters of the best fit. For a 640 x
    // 480 frame, a 1920 x 1080 output fits 2.25 times and 2 >= 1.69, so the view is 1280 x 960 at
    // (320, 60); a 1200 x 900 output fits 1.875 times and 1 < 1.41, so it is filled at 1.875.
    double scale = (whole >= 1 && whole >= 0.75 * fit) ? whole : fit;
    int w = static_cast<int>(std::lround(width * scale));
    int h = static_cast<int>(std::lround(height * scale));
    if (w > outw) w = outw;
    if (h > outh) h = outh;
    return ViewRect{(outw - w) / 2, (outh - h) / 2, w, h};
}

namespace {
// A GL renderer drawn by the CPU presents slower than the program's own copy.
bool drawnbycpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    // Only a renderer whose name starts with "opengl", which includes "opengles2", can be asked
    // through glGetString; other accelerated ones count as a GPU.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getstring = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getstring) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getstring(kGlRenderer));
    if (!name) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, cpu)) return true;
    return false;
}
} // namespace

struct DisplayData {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr; // none when the program scales into the window surface
    SDL_Texture* texture = nullptr;
    int width = 640, height = 480;
    bool fullscreen = false;
    bool placed = false; // a window placement has been stored
    int windowx = 0, windowy = 0;
    ViewRect view;
    SDL_ScaleMode scalemode = SDL_ScaleModeNearest;
    bool vsync = false;
    // The window surface last drawn and its pixel format: borders are drawn once per surface.
    SDL_Surface* target = nullptr;
    Uint32 targetformat = SDL_PIXELFORMAT_UNKNOWN;
    PixelScaler scaler;
    std::vector<uint16_t> shown; // the frame last presented, rows packed
    bool stale = true;           // the window needs its frame again
    uint64_t presents = 0;

    // Runs on each present, so a changed output size is noticed without a window event. A moved or
    // resized view sets stale, because the old borders and picture no longer match it.
    void updateview() {
        int ow = 0, oh = 0;
        if (renderer)
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
        else
            SDL_GetWindowSizeInPixels(window, &ow, &oh);
        const ViewRect v = fitview(ow, oh, width, height);
        if (v.x != view.x || v.y != view.y || v.w != view.w || v.h != view.h) stale = true;
        view = v;
        if (!renderer) return;
        // Whole-number scales stay sharp; others are smoothed.
        SDL_ScaleMode mode = (view.w % width == 0 && view.h % height == 0) ? SDL_ScaleModeNearest
                                                                           : SDL_ScaleModeLinear;
        // A view of 1280 x 960 leaves no remainder against 640 x 480 and stays nearest; 1200 x 900
        // leaves 560 and 420 and turns linear. The texture is touched only when the mode changes.
        if (mode != scalemode) {
            SDL_SetTextureScaleMode(texture, mode);
            scalemode = mode;
        }
    }

    // True when the frame differs from the one shown, which it then becomes.
    bool newframe(const Surface& surface) {
        const size_t rowbytes = static_cast<size_t>(width) * sizeof(uint16_t);
        const auto* from = reinterpret_cast<const uint8_t*>(surface.pixels());
        auto* to = reinterpret_cast<uint8_t*>(shown.data());
        // After the first differing row, or from the start when stale, rows are copied without
        // comparing. The rows before it were equal, so the kept copy ends up as the whole new
        // frame.
        bool differs = stale;
        for (int y = 0; y < height; ++y) {
            // Source rows lie pitch bytes apart, which may exceed the packed row length used in
            // the kept copy.
            const uint8_t* row = from + static_cast<ptrdiff_t>(y) * surface.pitch();
            uint8_t* kept = to + static_cast<size_t>(y) * rowbytes;
            if (differs || std::memcmp(kept, row, rowbytes) != 0) {
                std::memcpy(kept, row, rowbytes);
                differs = true;
            }
        }
        return differs;
    }

    void rendered(const Surface& surface) {
        SDL_UpdateTexture(texture, nullptr, surface.pixels(), surface.pitch());
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // The back buffer's contents are undefined after a present, so the borders are cleared for
        // each drawn frame.
        SDL_RenderClear(renderer);
        SDL_Rect dst{view.x, view.y, view.w, view.h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
    }

    void scaled(const Surface& surface) {
        // Fetched for each frame because SDL replaces the surface when the window changes size; a
        // kept pointer could dangle.
        SDL_Surface* out = SDL_GetWindowSurface(window);
        if (!out) return;
        if (out != target || out->format->format != targetformat) {
            target = out;
            targetformat = out->format->format;
            // Builds the output pixel for each RGB565 value, stretching 5 and 6 bit channels to
            // 0..255: 0x8410 holds 16, 32, 16 and becomes 131, 129, 131. The table depends on the
            // output format, so a new format needs a new table.
            for (uint32_t c = 0; c < 65536; ++c)
                scaler.colours[c] =
                    SDL_MapRGB(out->format, static_cast<Uint8>((c >> 11) * 255 / 31),
                               static_cast<Uint8>(((c >> 5) & 63) * 255 / 63),
                               static_cast<Uint8>((c & 31) * 255 / 31));
            stale = true;
        }
        if (stale) SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
        SDL_Rect dst{view.x, view.y, view.w, view.h};
        // The scaler gets a raw pointer to 4-byte pixels, so the view must lie wholly inside this
        // surface; its size was measured before the surface was fetched.
        if (out->format->BytesPerPixel == 4 && dst.x >= 0 && dst.y >= 0 &&
            dst.x + dst.w <= out->w && dst.y + dst.h <= out->h) {
            scaler.setview(width, height, view.w, view.h);
            // The lock comes before out->pixels is read, since the pointer is only valid while
            // such a surface is locked.
            if (SDL_MUSTLOCK(out)) SDL_LockSurface(out);
            auto* origin = static_cast<uint8_t*>(out->pixels) +
                           static_cast<ptrdiff_t>(dst.y) * out->pitch + dst.x * 4;
            scaler.scale(surface.pixels(), surface.pitch(), reinterpret_cast<uint32_t*>(origin),
                         out->pitch);
            if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
        } else {
            // An unusual output format: SDL converts, slowly.
            SDL_BlitScaled(static_cast<SDL_Surface*>(surface.native()), nullptr, out, &dst);
        }
        // Borders change only on a stale frame; otherwise pushing the view rectangle alone is
        // enough.
        if (stale)
            SDL_UpdateWindowSurface(window);
        else
            SDL_UpdateWindowSurfaceRects(window, &dst, 1);
    }
};

Display::Display() : data_(std::make_unique<DisplayData>()) {}

Display::~Display() {
    // Children go before their parents: the texture belongs to the renderer and the renderer to
    // the window. The null tests cover a display that was never opened or whose open threw midway.
    if (data_->texture) SDL_DestroyTexture(data_->texture);
    if (data_->renderer) SDL_DestroyRenderer(data_->renderer);
    if (data_->window) SDL_DestroyWindow(data_->window);
}

void Display::open(int width, int height, bool fullscreen, const char* caption) {
    DisplayData& d = *data_;
    d.width = width;
    d.height = height;
    d.shown.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    Uint32 flags = SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    d.window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!d.window)
        throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
    d.renderer =
        SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The renderer has to be gone before the window surface is used, as SDL does not allow both on
    // one window.
    if (d.renderer && drawnbycpu(d.renderer)) {
        SDL_DestroyRenderer(d.renderer);
        d.renderer = nullptr;
    }
    if (d.renderer) {
        SDL_RendererInfo info{};
        // Vsync is only a request at creation, so the flag is read back from the renderer that was
        // obtained.
        d.vsync = SDL_GetRendererInfo(d.renderer, &info) == 0 &&
                  (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB565,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!d.texture)
            throw std::runtime_error(std::string("cannot create the screen texture: ") +
                                     SDL_GetError());
        // Brings the new texture in line with scalemode, since updateview sets the mode only when
        // it differs from that field.
        SDL_SetTextureScaleMode(d.texture, d.scalemode);
    } else {
        // Without a GPU the window's own pixels are written directly; SDL must not put a GL
        // texture of its own between.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(d.window))
            throw std::runtime_error(std::string("cannot draw into the window: ") + SDL_GetError());
    }
    d.fullscreen = fullscreen;
    // A window opened fullscreen has no placement worth keeping; placed stays false and the first
    // switch to windowed mode centres it.
    if (!fullscreen) {
        d.placed = true;
        SDL_GetWindowPosition(d.window, &d.windowx, &d.windowy);
    }
    d.updateview();
}

bool Display::isopen() const {
    return data_->window != nullptr;
}
bool Display::fullscreen() const {
    return data_->fullscreen;
}

void Display::setfullscreen(bool on) {
    DisplayData& d = *data_;
    if (!d.window || on == d.fullscreen) return;
    if (on) {
        // The position is read before the switch, while it is still that of the normal window.
        SDL_GetWindowPosition(d.window, &d.windowx, &d.windowy);
        d.placed = true;
        SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(d.window, 0);
        SDL_SetWindowBordered(d.window, SDL_TRUE);
        SDL_SetWindowResizable(d.window, SDL_FALSE);
        SDL_SetWindowSize(d.window, d.width, d.height);
        // The first window comes up centred; later ones where the player left it.
        if (d.placed)
            SDL_SetWindowPosition(d.window, d.windowx, d.windowy);
        else
            SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    d.fullscreen = on;
    d.updateview();
}

void Display::setcaption(const char* caption) {
    if (data_->window) SDL_SetWindowTitle(data_->window, caption);
}

void Display::hidepointer() {
    SDL_ShowCursor(SDL_DISABLE);
}

bool Display::present(const Surface& surface) {
    DisplayData& d = *data_;
    if (!d.window) return false;
    // The view comes first because it may set stale, which newframe reads to force a full copy and
    // a redraw.
    d.updateview();
    if (!d.newframe(surface)) return false;
    if (d.renderer)
        d.rendered(surface);
    else
        d.scaled(surface);
    d.stale = false;
    ++d.presents;
    return true;
}

void Display::invalidate() {
    data_->stale = true;
}

// True only if presenting waits for the screen's refresh; the window-surface path reports false.
bool Display::paced() const {
    return data_->renderer && data_->vsync;
}

// Whole milliseconds per refresh, rounded down: 60 Hz gives 16 and 144 Hz gives 6. An unknown rate
// counts as 60 Hz, and the result is at least 1.
int Display::refreshms() const {
    SDL_DisplayMode mode{};
    const int index = data_->window ? SDL_GetWindowDisplayIndex(data_->window) : 0;
    if (SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) != 0 || mode.refresh_rate <= 0)
        return 1000 / 60;
    return std::max(1, 1000 / mode.refresh_rate);
}

bool Display::software() const {
    return data_->window && !data_->renderer;
}

uint64_t Display::presents() const {
    return data_->presents;
}

ViewRect Display::view() const {
    return data_->view;
}

// Goes from window units to output pixels, then through the view to frame pixels. With a 1280 x
// 720 window on a 2560 x 1440 output, the view is 1920 x 1440 at (320, 0), and (640, 360) becomes
// pixel (1280, 720) and frame position (320, 240).
void Display::tosurface(int wx, int wy, int& sx, int& sy) const {
    const DisplayData& d = *data_;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (d.window) SDL_GetWindowSize(d.window, &ww, &wh);
    if (d.renderer)
        SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    else if (d.window)
        SDL_GetWindowSizeInPixels(d.window, &ow, &oh);
    // Window coordinates and renderer pixels differ on high-density screens.
    double px = (ww > 0 && ow > 0) ? wx * static_cast<double>(ow) / ww : wx;
    double py = (wh > 0 && oh > 0) ? wy * static_cast<double>(oh) / wh : wy;
    viewtosurface(d.view, d.width, d.height, px, py, sx, sy);
}

// Positions on the borders clamp to the nearest edge: with that same view, x 100 gives -74 and
// ends at 0, and x 2300 gives 660 and ends at 639. An empty view skips the scaling but still
// clamps.
void viewtosurface(const ViewRect& view, int width, int height, double px, double py, int& sx,
                   int& sy) {
    if (view.w <= 0 || view.h <= 0) {
        sx = static_cast<int>(px);
        sy = static_cast<int>(py);
    } else {
        sx = static_cast<int>(std::floor((px - view.x) * width / view.w));
        sy = static_cast<int>(std::floor((py - view.y) * height / view.h));
    }
    sx = sx < 0 ? 0 : (sx >= width ? width - 1 : sx);
    sy = sy < 0 ? 0 : (sy >= height ? height - 1 : sy);
}

// Returns 0 before open, an id SDL gives to no window.
uint32_t Display::windowid() const {
    return data_->window ? SDL_GetWindowID(data_->window) : 0;
}
