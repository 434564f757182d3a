// The presenter of the drawing surface `dxdraw`: a window or the whole desktop, scaled, with vsync.
#pragma once

#include <cstdint>
#include <memory>

class Surface;

struct ViewRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where a width x height picture is shown on an outw x outh output: as large as fits with its
// aspect kept and centred; a whole-number scale when that keeps at least three quarters of the
// largest size (sharp pixels), otherwise the largest size.
ViewRect fitview(int outw, int outh, int width, int height);

// A point of the output (renderer pixels) to the pixel of the width x height picture shown in
// view, held inside the picture.
void viewtosurface(const ViewRect& view, int width, int height, double px, double py, int& sx,
                   int& sy);

class Display {
  public:
    Display();
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Opens the window centred, full screen on the desktop or with a 640 x 480 client area;
    // throws std::runtime_error with the reason.
    void open(int width, int height, bool fullscreen, const char* caption);
    bool isopen() const;
    bool fullscreen() const;
    void setfullscreen(bool on);
    void setcaption(const char* caption);
    void hidepointer();
    // Shows the surface scaled into the window, black around it, and returns true; false when it
    // holds the frame already shown and the window needs nothing new, which then shows nothing.
    bool present(const Surface& surface);
    // The window's content was lost (uncovered, resized): the next present shows its frame.
    void invalidate();
    // True when a present waits for the vertical blank, which then paces the frames.
    bool paced() const;
    // Milliseconds between two refreshes of the screen the window is on.
    int refreshms() const;
    // True when the frame is scaled by the program into the window's own pixels (no GPU).
    bool software() const;
    uint64_t presents() const; // frames shown since the window opened
    ViewRect view() const;
    // Window coordinates to surface pixels, held inside the surface.
    void tosurface(int wx, int wy, int& sx, int& sy) const;
    uint32_t windowid() const;

  private:
    std::unique_ptr<struct DisplayData> data_;
};
