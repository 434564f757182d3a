// Wall-clock timing and medians for the benchmark rows.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace timing {

using Clock = std::chrono::steady_clock;

inline double microseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Median of the samples (the samples are reordered); 0 for none.
inline double median(std::vector<double>& samples) {
    if (samples.empty()) return 0;
    const size_t mid = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(mid), samples.end());
    return samples[mid];
}

// Runs `body` `count` times and returns the median duration of one run in microseconds.
template <class Body> double medianof(int count, Body&& body) {
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto t0 = Clock::now();
        body();
        samples.push_back(microseconds(t0, Clock::now()));
    }
    return median(samples);
}

} // namespace timing
