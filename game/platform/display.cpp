// The window and its renderer: the 640 x 480 surface streamed into a texture and scaled.
#include "game/platform/display.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "game/platform/surface.h"

ViewRect fitview(int outw, int outh, int width, int height) {
    if (outw <= 0 || outh <= 0 || width <= 0 || height <= 0) return {};
    double fit = std::min(static_cast<double>(outw) / width, static_cast<double>(outh) / height);
    double whole = std::floor(fit);
    double scale = (whole >= 1 && whole >= 0.75 * fit) ? whole : fit;
    int w = static_cast<int>(std::lround(width * scale));
    int h = static_cast<int>(std::lround(height * scale));
    if (w > outw) w = outw;
    if (h > outh) h = outh;
    return ViewRect{(outw - w) / 2, (outh - h) / 2, w, h};
}

struct DisplayData {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 640, height = 480;
    bool fullscreen = false;
    bool placed = false; // a window placement has been stored
    int windowx = 0, windowy = 0;
    ViewRect view;
    SDL_ScaleMode scalemode = SDL_ScaleModeNearest;

    void updateview() {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        view = fitview(ow, oh, width, height);
        // Whole-number scales stay sharp; others are smoothed.
        SDL_ScaleMode mode = (view.w % width == 0 && view.h % height == 0) ? SDL_ScaleModeNearest
                                                                           : SDL_ScaleModeLinear;
        if (mode != scalemode) {
            SDL_SetTextureScaleMode(texture, mode);
            scalemode = mode;
        }
    }
};

Display::Display() : data_(std::make_unique<DisplayData>()) {}

Display::~Display() {
    if (data_->texture) SDL_DestroyTexture(data_->texture);
    if (data_->renderer) SDL_DestroyRenderer(data_->renderer);
    if (data_->window) SDL_DestroyWindow(data_->window);
}

void Display::open(int width, int height, bool fullscreen, const char* caption) {
    DisplayData& d = *data_;
    d.width = width;
    d.height = height;
    Uint32 flags = SDL_WINDOW_SHOWN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    d.window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
    if (!d.window)
        throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
    d.renderer =
        SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (!d.renderer)
        throw std::runtime_error(std::string("cannot create the renderer: ") + SDL_GetError());
    d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                  width, height);
    if (!d.texture)
        throw std::runtime_error(std::string("cannot create the screen texture: ") +
                                 SDL_GetError());
    SDL_SetTextureScaleMode(d.texture, d.scalemode);
    d.fullscreen = fullscreen;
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

void Display::present(const Surface& surface) {
    DisplayData& d = *data_;
    if (!d.renderer) return;
    d.updateview();
    SDL_UpdateTexture(d.texture, nullptr, surface.pixels(), surface.pitch());
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    SDL_Rect dst{d.view.x, d.view.y, d.view.w, d.view.h};
    SDL_RenderCopy(d.renderer, d.texture, nullptr, &dst);
    SDL_RenderPresent(d.renderer);
}

ViewRect Display::view() const {
    return data_->view;
}

void Display::tosurface(int wx, int wy, int& sx, int& sy) const {
    const DisplayData& d = *data_;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (d.window) SDL_GetWindowSize(d.window, &ww, &wh);
    if (d.renderer) SDL_GetRendererOutputSize(d.renderer, &ow, &oh);
    // Window coordinates and renderer pixels differ on high-density screens.
    double px = (ww > 0 && ow > 0) ? wx * static_cast<double>(ow) / ww : wx;
    double py = (wh > 0 && oh > 0) ? wy * static_cast<double>(oh) / wh : wy;
    viewtosurface(d.view, d.width, d.height, px, py, sx, sy);
}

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

uint32_t Display::windowid() const {
    return data_->window ? SDL_GetWindowID(data_->window) : 0;
}
