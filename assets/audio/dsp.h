// Small signal-processing building blocks for the sound and music generator: noise, oscillators,
// envelopes, filters.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace audio {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// A seeded generator, so every build produces the same bytes.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint32_t next() {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        auto x = static_cast<uint32_t>(((state_ >> 18u) ^ state_) >> 27u);
        auto rot = static_cast<uint32_t>(state_ >> 59u);
        return (x >> rot) | (x << ((32u - rot) & 31u));
    }
    double uniform() { return next() * (1.0 / 4294967296.0); }   // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }           // [-1, 1)
    int below(int n) { return static_cast<int>(uniform() * n); } // [0, n)

  private:
    uint64_t state_;
};

inline double midifreq(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// sin(2 pi x) from a table with linear interpolation: accurate to about 1e-6, several times cheaper
// than std::sin.
inline double sinecycle(double x) {
    constexpr int kSize = 4096;
    static const auto table = [] {
        std::array<double, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i)
            t[static_cast<size_t>(i)] = std::sin(kTwoPi * i / kSize);
        return t;
    }();
    x -= std::floor(x);
    double pos = x * kSize;
    auto i = static_cast<size_t>(pos);
    if (i >= kSize) i = kSize - 1;
    double frac = pos - static_cast<double>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Correction that takes the hard edges out of naive saw and square waves.
inline double polyblep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase accumulator with band-limited saw and square outputs.
struct Oscillator {
    double phase = 0.0;
    double saw(double freq, double rate) {
        double dt = freq / rate;
        double v = 2.0 * phase - 1.0 - polyblep(phase, dt);
        advance(dt);
        return v;
    }
    double square(double freq, double rate, double width = 0.5) {
        double dt = freq / rate;
        double v = (phase < width ? 1.0 : -1.0) + polyblep(phase, dt);
        double t2 = phase - width + (phase < width ? 1.0 : 0.0);
        v -= polyblep(t2, dt);
        advance(dt);
        return v;
    }
    double sine(double freq, double rate) {
        double v = sinecycle(phase);
        advance(freq / rate);
        return v;
    }
    double triangle(double freq, double rate) {
        double v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        advance(freq / rate);
        return v;
    }
    void advance(double dt) {
        phase += dt;
        phase -= std::floor(phase);
    }
};

// Attack-decay-sustain-release level at time t (seconds) of a note held for `hold` seconds.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    double level(double t, double hold) const {
        auto held = [&](double u) {
            if (u < attack) return u / attack;
            u -= attack;
            if (u < decay) return 1.0 + (sustain - 1.0) * (u / decay);
            return sustain;
        };
        if (t < hold) return held(t);
        double r = t - hold;
        if (r >= release) return 0.0;
        return held(hold) * (1.0 - r / release);
    }
    double length(double hold) const { return hold + release; }
};

// Trapezoidal state-variable filter: low, band and high outputs from one update.
struct Svf {
    double ic1 = 0.0, ic2 = 0.0;
    double low = 0.0, band = 0.0, high = 0.0;
    double k = 1.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double lastcutoff = -1.0, lastq = -1.0;
    // Coefficients are recomputed only when cutoff or resonance change.
    void tune(double cutoff, double q, double rate) {
        if (cutoff > rate * 0.45) cutoff = rate * 0.45;
        if (cutoff < 10.0) cutoff = 10.0;
        if (cutoff == lastcutoff && q == lastq) return;
        lastcutoff = cutoff;
        lastq = q;
        double g = std::tan(kPi * cutoff / rate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void process(double x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    void run(double x, double cutoff, double q, double rate) {
        tune(cutoff, q, rate);
        process(x);
    }
};

// One-pole smoother / low-pass.
struct OnePole {
    double y = 0.0;
    double run(double x, double cutoff, double rate) {
        double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
        y += a * (x - y);
        return y;
    }
};

} // namespace audio
