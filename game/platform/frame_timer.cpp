// The frame timer's count of elapsed milliseconds and frames per second.
#include "game/platform/frame_timer.h"

#include "shared/frametime.h"

// Measures time between frames from clock readings the caller passes in, restarting when enabled.
void FrameTimer::setenabled(bool on, uint64_t nowms) {
    if (on && !enabled_) {
        last_ = nowms;
        windowstart_ = nowms;
        frames_ = 0;
    }
    enabled_ = on;
}

int32_t FrameTimer::tick(uint64_t nowms) {
    // A clock that steps back counts as no time.
    uint64_t elapsed = nowms >= last_ ? nowms - last_ : 0;
    last_ = nowms;
    ++frames_;
    if (nowms - windowstart_ >= 1000) {
        // Uses the window's true length: 30 frames in 1200 ms give 25.
        framerate_ = static_cast<int32_t>(frames_ * 1000 / (nowms - windowstart_));
        frames_ = 0;
        windowstart_ = nowms;
    }
    return elapsed > uint64_t(kMaxFrameElapsed) ? kMaxFrameElapsed : static_cast<int32_t>(elapsed);
}
