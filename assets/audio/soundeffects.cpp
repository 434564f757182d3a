// Synthesis of the ten sound effects: chimes, blasts, crunches, thuds and interface clicks.
#include "soundeffects.h"

#include "dsp.h"
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

constexpr double kRate = kEffectRate;

std::vector<float> blank(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

double at(size_t i) {
    return static_cast<double>(i) / kRate;
}

// A struck bell: a few inharmonic sine partials, the high ones dying first.
void bell(std::vector<float>& out, double start, double freq, double decay, double level) {
    static constexpr double kPartials[][3] = {
        {1.0, 1.0, 1.0}, {2.0, 0.5, 0.6}, {2.76, 0.3, 0.4}, {5.4, 0.12, 0.2}};
    auto first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < out.size(); ++i) {
        double t = at(i - first);
        double v = 0.0;
        for (const auto& p : kPartials)
            v += p[1] * std::sin(kTwoPi * freq * p[0] * t) * std::exp(-t / (decay * p[2]));
        double attack = std::min(1.0, t / 0.003);
        out[i] += static_cast<float>(v * level * attack);
    }
}

// Message: two soft bell notes a fifth apart.
std::vector<float> aparemesaj() {
    auto out = blank(0.9);
    bell(out, 0.0, midifreq(84), 0.35, 0.6);
    bell(out, 0.09, midifreq(91), 0.4, 0.5);
    return out;
}

// Explosion: a falling sine boom under low-passed noise whose filter closes as the blast dies.
std::vector<float> explozie() {
    auto out = blank(1.4);
    Rng rng(101);
    Svf filter, rumble;
    Oscillator boom;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = at(i);
        double noise = rng.bipolar();
        filter.run(noise, 200.0 + 4000.0 * std::exp(-t / 0.08), 0.9, kRate);
        rumble.run(noise, 90.0, 1.2, kRate);
        double crack = filter.low * std::exp(-t / 0.25);
        double low = rumble.low * 3.0 * std::exp(-t / 0.45);
        double body = boom.sine(35.0 + 90.0 * std::exp(-t / 0.12), kRate) * std::exp(-t / 0.35);
        double v = 0.9 * crack + 0.8 * low + 0.9 * body;
        out[i] = static_cast<float>(std::tanh(v * 1.8));
    }
    return out;
}

// Collecting: a quick bright arpeggio with a sparkle on top.
std::vector<float> infotron() {
    auto out = blank(0.45);
    const double notes[] = {79, 84, 88, 91};
    for (int k = 0; k < 4; ++k) {
        Patch p;
        p.wave = Wave::Fm;
        p.amp = {0.002, 0.12, 0.2, 0.1};
        p.fmratio = 2.0;
        p.fmindex = 1.2;
        p.fmdecay = 0.06;
        rendernote(p, {k * 0.04, 0.06, notes[k], 0.5 - k * 0.05}, kRate, out.data(), out.size(),
                   7u + k);
    }
    bell(out, 0.12, midifreq(103), 0.08, 0.15);
    return out;
}

// Eating a circuit: a short crunch of band-passed grains.
std::vector<float> manancacircuit() {
    auto out = blank(0.16);
    Rng rng(202);
    Svf filter;
    const double grains[] = {0.0, 0.025, 0.05, 0.085};
    for (size_t i = 0; i < out.size(); ++i) {
        double t = at(i);
        double env = 0.0;
        for (double g : grains)
            if (t >= g) env = std::max(env, std::exp(-(t - g) / 0.012) * (1.0 - g * 5.0));
        double x = rng.bipolar() * (rng.uniform() < 0.3 ? 1.0 : 0.3); // uneven noise sounds crisp
        filter.run(x, 2200.0 - 6000.0 * t, 1.4, kRate);
        out[i] = static_cast<float>((filter.band + 0.3 * filter.low) * env);
    }
    return out;
}

// Pushing: a low scrape, noise through a slow band sweep with a thump at the start.
std::vector<float> impinge() {
    auto out = blank(0.3);
    Rng rng(303);
    Svf filter;
    Oscillator thump;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = at(i);
        filter.run(rng.bipolar(), 500.0 + 500.0 * t, 2.0, kRate);
        double scrape = filter.band * std::min(1.0, t / 0.02) * std::exp(-t / 0.15);
        double low = thump.sine(70.0 - 30.0 * t, kRate) * std::exp(-t / 0.06);
        out[i] = static_cast<float>(scrape * 1.5 + low * 0.7);
    }
    return out;
}

