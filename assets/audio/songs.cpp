// The shipped songs: a calm menu theme and one theme per kind of level, each a whole number of
// bars.
#include "song.h"

// Sections name only the parts they play; GCC 12 warns about every omitted designated member.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace audio {
namespace {

// Semitone offsets from the tonic for the seven degrees, so degree n of a chord list sits at index
// n - 1. With root 53, degree 4 is 53 + 5 = 58. The values rise and stay below 12, one octave.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
// Natural minor. The triad on degree 5 runs 7, 10, 14, whose third is 3 semitones, so "5" is
// already a minor chord here and "5m" only spells that out. "5M" raises the 10 to 11, one semitone
// below the tonic, which pulls harder back to "1".
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
// Minor with a raised sixth, 9 instead of 8. That makes the chord on degree 4 major: 5 to 9 is 4
// semitones.
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
// Minor with a lowered second, 1 instead of 2. The chord on degree 2 is then major and stands a
// single semitone above the tonic.
constexpr std::array<int, 7> kPhrygian{0, 1, 3, 5, 7, 8, 10};

// Builds a pitched patch from an envelope and filter settings. Fields without a parameter, such as
// detune, sub, drive and pulsewidth, keep the Patch defaults until the caller sets them on the
// result. The trailing arguments are positional, so giving q means writing envcutoff and
// filterdecay too.
Patch synth(Wave w, Adsr env, double cutoff, double envcutoff = 0.0, double filterdecay = 0.2,
            double q = 0.707) {
    Patch p;
    p.wave = w;
    p.amp = env;
    p.cutoff = cutoff;
    p.envcutoff = envcutoff;
    p.filterdecay = filterdecay;
    p.q = q;
    return p;
}

// Builds a percussion patch. Of the envelope only the decay is set, so the attack, sustain and
// release come from the Patch defaults. Drive follows cutoff, so a caller that wants drive has to
// give a cutoff as well.
Patch drum(Wave w, double decay, double cutoff = 8000.0, double drive = 0.0) {
    Patch p;
    p.wave = w;
    p.amp.decay = decay;
    p.cutoff = cutoff;
    p.drive = drive;
    return p;
}

// Builds an FM patch. No filter field is touched, so the cutoff stays at the Patch default. The
// index has its own decay, separate from the amplitude envelope, so the timbre can change at a
// different speed than the loudness.
Patch fm(Adsr env, double ratio, double index, double decay) {
    Patch p;
    p.wave = Wave::Fm;
    p.amp = env;
    p.fmratio = ratio;
    p.fmindex = index;
    p.fmdecay = decay;
    return p;
}

// Takes the patch by value, changes that copy and returns it, so it can wrap a synth() or fm()
// call in one expression and leaves a named patch passed to it unchanged.
Patch withvibrato(Patch p, double depth, double rate = 5.0) {
    p.vibrato = depth;
    p.vibratorate = rate;
    return p;
}

// Like the other song functions, starts from the SongScore defaults and overrides what differs. In
// the sections the pad plays unless switched off, while lead and counter are silent unless
// switched on. Designated initializers must follow the order in which Section declares its fields,
// so a new entry has to go in its declared place or the file won't compile.
SongScore menu() {
    SongScore s;
    s.name = "menu";
    s.title = "Quillnest";
    s.seed = 11;
    s.bpm = 84.0;
    s.root = 53; // F
    s.scale = kMajor;
    s.leaddensity = 0.3;
    s.pad = synth(Wave::SuperSaw, {0.8, 0.5, 0.8, 1.6}, 1600.0);
    // synth() has no detune parameter, so the spread of the SuperSaw is set afterwards.
    s.pad.detune = 9.0;
    s.bass = synth(Wave::Triangle, {0.02, 0.4, 0.8, 0.4}, 900.0);
    s.bass.sub = 0.2;
    s.arp = fm({0.003, 0.5, 0.0, 0.3}, 3.0, 1.6, 0.25);
    s.lead = withvibrato(fm({0.01, 0.8, 0.35, 0.5}, 1.0, 2.2, 0.35), 0.12, 4.5);
    // A ratio that is not a whole number puts the partials off the harmonic series, which gives
    // the bell sound. The lead's ratio of 1.0 keeps them harmonic.
    s.counter = fm({0.002, 1.2, 0.0, 1.0}, 3.5, 1.2, 0.6);
    s.kick = drum(Wave::Kick, 0.25);
    s.shaker = drum(Wave::Shaker, 0.05, 7000.0);
    // No section of this song has a hat, openhat or clap pattern, so those three patches are left
    // at their defaults. A section that starts using one of them needs a patch for it here.
    s.snare = drum(Wave::Snare, 0.12, 2500.0);
    // The drums sit well below the defaults of 0.8 for the kick and 0.4 for the snare, to suit the
    // calm theme.
    s.kickgain = 0.45;
    s.snaregain = 0.18;
    s.arpgain = 0.14;
    s.leadgain = 0.3;
    s.bassgain = 0.45;
    s.reverbmix = 0.4;
    // Notes fall on the even steps only, so they are eighths. At 84 bpm a step lasts 60 / 84 / 4 =
    // 0.179 s, which puts a note every 0.357 s.
    const std::string arp = "0.1.2.3.2.1.3.2.";
    // The root is held for 14 steps and the fifth takes the last two, as a pickup into the next
    // bar.
    const std::string bass = "r-------------f-";
    // Intro, A, B a step up with the bells, a bridge of pad and bells on other chords, A fuller,
    // and a turn that leads back into the intro: about 109 seconds.
    s.sections = {
        {.bars = 4, .chords = "1 5 6 4", .arp = "0.......2.......", .counter = true},
        {.bars = 8,
         .chords = "1 5 6 4",
         .kick = "x.......x.......",
         .shaker = "..x...x...x...x.",
         .bass = bass,
         .arp = arp,
         .lead = true,
         .motif = 0},
        {.bars = 8,
         .chords = "4 1 2 5 4 1 2 5M",
         .kick = "x.....x.x.......",
         .snare = "....g.......g...",
         .shaker = "..x...x...x.x.x.",
         .fill = "....g...g.g.gggg",
         .bass = "r---f---o---f---",
         .arp = "0123",
         .lead = true,
         .counter = true,
         .motif = 1,
         .lift = 1},
        {.bars = 6,
         .chords = "6 3 4 1 2 5",
         .bass = "r---------------",
         .arp = "0.......3.......",
         .counter = true},
        {.bars = 8,
         .chords = "1 5 6 4",
         .kick = "x.......x.......",
         .snare = "....g.......g...",
         .shaker = "..x...x...x...x.",
         .bass = "r-------r---f-o-",
         .arp = arp,
         .lead = true,
         .counter = true,
         .motif = 0},
        {.bars = 4,
         .chords = "1 5 4 5",
         .kick = "x.......x.......",
         .shaker = "..x...x...x...x.",
         .bass = bass,
         .arp = "0.1.2.1.",
         .counter = true},
    };
    // The sections add up to 4 + 8 + 8 + 6 + 8 + 4 = 38 bars, and 38 * 4 * 60 / 84 gives the 109
    // seconds. The last chord is degree 5, which resolves to the intro's 1 when the loop restarts.
    // The number of chords in each list divides its section's bars; keep that when changing
    // either.
    return s;
}

// The B sections and the bridge end on "5M". With root 57 that chord is built on 64, and its third
// moves from 67 to 68, right under the tonic at 69, so the return to chord 1 is stronger than with
// the scale's own minor chord.
SongScore circuits() {
    SongScore s;
    s.name = "circuits";
    s.title = "Circuit Run";
    s.seed = 23;
    s.bpm = 124.0;
    s.root = 57; // A
    s.scale = kMinor;
    s.leaddensity = 0.55;
    s.arpoctave = 1;
    s.pad = synth(Wave::SuperSaw, {0.3, 0.5, 0.7, 0.8}, 2200.0);
    s.pad.detune = 12.0;
    // After the envelope come cutoff 300, envcutoff 2200, filterdecay 0.09 and q 2.5: a low
    // resting cutoff with a large, short filter envelope, so each note has a bright start.
    s.bass = synth(Wave::Saw, {0.003, 0.15, 0.5, 0.05}, 300.0, 2200.0, 0.09, 2.5);
    s.bass.drive = 0.3;
    s.arp = synth(Wave::Square, {0.002, 0.12, 0.2, 0.06}, 1800.0, 3000.0, 0.05);
    s.arp.pulsewidth = 0.3;
    s.lead = withvibrato(synth(Wave::Square, {0.01, 0.3, 0.6, 0.12}, 3000.0, 1500.0, 0.2), 0.15);
    s.counter = fm({0.002, 0.6, 0.0, 0.4}, 2.0, 1.5, 0.2);
    // The 0.0 is the cutoff, written out to reach drive, the fourth argument. It replaces drum()'s
    // default of 8000.
    s.kick = drum(Wave::Kick, 0.18, 0.0, 0.4);
    s.hat = drum(Wave::Hat, 0.03, 8000.0);
    // The same wave as the closed hat; the longer decay, 0.16 against 0.03, is what makes it sound
    // open.
    s.openhat = drum(Wave::Hat, 0.16, 7000.0);
    s.clap = drum(Wave::Clap, 0.12, 1300.0);
    // Needed even though the clap carries the backbeat in the A and B sections: fills are snare
    // patterns, and the bridge plays the snare directly.
    s.snare = drum(Wave::Snare, 0.12, 3000.0);
    const std::string kick = "x...x...x...x...";
    const std::string hat = "x.x.x.x.x.x.x.xx";
    // Counting steps from 0, the notes start on 2, 6, 10, 13 and 14, and the four-on-the-floor
    // kick hits 0, 4, 8 and 12. The two never start together, which leaves room for the kick.
    const std::string bass = "..r...o...r..ro.";
    const std::string arp = "0120312041203120";
    const std::string openhat = "..x...x...x...x.";
    const std::string clap = "....x.......x...";
    // Arpeggio alone, the groove builds, A, B on new chords with driving bass, a half-time bridge
    // of pad and bells without bass, A with the bells, B an octave up: about 93 seconds.
    s.sections = {
        {.bars = 4, .chords = "1 6 3 7", .hat = "....x.......x...", .arp = arp, .pad = false},
        {.bars = 4,
         .chords = "1 6 3 7",
         .kick = kick,
         .hat = hat,
         .fill = "........x.x.xxxx",
         .bass = bass,
         .arp = arp,
         .pad = false},
        {.bars = 8,
         .chords = "1 6 3 7",
         .kick = kick,
         .hat = hat,
         .openhat = openhat,
         .clap = clap,
         .bass = bass,
         .arp = arp,
         .lead = true,
         .motif = 0},
        {.bars = 8,
         .chords = "6 7 1 1 6 7 5m 5M",
         .kick = "x...x...x...x.x.",
         .hat = "xxxxxxxxxxxxxxxx",
         .clap = clap,
         .fill = "....x...x.x.xxxx",
         .bass = "rrorrrorrrorrfro",
         .arp = "0123",
         .lead = true,
         .motif = 1},
        {.bars = 8,
         .chords = "4 4 5 5 3 3 6 5M",
         .kick = "x...............",
         .snare = "........x.......",
         .fill = "....x...x.x.xxxx",
         .arp = "0.......2.......",
         .counter = true},
        {.bars = 8,
         .chords = "1 6 3 7",
         .kick = kick,
         .hat = hat,
         .openhat = openhat,
         .clap = clap,
         .bass = bass,
         .arp = arp,
         .lead = true,
         .counter = true,
         .motif = 0},
        {.bars = 8,
         .chords = "6 7 1 1 6 7 5m 5M",
         .kick = "x...x...x...x.x.",
         .hat = "xxxxxxxxxxxxxxxx",
         .openhat = openhat,
         .clap = clap,
         .fill = "..x...x.x.xxxxxx",
         .bass = "rrorrrorrrorrfro",
         .arp = "0123",
         .lead = true,
         .counter = true,
         .motif = 1,
         .lift = 1},
    };
    // 48 bars at 124 bpm. In the last section lift = 1 moves lead and arpeggio up: with root 57
    // and leadoctave 1 the melody's tonic goes from 69 to 81. It keeps motif = 1, so the tune is
    // the same as in the first B.
    return s;
}

SongScore forest() {
    SongScore s;
    s.name = "forest";
    s.title = "Under the Leaves";
    s.seed = 29;
    s.bpm = 100.0;
    s.root = 50; // D
    s.scale = kDorian;
    s.leaddensity = 0.45;
    s.pad = synth(Wave::SuperSaw, {0.6, 0.5, 0.7, 1.2}, 1300.0);
    s.pad.detune = 8.0;
    s.bass = synth(Wave::Triangle, {0.01, 0.3, 0.7, 0.2}, 1000.0);
    s.bass.sub = 0.15;
    // q is the last parameter, so 0.0 and 0.2 merely repeat the defaults of envcutoff and
    // filterdecay to reach it.
    s.arp = synth(Wave::Pluck, {0.001, 0.1, 1.0, 0.1}, 4000.0, 0.0, 0.2, 0.995);
    s.lead = withvibrato(synth(Wave::Sine, {0.06, 0.3, 0.8, 0.25}, 18000.0), 0.18, 5.0);
    s.counter = fm({0.002, 0.8, 0.0, 0.5}, 3.0, 0.8, 0.3);
    // The kick slot holds a Tom wave here. The pattern field picks the slot, not the wave, so the
    // .kick patterns below play this tom.
    s.kick = drum(Wave::Tom, 0.2);
    s.shaker = drum(Wave::Shaker, 0.05, 6000.0);
    s.snare = drum(Wave::Snare, 0.08, 4000.0);
    s.kickgain = 0.55;
    s.snaregain = 0.2;
    // Raised from the default of 0.18, so the plucked arpeggio stands nearly level with the lead
    // at 0.35.
    s.arpgain = 0.3;
    s.leadgain = 0.35;
    s.reverbmix = 0.35;
    const std::string arp = "0.2.1.3.2.4.3.1.";
    // Among its hits are steps 0, 6 and 10, the same ones as the "x.....x...x....." kick, so the
    // two lock together.
    const std::string shaker = "x.xx..x.x.xx..x.";
    // Intro, A, B, a bridge without drums, then A and B again, fuller: about 101 seconds.
    s.sections = {
        {.bars = 4, .chords = "1 4 1 7", .bass = "r-------........", .arp = "0...2...1...3..."},
        {.bars = 8,
         .chords = "1 4 1 7 3 4 5 1",
         .kick = "x.....x...x.....",
         .shaker = shaker,
         .bass = "r-----r-r---f---",
         .arp = arp,
         .lead = true,
         .motif = 0},
        {.bars = 8,
         .chords = "4 5 1 1 4 5 7 7",
         .kick = "x.....x...x.....",
         .snare = "....g.......g...",
         .hat = "..x...x...x...x.",
         .shaker = shaker,
         .fill = "....g...g.g.gggg",
         .bass = "r---f---o---f---",
         .arp = "0213",
         .lead = true,
         .counter = true,
         .motif = 1},
        {.bars = 6,
         .chords = "6 7 6 5 4 5",
         .bass = "r---------------",
         .arp = "0.......1.......",
         .pad = false,
         .counter = true},
        {.bars = 8,
         .chords = "1 4 1 7 3 4 5 1",
         .kick = "x.....x...x.....",
         .snare = "........g.......",
         .shaker = shaker,
         .bass = "r-----r-r---f---",
         .arp = arp,
         .lead = true,
         .counter = true,
         .motif = 0},
        {.bars = 8,
         .chords = "4 5 1 1 4 5 7 7",
         .kick = "x...x...x...x...",
         .snare = "....g.......g...",
         .hat = "x.x.x.x.x.x.x.x.",
         .shaker = shaker,
         .fill = "....g...g.g.gggg",
         .bass = "r-o-f-o-r-o-f-o-",
         .arp = "0213",
         .lead = true,
         .counter = true,
         .motif = 1},
    };
    // 42 bars of 2.4 s each. The loop ends on two bars of chord 7, a whole tone below the tonic in
    // this scale, and steps up to the intro's chord 1.
    return s;
}

SongScore caves() {
    SongScore s;
    s.name = "caves";
    s.title = "Deep Stone";
    s.seed = 37;
    s.bpm = 96.0;
    s.root = 50; // D
    // The progressions lean on chord 2, which in this scale lies one semitone above chord 1: 51
    // against 50.
    s.scale = kPhrygian;
    s.leaddensity = 0.25;
    s.pad = synth(Wave::SuperSaw, {1.0, 0.5, 0.8, 1.5}, 800.0);
    s.pad.detune = 15.0;
    s.bass = synth(Wave::Saw, {0.01, 0.6, 0.6, 0.3}, 250.0, 400.0, 0.3, 1.2);
    s.bass.sub = 0.5;
    s.arp = fm({0.002, 0.4, 0.0, 0.3}, 3.5, 2.0, 0.15);
    s.lead = withvibrato(synth(Wave::Triangle, {0.08, 0.5, 0.7, 0.6}, 2500.0), 0.2, 4.0);
    // The ratio of 4.1 falls between whole numbers, so the bells sound metallic rather than tuned.
    s.counter = fm({0.001, 1.5, 0.0, 1.2}, 4.1, 1.8, 0.3);
    s.kick = drum(Wave::Tom, 0.35);
    s.snare = drum(Wave::Snare, 0.22, 1800.0);
    s.shaker = drum(Wave::Shaker, 0.03, 5000.0);
    s.hat = drum(Wave::Hat, 0.02, 9000.0);
    s.kickgain = 0.7;
    s.snaregain = 0.3;
    s.arpgain = 0.12;
    // The largest reverb share of the six songs; the default is 0.25.
    s.reverbmix = 0.45;
    const std::string kick = "x.....x...x.....";
    const std::string shaker = "x.xxx.xxx.xxx.xx";
    // Intro, A, B, a bridge with only the drone and the bells, A and a short B: 100 seconds.
    s.sections = {
        {.bars = 4,
         .chords = "1 1 2 1",
         .bass = "r---------------",
         .arp = "0...1...2...1...",
         .counter = true},
        {.bars = 8,
         .chords = "1 1 2 1 6 5m 2 1",
         .kick = kick,
         .snare = "........x.......",
         .shaker = shaker,
         .bass = "r-----r---r-----",
         .arp = "0.1.2.1.0.1.2.3.",
         .lead = true,
         .motif = 0},
        {.bars = 8,
         .chords = "6 7 1 1 6 7 2 2",
         .kick = "x.....x.x.x.....",
         .snare = "....x.......x...",
         .hat = "..x...x...x...x.",
         .shaker = shaker,
         .fill = "....x...x.x.xxxx",
         .bass = "r--rr---r--rr-o-",
         .arp = "0121",
         .lead = true,
         .counter = true,
         .motif = 1},
        {.bars = 8,
         .chords = "6 6 7 7 5m 5m 7 7",
         .kick = "x...............",
         .bass = "r---------------",
         .arp = "0.......3.......",
         .pad = false,
         .counter = true},
        {.bars = 8,
         .chords = "1 1 2 1 6 5m 2 1",
         .kick = kick,
         .snare = "........x.......",
         .hat = "..x...x...x...x.",
         .shaker = shaker,
         .bass = "r-----r---r-o---",
         .arp = "0.1.2.1.0.1.2.3.",
         .lead = true,
         .counter = true,
         .motif = 0},
        {.bars = 4,
         .chords = "6 7 2 2",
         .kick = "x.....x.x.x.....",
         .snare = "....x.......x...",
         .hat = "x.x.x.x.x.x.x.x.",
         .shaker = shaker,
         .fill = "....x...x.x.xxxx",
         .bass = "r--rr---r--rr-o-",
         .arp = "0121",
         .lead = true,
         .motif = 1},
    };
    // 40 bars of 2.5 s each. The closing B is half the length of the first one and ends on chord
    // 2, which falls a semitone to chord 1 as the loop restarts.
    return s;
}

SongScore kitchen() {
    SongScore s;
    s.name = "kitchen";
    s.title = "Kitchen Hop";
    s.seed = 41;
    s.bpm = 112.0;
    s.root = 55; // G
    s.scale = kMajor;
    // A step at 112 bpm lasts 0.134 s, so the late 16ths come about 0.04 s behind. Bass, arpeggio,
    // kick, hat and clap patterns here use the even steps only, so among the written patterns the
    // delay is heard in the shaker and in the last hit of the fills.
    s.swing = 0.3;
    s.leaddensity = 0.6;
    s.pad = synth(Wave::Saw, {0.2, 0.3, 0.6, 0.5}, 1400.0);
    s.bass = synth(Wave::Pluck, {0.001, 0.1, 1.0, 0.1}, 1200.0, 0.0, 0.2, 0.996);
    s.arp = synth(Wave::Pluck, {0.001, 0.1, 1.0, 0.08}, 5000.0, 0.0, 0.2, 0.994);
    s.lead = withvibrato(synth(Wave::Square, {0.02, 0.2, 0.7, 0.1}, 2400.0, 800.0, 0.15), 0.1, 5.5);
    // Set after withvibrato(), which returns an ordinary Patch that can still be changed.
    s.lead.pulsewidth = 0.25;
    s.counter = fm({0.002, 0.7, 0.0, 0.4}, 4.0, 1.0, 0.3);
    s.kick = drum(Wave::Kick, 0.15);
    s.clap = drum(Wave::Clap, 0.08, 1600.0);
    s.shaker = drum(Wave::Shaker, 0.04, 6500.0);
    // Heard only through the fills, since no section of this song sets .snare.
    s.snare = drum(Wave::Snare, 0.1, 3500.0);
    s.hat = drum(Wave::Hat, 0.025, 9000.0);
    s.padgain = 0.12;
    // The bass is the main support here: the pad is turned down to 0.12 and is off in the first
    // two sections.
    s.bassgain = 0.9;
    s.arpgain = 0.35;
    s.kickgain = 0.6;
    s.clapgain = 0.22;
    // One note per beat, climbing the chord: root, third, fifth, octave. On chord 1 that is 0, 4,
    // 7 and 12 semitones above the root; on chord 6, a minor chord, 0, 3, 7 and 12.
    const std::string walk = "r...t...f...o...";
    const std::string arp = "0.1.2.1.3.2.1.2.";
    const std::string shaker = "x.xxx.xxx.xxx.xx";
    // Bass and shaker, A, B with hats and bells, a stop-time bridge on minor chords with pad and
    // claps only, A fuller, B an octave up: about 94 seconds.
    s.sections = {
        {.bars = 4, .chords = "1 6 2 5", .shaker = shaker, .bass = walk, .pad = false},
        {.bars = 8,
         .chords = "1 6 2 5",
         .kick = "x.....x.x.......",
         .clap = "....x.......x...",
         .shaker = shaker,
         .bass = walk,
         .arp = arp,
         .pad = false,
         .lead = true,
         .motif = 0},
        {.bars = 8,
         .chords = "4 5 3 6 2 5 1 1",
         .kick = "x.....x.x.......",
         .hat = "x.x.x.x.x.x.x.x.",
         .clap = "....x.......x...",
         .fill = "....x...x.x.x.xx",
         .bass = "r.t.f.o.f.t.r.f.",
         .arp = "0123",
         .lead = true,
         .counter = true,
         .motif = 1},
        {.bars = 8,
         .chords = "6 3 4 1 6 3 2 5M",
         .clap = "x.....x.....x...",
         .bass = "r.....r.....r...",
         .arp = "0...1...2...3...",
         .counter = true},
        {.bars = 8,
         .chords = "1 6 2 5",
         .kick = "x.....x.x.......",
         .hat = "x.x.x.x.x.x.x.x.",
         .clap = "....x.......x...",
         .shaker = shaker,
         .bass = walk,
         .arp = arp,
         .lead = true,
         .counter = true,
         .motif = 0},
        {.bars = 8,
         .chords = "4 5 3 6 2 5 1 1",
         .kick = "x.....x.x.x.....",
         .hat = "x.x.x.x.x.x.x.x.",
         .clap = "....x.......x...",
         .shaker = shaker,
         .fill = "....x...x.x.x.xx",
         .bass = "r.t.f.o.f.t.r.f.",
         .arp = "0123",
         .lead = true,
         .counter = true,
         .motif = 1,
         .lift = 1},
    };
    // 44 bars at 112 bpm. In the bridge the claps and the bass share steps 0, 6 and 12 and rest
    // between them, which makes the stops; changing one pattern without the other would blur them.
    return s;
}

SongScore finale() {
    SongScore s;
    s.name = "finale";
    s.title = "Last Circuit";
    s.seed = 53;
    s.bpm = 140.0;
    s.root = 52; // E
    s.scale = kMinor;
    s.leaddensity = 0.6;
    s.pad = synth(Wave::SuperSaw, {0.1, 0.4, 0.7, 0.5}, 2600.0);
    s.pad.detune = 14.0;
    s.bass = synth(Wave::Saw, {0.002, 0.1, 0.6, 0.04}, 400.0, 1800.0, 0.07, 1.8);
    s.bass.drive = 0.5;
    s.bass.sub = 0.3;
    s.arp = synth(Wave::Saw, {0.002, 0.1, 0.1, 0.05}, 2000.0, 3500.0, 0.06, 1.5);
    s.lead = withvibrato(synth(Wave::SuperSaw, {0.01, 0.3, 0.75, 0.15}, 3500.0, 2500.0, 0.15), 0.12,
                         6.0);
    s.lead.detune = 8.0;
    s.counter = fm({0.002, 0.5, 0.0, 0.3}, 2.0, 2.0, 0.15);
    // As in circuits(), the cutoff of 0.0 is given to reach drive, here raised to 0.6.
    s.kick = drum(Wave::Kick, 0.16, 0.0, 0.6);
    s.snare = drum(Wave::Snare, 0.15, 3200.0);
    s.hat = drum(Wave::Hat, 0.025, 9000.0);
    s.openhat = drum(Wave::Hat, 0.12, 7000.0);
    s.clap = drum(Wave::Clap, 0.1, 1400.0);
    s.snaregain = 0.45;
    s.leadgain = 0.25;
    s.padgain = 0.18;
    const std::string kick = "x...x...x...x...";
    // Also used as the .clap pattern in the B sections and in the second A, so snare and clap hit
    // together on steps 4 and 12. An edit here changes both parts.
    const std::string snare = "....x.......x...";
    const std::string hat = "xxxxxxxxxxxxxxxx";
    // A new note on each of the 16 steps, with no holds or rests: 0.107 s per note at 140 bpm. The
    // bass patch has a short attack and release to keep them apart.
    const std::string bass = "rrorrrorrrorrfro";
    // Pad, arpeggio and hats, the drums come in, A, B on new chords with claps and bells, a bridge of
    // pad, bells and long bass without drums, a snare build, A and B again, B an octave up:
    // about 96 seconds.
    s.sections = {
        {.bars = 4,
         .chords = "1 7 6 7",
         .hat = "x.x.x.x.x.x.x.x.",
         .bass = "r-------r-------",
         .arp = "0120"},
        {.bars = 4,
         .chords = "1 7 6 7",
         .kick = kick,
         .hat = "x.x.x.x.x.x.x.x.",
         .fill = "....x.x.xxxxxxxx",
         .bass = bass,
         .arp = "0120",
         .pad = false},
        {.bars = 8,
         .chords = "1 7 6 7",
         .kick = kick,
         .snare = snare,
         .hat = hat,
         .openhat = "..x...x...x...x.",
         .fill = "x.x.x.x.xxxxxxxx",
         .bass = bass,
         .arp = "0120",
         .lead = true,
         .motif = 0},
        {.bars = 8,
         .chords = "6 7 1 1 4 5 1 5M",
         .kick = kick,
         .snare = snare,
         .hat = hat,
         .clap = snare,
         .fill = "xxxx..xxxxxxxxxx",
         .bass = bass,
         .arp = "0123",
         .lead = true,
         .counter = true,
         .motif = 1},
        {.bars = 12,
         .chords = "6 6 3 3 4 4 5 5 6 6 7 7",
         .bass = "r---------------",
         .arp = "0.......2.......",
         .counter = true},
        {.bars = 4,
         .chords = "4 5 6 5M",
         .snare = "x...x...x...x...",
         .hat = "x.x.x.x.x.x.x.x.",
         .fill = "xxxxxxxxxxxxxxxx",
         .bass = "r.......r.......",
         .arp = "0120"},
        {.bars = 8,
         .chords = "1 7 6 7",
         .kick = kick,
         .snare = snare,
         .hat = hat,
         .openhat = "..x...x...x...x.",
         .clap = snare,
         .fill = "x.x.x.x.xxxxxxxx",
         .bass = bass,
         .arp = "0120",
         .lead = true,
         .counter = true,
         .motif = 0},
        {.bars = 8,
         .chords = "6 7 1 1 4 5 1 5M",
         .kick = kick,
         .snare = snare,
         .hat = hat,
         .openhat = "..x...x...x...x.",
         .clap = snare,
         .fill = "xxxx..xxxxxxxxxx",
         .bass = bass,
         .arp = "0123",
         .lead = true,
         .counter = true,
         .motif = 1,
         .lift = 1},
    };
    // 56 bars at 140 bpm. The snare build ends on "5M" and a fill on all 16 steps, to push into
    // the returning A; the final B also ends on "5M", which leads back to the opening chord 1.
    return s;
}

} // namespace

// Callers get a reference to one shared, read-only list that lives until the program ends, so they
// may keep it without copying the scores.
const std::vector<SongScore>& songlist() {
    // Built on the first call and reused after that; C++ guarantees a single initialization even
    // when threads race to it. Menu must stay first because callers rely on index 0 being the menu
    // theme, and a new song needs its function added to this list to be reachable.
    static const std::vector<SongScore> songs{menu(),  circuits(), forest(),
                                              caves(), kitchen(),  finale()};
    return songs;
}

} // namespace audio
