// The frame timer `DXTimer`: whole milliseconds between frames, and the frame rate.
#pragma once

#include <cstdint>

class FrameTimer {
  public:
    bool enabled() const { return enabled_; }
    // Enabling starts the count of the next frame's elapsed time at now.
    void setenabled(bool on, uint64_t nowms);
    // Milliseconds since the previous frame (or since enabling), at most kMaxFrameElapsed,
    // counted as one frame.
    int32_t tick(uint64_t nowms);
    // Frames in the last whole second measured.
    int32_t framerate() const { return framerate_; }

  private:
    bool enabled_ = false;
    uint64_t last_ = 0;
    uint64_t windowstart_ = 0;
    int32_t frames_ = 0;
    int32_t framerate_ = 0;
};
