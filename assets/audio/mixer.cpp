// Mixing, echo and reverb for the songs, and the loop folding that makes the end run into the
// start.
#include "mixer.h"

#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace audio {
namespace {

// Feedback comb with a damped loop, the body of the reverb.
struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0.0f;
    float process(float x, float feedback, float damp) {
        float y = line[pos];
        store = y * (1.0f - damp) + store * damp;
        line[pos] = x + store * feedback;
        pos = (pos + 1) % line.size();
        return y;
    }
};

struct Allpass {
    std::vector<float> line;
    size_t pos = 0;
    float process(float x) {
        float b = line[pos];
        float y = b - x;
        line[pos] = x + b * 0.5f;
        pos = (pos + 1) % line.size();
        return y;
    }
};

// Two decorrelated banks of combs and allpasses make a wide, short room.
void reverb(const std::vector<float>& in, StereoBuffer& out, double mix, int rate) {
    static constexpr std::array<int, 6> kCombs{1116, 1188, 1277, 1356, 1422, 1557};
    static constexpr std::array<int, 3> kAllpasses{556, 441, 341};
    double scale = rate / 44100.0;
    for (int ch = 0; ch < 2; ++ch) {
        int spread = ch * 23;
        std::array<Comb, kCombs.size()> combs;
        std::array<Allpass, kAllpasses.size()> allpasses;
        for (size_t i = 0; i < combs.size(); ++i)
            combs[i].line.assign(static_cast<size_t>((kCombs[i] + spread) * scale), 0.0f);
        for (size_t i = 0; i < allpasses.size(); ++i)
            allpasses[i].line.assign(static_cast<size_t>((kAllpasses[i] + spread) * scale), 0.0f);
        auto& dst = ch == 0 ? out.left : out.right;
        for (size_t n = 0; n < in.size(); ++n) {
            float x = in[n] * 0.05f;
            float y = 0.0f;
            for (auto& c : combs)
                y += c.process(x, 0.82f, 0.3f);
            for (auto& a : allpasses)
                y = a.process(y);
            dst[n] += static_cast<float>(y * mix);
        }
    }
}

// Ping-pong echo a dotted eighth apart, darker on every repeat.
void echo(const std::vector<float>& in, StereoBuffer& out, double mix, int rate, double bpm) {
    auto delay = static_cast<size_t>(std::llround(60.0 / bpm * 0.75 * rate));
    std::vector<float> l(delay, 0.0f), r(delay, 0.0f);
    OnePole tonel, toner;
    size_t pos = 0;
    for (size_t n = 0; n < in.size(); ++n) {
        float dl = l[pos], dr = r[pos];
        l[pos] = static_cast<float>(tonel.run(in[n] + dr * 0.45, 3500.0, rate));
        r[pos] = static_cast<float>(toner.run(dl, 3500.0, rate));
        pos = (pos + 1) % delay;
        out.left[n] += static_cast<float>(dl * mix);
        out.right[n] += static_cast<float>(dr * mix);
    }
}

} // namespace

Mixer::Mixer(size_t length, int rate, double bpm)
    : rate_(rate), bpm_(bpm), dry_{std::vector<float>(length), std::vector<float>(length)},
      delaysend_(length), reverbsend_(length) {}

void Mixer::add(const std::vector<float>& track, double gain, double pan, double delaysend,
                double reverbsend) {
    // constant-power panning
    double angle = (pan + 1.0) * kPi / 4.0;
    auto gl = static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0));
    auto gr = static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0));
    auto ds = static_cast<float>(gain * delaysend);
    auto rs = static_cast<float>(gain * reverbsend);
    for (size_t n = 0; n < track.size(); ++n) {
        float x = track[n];
        dry_.left[n] += x * gl;
        dry_.right[n] += x * gr;
        delaysend_[n] += x * ds;
        reverbsend_[n] += x * rs;
    }
}

StereoBuffer Mixer::finish(double delaymix, double reverbmix) {
    StereoBuffer out = dry_;
    echo(delaysend_, out, delaymix * 2.0, rate_, bpm_);
    reverb(reverbsend_, out, reverbmix * 2.0, rate_);
    return out;
}

void foldloop(StereoBuffer& buffer, size_t looplength, size_t lead) {
    for (auto* ch : {&buffer.left, &buffer.right}) {
        auto& v = *ch;
        // a buffer longer than two loops would need several folds; the tail is always shorter
        for (size_t n = looplength; n < v.size(); ++n)
            v[n - looplength] += v[n];
        v.resize(looplength);
        // Start a moment before the downbeat, so the restart never falls on a note's attack.
        std::rotate(v.begin(), v.end() - static_cast<std::ptrdiff_t>(lead), v.end());
    }
    master(buffer);
}

void master(StereoBuffer& buffer) {
    // Loud enough to carry, quiet enough that the effects sit on top of the music without
    // clipping: the average level is set, and the rare peaks above the knee are rounded off below
    // the ceiling (kept under -3 dBFS with room for the encoder's overshoot).
    constexpr double target = 0.1259;           // -18 dBFS RMS
    constexpr float knee = 0.45f, room = 0.21f; // ceiling knee + room = 0.66, about -3.6 dBFS
    auto shape = [&](float x, double gain) {
        float y = static_cast<float>(x * gain);
        float a = std::fabs(y);
        if (a > knee) a = knee + room * std::tanh((a - knee) / room);
        return std::copysign(a, y);
    };
    auto level = [&](double gain) {
        double sum = 0.0;
        size_t count = 0;
        for (auto* ch : {&buffer.left, &buffer.right})
            for (float x : *ch) {
                double y = shape(x, gain);
                sum += y * y;
                ++count;
            }
        return std::sqrt(sum / static_cast<double>(std::max<size_t>(count, 1)));
    };
    // The knee takes a little off the average, so the gain is found in a few steps.
    double gain = 1.0;
    for (int step = 0; step < 4; ++step) {
        double now = level(gain);
        if (now <= 0.0) return;
        gain *= target / now;
    }
    for (auto* ch : {&buffer.left, &buffer.right})
        for (float& x : *ch)
            x = shape(x, gain);
}

} // namespace audio
