// Showing the frame on a machine without a GPU: texture upload, scaled copy, present.
#include "present.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "game/platform/surface.h"

namespace {
constexpr int kWindowW = 1920, kWindowH = 1080;
constexpr int kFrameW = 640, kFrameH = 480;

void check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("present: cannot create the ") + what + ": " +
                                 SDL_GetError());
}
} // namespace

struct PresentData {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    ~PresentData() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

Present::Present() : data_(std::make_unique<PresentData>()) {
    PresentData& d = *data_;
    d.window = SDL_CreateWindow("bench", 0, 0, kWindowW, kWindowH, SDL_WINDOW_HIDDEN);
    check(d.window != nullptr, "window");
    d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    check(d.renderer != nullptr, "software renderer");
    d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                  kFrameW, kFrameH);
    check(d.texture != nullptr, "texture");
}

Present::~Present() = default;

void Present::update(const Surface& frame) {
    SDL_UpdateTexture(data_->texture, nullptr, frame.pixels(), frame.pitch());
}

void Present::lock(const Surface& frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(data_->texture, nullptr, &pixels, &pitch) != 0) return;
    const auto* from = reinterpret_cast<const Uint8*>(frame.pixels());
    for (int y = 0; y < kFrameH; ++y)
        std::memcpy(static_cast<Uint8*>(pixels) + y * pitch, from + y * frame.pitch(), kFrameW * 2);
    SDL_UnlockTexture(data_->texture);
}

void Present::show(bool smooth) {
    PresentData& d = *data_;
    SDL_SetTextureScaleMode(d.texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    const int w = kWindowH * kFrameW / kFrameH;
    SDL_Rect dst{(kWindowW - w) / 2, 0, w, kWindowH};
    SDL_RenderCopy(d.renderer, d.texture, nullptr, &dst);
    SDL_RenderPresent(d.renderer);
}