// Reaching the exit: a rising major fanfare ending on a held chord.
std::vector<float> termina() {
    auto out = blank(1.6);
    Patch p;
    p.wave = Wave::Square;
    p.pulsewidth = 0.3;
    p.amp = {0.005, 0.1, 0.7, 0.25};
    p.cutoff = 2500.0;
    p.envcutoff = 2000.0;
    p.filterdecay = 0.1;
    const double run[] = {67, 72, 76, 79};
    for (int k = 0; k < 4; ++k)
        rendernote(p, {k * 0.1, 0.08, run[k], 0.4}, kRate, out.data(), out.size(), 40u + k);
    for (double n : {72.0, 76.0, 79.0, 84.0})
        rendernote(p, {0.4, 0.75, n, 0.3}, kRate, out.data(), out.size(), 50u);
    bell(out, 0.4, midifreq(96), 0.4, 0.2);
    return out;
}

// Landing: a heavy thud, a pitch-dropping sine with a short knock of noise.
std::vector<float> picabomba() {
    auto out = blank(0.35);
    Rng rng(404);
    Svf filter;
    Oscillator body;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = at(i);
        double v = body.sine(45.0 + 110.0 * std::exp(-t / 0.025), kRate) * std::exp(-t / 0.09);
        filter.run(rng.bipolar(), 900.0, 1.0, kRate);
        v += filter.low * 0.8 * std::exp(-t / 0.015);
        out[i] = static_cast<float>(std::tanh(v * 1.5));
    }
    return out;
}

// Selection moved: a tiny woody tick, a quickly damped tone with a breath of noise.
std::vector<float> click() {
    auto out = blank(0.05);
    Rng rng(505);
    Svf filter;
    Oscillator tone;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = at(i);
        filter.run(rng.bipolar(), 4000.0, 2.0, kRate);
        double v = tone.sine(1900.0, kRate) + 0.5 * filter.band;
        out[i] = static_cast<float>(v * std::exp(-t / 0.009));
    }
    return out;
}

// Choice confirmed: two clean rising tones.
std::vector<float> ok() {
    auto out = blank(0.3);
    Patch p;
    p.wave = Wave::Triangle;
    p.amp = {0.003, 0.08, 0.5, 0.08};
    rendernote(p, {0.0, 0.05, 76, 0.6}, kRate, out.data(), out.size(), 60u);
    rendernote(p, {0.07, 0.1, 83, 0.6}, kRate, out.data(), out.size(), 61u);
    return out;
}

// The studio logo: a shimmering chord that swells, with a bell on top, and fades away.
std::vector<float> vantreo() {
    auto out = blank(4.5);
    Patch pad;
    pad.wave = Wave::SuperSaw;
    pad.detune = 10.0;
    pad.amp = {1.0, 0.5, 0.8, 2.0};
    pad.cutoff = 700.0;
    pad.envcutoff = -500.0; // the filter opens as the swell grows
    pad.filterdecay = 0.8;
    for (double n : {53.0, 60.0, 65.0, 69.0, 72.0})
        rendernote(pad, {0.0, 1.6, n, 0.35}, kRate, out.data(), out.size(),
                   70u + static_cast<uint64_t>(n));
    bell(out, 0.9, midifreq(77), 0.9, 0.25);
    bell(out, 1.15, midifreq(84), 0.9, 0.2);
    bell(out, 1.4, midifreq(89), 1.1, 0.18);
    return out;
}

} // namespace

void finishwave(std::vector<float>& samples, double fadein, double fadeout) {
    auto in = static_cast<size_t>(fadein * kRate);
    auto out = static_cast<size_t>(fadeout * kRate);
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < in) g *= static_cast<double>(i) / in;
        if (n - i <= out) g *= static_cast<double>(n - 1 - i) / out;
        samples[i] = static_cast<float>(samples[i] * g);
    }
    float peak = 1e-9f;
    for (float x : samples)
        peak = std::max(peak, std::fabs(x));
    const float gain = 0.89f / peak; // about -1 dBFS
    for (float& x : samples)
        x *= gain;
}

const std::vector<SoundEffect>& soundeffects() {
    static const std::vector<SoundEffect> list{
        {"aparemesaj", aparemesaj},
        {"explozie", explozie},
        {"infotron", infotron},
        {"manancacircuit", manancacircuit},
        {"impinge", impinge},
        {"termina", termina},
        {"picabomba", picabomba},
        {"click", click},
        {"ok", ok},
        {"vantreo", vantreo},
    };
    return list;
}

} // namespace audio
