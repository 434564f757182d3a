// The millisecond timers of play: they stop at the ends of their range instead of wrapping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// timer + elapsed, held within the 32-bit range: a level left running (or a replay's frames)
// can add up more milliseconds than the timer holds, and a timer past its threshold only
// needs to stay past it.
inline void addtime(int32_t& timer, int32_t elapsed) {
    timer = static_cast<int32_t>(std::clamp<int64_t>(int64_t{timer} + elapsed,
                                                     std::numeric_limits<int32_t>::min(),
                                                     std::numeric_limits<int32_t>::max()));
}
