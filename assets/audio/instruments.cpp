// Note rendering for the generator's instruments: subtractive, FM and plucked-string voices and
// noise drums.
#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace audio {
namespace {

// Splits the waves into two kinds: for these, length and envelope come from amp.decay and the
// note's hold is ignored. A new drum wave needs an entry here as well as a case in renderdrum.
bool isdrum(Wave w) {
    return w == Wave::Kick || w == Wave::Snare || w == Wave::Hat || w == Wave::Clap ||
           w == Wave::Shaker || w == Wave::Tom;
}

// Dividing by tanh(k) keeps full scale in place, so an input of 1 still gives 1 while quieter
// values are lifted. With drive 0.5, k is 3 and 0.5 becomes about 0.91.
double saturate(double x, double drive) {
    if (drive <= 0.0) return x;
    double k = 1.0 + drive * 4.0;
    return std::tanh(x * k) / std::tanh(k);
}

// Drum hits: their length comes from the patch's decay, their pitch (for kick and tom) from the
// note.
void renderdrum(const Patch& p, const NoteEvent& n, double rate, float* out, size_t first,
                size_t count, uint64_t seed) {
    Rng rng(seed);
    Svf filter;
    Oscillator osc;
    double decay = p.amp.decay;
    double freq = midifreq(n.pitch);
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double v = 0.0;
        switch (p.wave) {
        case Wave::Kick: {
            // The pitch starts at 3.5 times the note and falls towards it with a 35 ms time
            // constant; note 31 sweeps from about 171 Hz to 49 Hz. The oscillator accumulates
            // phase, so the sweep causes no jumps.
            double f = freq * (1.0 + 2.5 * std::exp(-t / 0.035));
            v = osc.sine(f, rate) * std::exp(-t / decay);
            // A 4 ms burst of fading noise gives the beater's click.
            if (t < 0.004) v += rng.bipolar() * 0.4 * (1.0 - t / 0.004);
            v = saturate(v, p.drive);
            break;
        }
        case Wave::Tom: {
            double f = freq * (1.0 + 0.6 * std::exp(-t / 0.06));
            v = osc.sine(f, rate) * std::exp(-t / decay);
            break;
        }
        case Wave::Snare: {
            double tone =
                osc.sine(freq * (1.0 + 0.3 * std::exp(-t / 0.02)), rate) * std::exp(-t / 0.05);
            // The filter splits one noise source into band and high parts, which are mixed for the
            // rattle. The tone fades with a fixed 50 ms constant, while the noise follows the
            // patch's decay.
            filter.run(rng.bipolar(), p.cutoff, 0.8, rate);
            double noise = (filter.band * 1.4 + filter.high * 0.4) * std::exp(-t / decay);
            v = 0.55 * tone + noise;
            break;
        }
        case Wave::Hat: {
            filter.run(rng.bipolar(), p.cutoff, 0.9, rate);
            v = filter.high * std::exp(-t / decay);
            break;
        }
        case Wave::Clap: {
            filter.run(rng.bipolar(), p.cutoff, 1.5, rate);
            double env = 0.0;
            // Three short bursts start at 0, 11 and 22 ms, and the longer tail joins at 22 ms.
            // Taking the maximum rather than the sum keeps the envelope from exceeding 1 where
            // they overlap.
            for (int k = 0; k < 3; ++k) {
                double u = t - k * 0.011;
                if (u >= 0.0) env = std::max(env, std::exp(-u / 0.006));
            }
            if (t >= 0.022) env = std::max(env, std::exp(-(t - 0.022) / decay));
            v = filter.band * env * 1.6;
            break;
        }
        case Wave::Shaker: {
            filter.run(rng.bipolar(), p.cutoff, 1.2, rate);
            // Noise swells in a straight line for 12 ms before it decays, which softens the attack
            // compared with the hat.
            double env = t < 0.012 ? t / 0.012 : std::exp(-(t - 0.012) / decay);
            v = filter.band * env;
            break;
        }
        default:
            break;
        }
        // the last 2 ms fade out so a cut tail never clicks
        double remain = static_cast<double>(count - i) / rate;
        // Counts from the samples actually rendered, so a hit cut short by the end of the buffer
        // fades too.
        if (remain < 0.002) v *= remain / 0.002;
        out[first + i] += static_cast<float>(v * n.velocity);
    }
}

// A Karplus-Strong string: a noise burst circulating through a damped delay line.
void renderpluck(const Patch& p, const NoteEvent& n, double rate, float* out, size_t first,
                 size_t count, uint64_t seed) {
    Rng rng(seed);
    double period = rate / midifreq(n.pitch);
    auto len = static_cast<size_t>(std::max(2.0, std::floor(period)));
    double frac = period - static_cast<double>(len);
    // The delay line is filled with noise that has already been low-passed at the patch's cutoff,
    // so the cutoff sets how bright the pluck is; no filter is tuned later.
    std::vector<double> line(len + 2);
    OnePole shape;
    for (auto& x : line)
        x = shape.run(rng.bipolar(), p.cutoff, rate);
    double damping = std::clamp(p.q, 0.9, 0.9999); // the patch's q doubles as the string's sustain
    size_t pos = 0;
    double last = 0.0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        size_t next = (pos + 1) % line.size();
        double cur = line[pos] * (1.0 - frac) + line[next] * frac;
        // Averaging two successive outputs wears down high frequencies faster than low ones, as in
        // a real string, and a damping below 1 makes the whole loop die away.
        double y = damping * 0.5 * (cur + last);
        last = cur;
        line[pos] = y;
        pos = next;
        out[first + i] += static_cast<float>(y * p.amp.level(t, n.hold) * n.velocity);
    }
}

} // namespace

