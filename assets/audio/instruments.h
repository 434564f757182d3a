// Instrument patches and the rendering of one note of a patch into a sample buffer.
#pragma once

#include "dsp.h"

#include <cstddef>
#include <cstdint>

namespace audio {

enum class Wave {
    Saw,
    Square,
    Triangle,
    Sine,
    SuperSaw,
    Fm,
    Pluck,
    Kick,
    Snare,
    Hat,
    Clap,
    Shaker,
    Tom
};

struct Patch {
    Wave wave = Wave::Saw;
    Adsr amp{};
    double cutoff = 18000.0;  // Hz, filter at rest
    double envcutoff = 0.0;   // Hz added at the start of the note, decaying with filterdecay
    double filterdecay = 0.2; // seconds
    double q = 0.707;
    double detune = 0.0;       // cents between the voices of a super saw
    double sub = 0.0;          // level of a square one octave down
    double vibrato = 0.0;      // semitones
    double vibratorate = 5.0;  // Hz
    double vibratodelay = 0.2; // seconds before the vibrato sets in
    double fmratio = 2.0;      // modulator frequency over carrier frequency
    double fmindex = 0.0;      // modulation depth at the start of the note
    double fmdecay = 0.5;      // seconds for the depth to fall to a third
    double pulsewidth = 0.5;
    double drive = 0.0; // soft saturation amount
};

struct NoteEvent {
    double start = 0.0;    // seconds
    double hold = 0.1;     // seconds the key is held
    double pitch = 60.0;   // MIDI note number
    double velocity = 1.0; // 0..1
};

// Adds the note into out[0..length), starting at its own start time. Seed varies noise between
// hits.
void rendernote(const Patch& patch, const NoteEvent& note, double rate, float* out, size_t length,
                uint64_t seed);

// How long after its start a note still sounds.
double notelength(const Patch& patch, const NoteEvent& note);

} // namespace audio
