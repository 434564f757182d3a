// A song described as sections of chords and step patterns, and its rendering into a seamless
// stereo loop.
#pragma once

#include "instruments.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// One stretch of the arrangement. Step patterns have 16 steps per bar (a longer pattern spans
// several bars); an empty pattern leaves the part silent.
struct Section {
    int bars = 8;
    std::string chords; // scale degrees per bar, e.g. "1 6 4 5"; "M"/"m" after a degree forces a
                        // major/minor third
    std::string kick, snare, hat, openhat, clap, shaker;
    std::string fill; // snare pattern of the section's last bar, when set
    std::string bass; // r root, o octave, f fifth, t third, s seventh, '-' holds, '.' rests
    std::string arp;  // digits index the chord's tones upward across octaves
    bool pad = true;
    bool lead = false;
    bool counter = false; // a sparse second melody an octave above the lead
    int motif = 0;        // which melody the lead plays: sections sharing a number share the tune
    int lift = 0;         // octaves the lead and the arpeggio move, so a return can sound higher
};

struct SongScore {
    std::string name; // file name without extension
    std::string title;
    uint64_t seed = 1;
    double bpm = 120.0;
    int root = 57; // MIDI note of the key's tonic
    std::array<int, 7> scale{0, 2, 4, 5, 7, 9, 11};
    double swing = 0.0; // fraction of a step that every second 16th is late
    int leadoctave = 1; // octaves above the tonic where the melody lives
    double leaddensity = 0.5;
    int arpoctave = 1;
    Patch bass, pad, lead, arp, counter, kick, snare, hat, openhat, clap, shaker;
    double bassgain = 0.5, padgain = 0.25, leadgain = 0.3, arpgain = 0.18, countergain = 0.15;
    double kickgain = 0.8, snaregain = 0.4, hatgain = 0.15, openhatgain = 0.12, clapgain = 0.3,
           shakergain = 0.12;
    double delaymix = 0.25, reverbmix = 0.25;
    std::vector<Section> sections;
};

struct StereoBuffer {
    std::vector<float> left, right;
};

// The song's whole bars as a loop: whatever rings past the end is folded back onto the start.
StereoBuffer rendersong(const SongScore& score, int rate);

// Length of the loop in seconds.
double songseconds(const SongScore& score);

// The shipped songs: index 0 is the menu theme.
const std::vector<SongScore>& songlist();

} // namespace audio
