// Showing the 640 x 480 frame in a 1920 x 1080 window with SDL's software renderer.
#pragma once

#include <memory>

class Surface;

class Present {
  public:
    // A 1920 x 1080 window, the software renderer and a streaming RGB565 texture of the frame,
    // scaled as the game scales it: 4:3 in the middle, smoothed, as 1440 x 1080 is not a
    // whole-number scale of 640 x 480.
    Present();
    ~Present();
    Present(const Present&) = delete;
    Present& operator=(const Present&) = delete;

    // The frame into the texture by SDL_UpdateTexture.
    void update(const Surface& frame);
    // The frame into the texture by locking it and copying the rows.
    void lock(const Surface& frame);
    // The texture scaled into the window and shown, smoothed as the game does or nearest-pixel.
    void show(bool smooth = true);

  private:
    std::unique_ptr<struct PresentData> data_;
};