double notelength(const Patch& patch, const NoteEvent& note) {
    if (isdrum(patch.wave)) {
        double base = patch.amp.decay * 6.0;
        if (patch.wave == Wave::Clap) base += 0.03;
        return std::max(base, 0.01);
    }
    return patch.amp.length(note.hold);
}

// Adds to what out already holds, so the caller clears the buffer before the first note. Drums and
// plucked strings have renderers of their own; the other waves share the oscillator, filter and
// envelope path below.
void rendernote(const Patch& p, const NoteEvent& n, double rate, float* out, size_t length,
                uint64_t seed) {
    auto first = static_cast<size_t>(std::llround(n.start * rate));
    if (first >= length) return;
    // Cutting the count to the room left in the buffer is what keeps all three renderers from
    // writing past its end.
    size_t count =
        std::min(length - first, static_cast<size_t>(std::ceil(notelength(p, n) * rate)));
    if (isdrum(p.wave)) {
        renderdrum(p, n, rate, out, first, count, seed);
        return;
    }
    if (p.wave == Wave::Pluck) {
        renderpluck(p, n, rate, out, first, count, seed);
        return;
    }
    Rng rng(seed);
    constexpr int kVoices = 5;
    std::array<Oscillator, kVoices> osc{};
    for (auto& o : osc)
        o.phase = rng.uniform(); // free-running phases keep stacked voices from phasing alike
    Oscillator sub, mod, lfo;
    Svf filter;
    double base = midifreq(n.pitch);
    int voices = p.wave == Wave::SuperSaw ? kVoices : 1;
    std::array<double, kVoices> spread{};
    // Spaces the voices evenly around the true pitch: five voices with a detune of 10 sit at -20,
    // -10, 0, 10 and 20 cents. A single voice gets a ratio of exactly 1.
    for (int k = 0; k < voices; ++k)
        spread[static_cast<size_t>(k)] =
            std::pow(2.0, (k - (voices - 1) * 0.5) * p.detune / 1200.0);
    // A filter that would stay nearly open and has no marked resonance is skipped to save time.
    const bool filtered = p.cutoff + std::max(0.0, p.envcutoff) < 17000.0 || p.q > 0.8;
    // The per-sample factor that lets the cutoff's extra part fall to about 37 % after filterdecay
    // seconds.
    const double filterfall = std::exp(-1.0 / (p.filterdecay * rate));
    double envcut = p.envcutoff;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double vib = 0.0;
        // The depth grows over 0.3 s once the delay has passed. The LFO stands still until then,
        // so it sets out from zero and the pitch does not jump.
        if (p.vibrato > 0.0 && t > p.vibratodelay) {
            double depth = std::min(1.0, (t - p.vibratodelay) / 0.3) * p.vibrato;
            vib = depth * lfo.sine(p.vibratorate, rate);
        }
        double freq = vib != 0.0 ? base * std::exp2(vib / 12.0) : base;
        double v = 0.0;
        switch (p.wave) {
        case Wave::Saw:
            v = osc[0].saw(freq, rate);
            break;
        case Wave::Square:
            v = osc[0].square(freq, rate, p.pulsewidth);
            break;
        case Wave::Triangle:
            v = osc[0].triangle(freq, rate);
            break;
        case Wave::Sine:
            v = osc[0].sine(freq, rate);
            break;
        case Wave::SuperSaw:
            for (size_t k = 0; k < static_cast<size_t>(voices); ++k)
                v += osc[k].saw(freq * spread[k], rate);
            // Voices with unrelated phases add in power rather than amplitude, so the square root
            // keeps five about as loud as one.
            v /= std::sqrt(static_cast<double>(voices));
            break;
        case Wave::Fm: {
            double index = p.fmindex * std::exp(-t / p.fmdecay);
            double m = mod.sine(freq * p.fmratio, rate) * index;
            // The modulator shifts the phase that is read, not the phase that is stored. Its index
            // is in radians, hence the division into cycles, and the carrier is advanced
            // separately.
            v = sinecycle(osc[0].phase + m / kTwoPi);
            osc[0].advance(freq / rate);
            break;
        }
        default:
            break;
        }
        if (p.sub > 0.0) v += p.sub * sub.square(freq * 0.5, rate);
        // The first sample always tunes the filter, which matters because its coefficients start
        // at zero.
        if (filtered) {
            // the sweep is smooth enough that retuning every 16 samples is inaudible
            if ((i & 15u) == 0) filter.tune(p.cutoff + envcut, p.q, rate);
            filter.process(v);
            v = filter.low;
        }
        envcut *= filterfall;
        v = saturate(v, p.drive);
        // The envelope comes after the saturation, so the amount of distortion does not change as
        // the note fades.
        out[first + i] += static_cast<float>(v * p.amp.level(t, n.hold) * n.velocity);
    }
}

} // namespace audio
