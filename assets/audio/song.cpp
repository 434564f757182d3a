// Turns a song description into notes (chords, bass, arpeggio, melodies, drums) and mixes them into
// a loop.
#include "song.h"

#include "mixer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace audio {
namespace {

// Extra room after the loop for releases, echoes and reverb, which foldloop adds back onto the
// start. It folds only once, so a song has to last longer than this.
constexpr double kTailSeconds = 6.0;
constexpr double kLeadSeconds =
    0.02; // shorter than any gap between a bar's last note and the downbeat

struct Chord {
    std::vector<int> tones; // semitones above the tonic, ascending, root first
    int root = 0;
};

// Rounds the octave down for negative degrees too, so the index stays within 0..6 and the scale
// needs seven entries. In a major scale degree 9 is 4 + 12 = 16, and degree -1 is 11 - 12 = -1.
int degreesemitone(const SongScore& s, int degree) {
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int index = degree - octave * 7;
    return s.scale[static_cast<size_t>(index)] + 12 * octave;
}

// Stacks scale thirds on the digit's degree. The suffixes M and m then replace the third, and 7
// appends the scale's seventh as a fourth tone; other characters are ignored. In natural minor
// "5M7" starts as {7, 10, 14} and ends as {7, 11, 14, 17}.
Chord parsechord(const SongScore& s, const std::string& token) {
    if (token.empty() || token[0] < '1' || token[0] > '7')
        throw std::runtime_error(s.name + ": bad chord " + token);
    int d = token[0] - '1';
    Chord c;
    c.root = degreesemitone(s, d);
    c.tones = {c.root, degreesemitone(s, d + 2), degreesemitone(s, d + 4)};
    for (char m : token.substr(1)) {
        if (m == 'M') c.tones[1] = c.root + 4;
        if (m == 'm') c.tones[1] = c.root + 3;
        if (m == '7') c.tones.push_back(degreesemitone(s, d + 6));
    }
    return c;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// Compares pitch classes, so octaves do not matter: for tones {0, 4, 7} semitone 16 counts, since
// 4 - 16 is a multiple of 12.
bool inchord(const Chord& c, int semitone) {
    for (int t : c.tones)
        if (((t - semitone) % 12 + 12) % 12 == 0) return true;
    return false;
}

// Places a pitch class in the octave nearest to `centre`.
int nearest(int pitch, int centre) {
    // The result lies from centre - 6 up to, but not including, centre + 6. Around 58, a pitch of
    // 0 climbs to 60, while 64 is a tie and drops to 52.
    int p = pitch;
    while (p < centre - 6)
        p += 12;
    while (p >= centre + 6)
        p -= 12;
    return p;
}

struct MotifNote {
    int step = 0;   // 0..31 over two bars
    int length = 1; // steps
    int degree = 0; // scale degree above the tonic
};

// Two bars of melody: a seeded rhythm that favours the beats and a contour that moves mostly by
// step.
std::vector<MotifNote> makemotif(uint64_t seed, double density, bool answer) {
    Rng rng(seed);
    std::vector<MotifNote> notes;
    // Begins on the first, third or fifth degree, one time in three an octave higher.
    int degree = std::array<int, 3>{0, 2, 4}[static_cast<size_t>(rng.below(3))] +
                 7 * (rng.below(3) == 0 ? 1 : 0);
    for (int step = 0; step < 32; ++step) {
        double p;
        // The stronger the position, the likelier a note. At density 0.5 the chances are 0.85 on
        // every eighth step, 0.6 on the other beats, 0.425 on the remaining even steps and 0.15 on
        // odd ones.
        if (step % 8 == 0)
            p = 0.85;
        else if (step % 4 == 0)
            p = 0.45 + 0.3 * density;
        else if (step % 2 == 0)
            p = 0.2 + 0.45 * density;
        else
            p = 0.05 + 0.2 * density;
        if (answer && step >= 24) p = step == 24 ? 1.0 : 0.0; // the answer ends on a long note
        if (step == 0) p = 1.0;
        // The draw lies in [0, 1), so a chance of 1 always plays and 0 never does. Since step 0
        // has chance 1, a motif is never empty.
        if (rng.uniform() >= p) continue;
        if (!notes.empty()) {
            // Half of the entries move by a single degree and one repeats the note; the clamp
            // keeps the line within range however the moves add up.
            static constexpr std::array<int, 10> kMoves{-2, -1, -1, 0, 1, 1, 2, 3, -3, -1};
            degree += kMoves[static_cast<size_t>(rng.below(10))];
            degree = std::clamp(degree, -3, 11);
        }
        if (answer && step == 24) degree = rng.below(2) == 0 ? 0 : 7;
        notes.push_back({step, 1, degree});
    }
    for (size_t i = 0; i < notes.size(); ++i) {
        // A note lasts until the next one, at most half a bar. The last one ends at step 30 to
        // leave a breath, so an answer's closing note at 24 gets 6 steps; the lower limit covers a
        // last note at step 30 or 31.
        int end = i + 1 < notes.size() ? notes[i + 1].step : 30;
        int gap = end - notes[i].step;
        notes[i].length = std::clamp(gap, 1, 8);
    }
    return notes;
}

// Moves a degree to the closest degree whose pitch belongs to the chord.
int snaptochord(const SongScore& s, const Chord& c, int degree) {
    // Keeps a fitting degree, then looks outwards, trying below before above. Over a major tonic
    // chord degree 1 becomes 0. If nothing within three degrees fits, the degree stays as it is.
    for (int d : {0, -1, 1, -2, 2, -3, 3})
        if (inchord(c, degreesemitone(s, degree + d))) return degree + d;
    return degree;
}

// One instrument's notes with its mix settings. The patch pointer refers into the SongScore, which
// must outlive the track.
struct Track {
    const Patch* patch;
    double gain, pan, delaysend, reverbsend;
    std::vector<NoteEvent> notes;
};

// Zero stands for a rest, and the drum code adds no note for it.
double accent(char c) {
    switch (c) {
    case 'X':
        return 1.0;
    case 'x':
        return 0.8;
    case 'g':
        return 0.35;
    default:
        return 0.0;
    }
}

} // namespace

// Counts four beats to the bar: 8 bars at 120 bpm last 16 s. rendersong takes its loop length from
// here, so the printed duration and the loop agree.
double songseconds(const SongScore& score) {
    int bars = 0;
    for (const auto& sec : score.sections)
        bars += sec.bars;
    return bars * 4.0 * 60.0 / score.bpm;
}

// Works in two passes: the sections are first turned into timed notes per track, then each track
// is rendered to mono and mixed. Effects and folding come last, over the whole song.
StereoBuffer rendersong(const SongScore& s, int rate) {
    const double step = 60.0 / s.bpm / 4.0;
    // A step is a sixteenth, 0.125 s at 120 bpm. Swing delays only odd steps: with swing 0.2, step
    // 3 moves from 0.375 s to 0.4 s. Bars start on multiples of 16 and so are never shifted.
    auto steptime = [&](long k) { return k * step + ((k % 2) != 0 ? s.swing * step : 0.0); };
    Rng humanise(s.seed ^ 0xA5A5u);
    // Scales by 0.88 to 1.0, so a note is never louder than asked. All calls share one generator,
    // so adding or reordering notes changes the velocities of those that follow.
    auto vel = [&](double v) {
        return std::clamp(v * (0.94 + 0.06 * humanise.bipolar()), 0.0, 1.0);
    };

    // pad, bass, lead, arp, counter, kick, snare, hat, openhat, clap, shaker
    std::vector<Track> tracks{
        {&s.pad, s.padgain, 0.0, 0.1, 0.5, {}},          {&s.bass, s.bassgain, 0.0, 0.0, 0.05, {}},
        {&s.lead, s.leadgain, 0.1, 0.35, 0.3, {}},       {&s.arp, s.arpgain, -0.35, 0.4, 0.25, {}},
        {&s.counter, s.countergain, 0.4, 0.4, 0.45, {}}, {&s.kick, s.kickgain, 0.0, 0.0, 0.03, {}},
        {&s.snare, s.snaregain, 0.05, 0.05, 0.25, {}},   {&s.hat, s.hatgain, 0.3, 0.0, 0.08, {}},
        {&s.openhat, s.openhatgain, 0.3, 0.0, 0.12, {}}, {&s.clap, s.clapgain, -0.1, 0.05, 0.3, {}},
        {&s.shaker, s.shakergain, -0.4, 0.0, 0.1, {}},
    };
    // Indexes into tracks, so the order has to match the list above.
    enum { kPad, kBass, kLead, kArp, kCounter, kKick, kSnare, kHat, kOpenHat, kClap, kShaker };

    // Keyed by motif number, so sections with the same number share their melody, and each is
    // composed once, at first use.
    std::map<int, std::vector<MotifNote>> motifs, answers;
    long bar = 0;
    for (const auto& sec : s.sections) {
        auto tokens = words(sec.chords);
        if (tokens.empty()) throw std::runtime_error(s.name + ": a section without chords");
        if (!motifs.count(sec.motif)) {
            motifs[sec.motif] =
                makemotif(s.seed * 131 + static_cast<uint64_t>(sec.motif), s.leaddensity, false);
            answers[sec.motif] =
                makemotif(s.seed * 137 + static_cast<uint64_t>(sec.motif), s.leaddensity, true);
        }
        // b restarts with each section and drives chords and patterns, while bar runs on through
        // the song and sets the time. A short chord list repeats: with four chords, the fifth bar
        // uses the first again.
        for (int b = 0; b < sec.bars; ++b, ++bar) {
            Chord chord = parsechord(s, tokens[static_cast<size_t>(b) % tokens.size()]);
            long first = bar * 16;
            double barstart = steptime(first);
            double barlength = 16 * step;
            bool lastbar = b == sec.bars - 1;

            // The tones are gathered into one octave around the same centre, so the pad stays in
            // its register as chords change. Holding 97 % of the bar releases the keys just before
            // the next chord.
            if (sec.pad) {
                for (int t : chord.tones)
                    tracks[kPad].notes.push_back({barstart, barlength * 0.97,
                                                  double(nearest(s.root + t, s.root + 10)), 0.8});
            }
            // Patterns repeat from the start of the section, not of each bar, so 32 characters
            // span two bars and 12 characters shift against the bar line. The check for an empty
            // pattern also prevents a modulo by zero.
            auto steps = [&](const std::string& pattern, auto&& each) {
                if (pattern.empty()) return;
                for (int k = 0; k < 16; ++k)
                    each(k, pattern[static_cast<size_t>(b * 16 + k) % pattern.size()]);
            };
            auto drum = [&](int track, const std::string& pattern, double pitch) {
                steps(pattern, [&](int k, char c) {
                    if (accent(c) > 0.0)
                        tracks[static_cast<size_t>(track)].notes.push_back(
                            {steptime(first + k), step, pitch, vel(accent(c))});
                });
            };
            drum(kKick, sec.kick, 31);
            // The fill replaces the snare in a section's last bar but keeps the same position
            // count: in the eighth bar it starts at 7 * 16 = 112, which is the beginning of a
            // 16-step fill.
            drum(kSnare, lastbar && !sec.fill.empty() ? sec.fill : sec.snare, 54);
            drum(kHat, sec.hat, 60);
            drum(kOpenHat, sec.openhat, 60);
            drum(kClap, sec.clap, 60);
            drum(kShaker, sec.shaker, 60);

            // Brings the root into 36..47 whatever the key; 57 + 7 = 64 becomes 40. Adding 12
            // before the second modulo handles a negative difference.
            int bassroot = 36 + ((s.root + chord.root - 36) % 12 + 12) % 12;
            steps(sec.bass, [&](int k, char c) {
                int pitch = bassroot;
                switch (c) {
                case 'r':
                    break;
                case 'o':
                    pitch += 12;
                    break;
                case 'f':
                    pitch += ((chord.tones[2] - chord.root) % 12 + 12) % 12;
                    break;
                case 't':
                    pitch += ((chord.tones[1] - chord.root) % 12 + 12) % 12;
                    break;
                case 's':
                    // Uses the chord's own seventh when it has one, otherwise a minor seventh of
                    // 10 semitones.
                    pitch += chord.tones.size() > 3 ? chord.tones[3] - chord.root : 10;
                    break;
                case '-':
                    // A tie lengthens the latest bass note instead of starting one, even across a
                    // bar line, so "r--" holds for 2.8 steps. With no note yet it does nothing.
                    if (!tracks[kBass].notes.empty()) tracks[kBass].notes.back().hold += step;
                    return;
                default:
                    return;
                }
                tracks[kBass].notes.push_back(
                    {steptime(first + k), step * 0.8, double(pitch), vel(k % 4 == 0 ? 1.0 : 0.85)});
            });

            if (!sec.arp.empty()) {
                std::vector<int> tones;
                for (int t : chord.tones)
                    tones.push_back(
                        nearest(s.root + t, s.root + 12 * (s.arpoctave + sec.lift) + 5));
                // Moving tones into the octave can change their order, and the pattern's digits
                // count from the lowest upwards.
                std::sort(tones.begin(), tones.end());
                steps(sec.arp, [&](int k, char c) {
                    if (c < '0' || c > '9') return;
                    // Digits past the last tone go on an octave higher: with three tones, 4 picks
                    // the second one plus 12 semitones.
                    int i = c - '0';
                    int n = static_cast<int>(tones.size());
                    tracks[kArp].notes.push_back(
                        {steptime(first + k), step * 0.6,
                         double(tones[static_cast<size_t>(i % n)] + 12 * (i / n)),
                         vel(k % 4 == 0 ? 0.95 : 0.75)});
                });
            }

            if (sec.lead) {
                // The last two of every eight bars play the answer, so a section shorter than
                // seven bars never reaches it. A motif covers two bars, and half picks the 16
                // steps that belong to this one.
                bool answer = (b / 2) % 4 == 3;
                const auto& motif = answer ? answers[sec.motif] : motifs[sec.motif];
                int half = b % 2;
                for (const auto& m : motif) {
                    if (m.step / 16 != half) continue;
                    int degree = m.degree;
                    // Only notes on strong positions or of four steps and more are bent to the
                    // chord; short ones may pass through other scale tones.
                    if (m.step % 8 == 0 || m.length >= 4) degree = snaptochord(s, chord, degree);
                    double pitch =
                        s.root + 12 * (s.leadoctave + sec.lift) + degreesemitone(s, degree);
                    tracks[kLead].notes.push_back({steptime(first + m.step % 16),
                                                   (m.length - 0.25) * step, pitch,
                                                   vel(m.step % 4 == 0 ? 1.0 : 0.8)});
                }
            }

            if (sec.counter) {
                // Seeded anew for each bar from its place in a group of four, so the rhythm comes
                // back every four bars while the pitches follow the current chord. The note at
                // step 0 always plays, the other two about 60 % of the time.
                Rng crng(s.seed * 7 + static_cast<uint64_t>(b % 4) +
                         100u * static_cast<uint64_t>(sec.motif));
                for (int k : {0, 6, 10}) {
                    if (k != 0 && crng.uniform() < 0.4) continue;
                    int t = chord.tones[static_cast<size_t>(
                        crng.below(static_cast<int>(chord.tones.size())))];
                    tracks[kCounter].notes.push_back(
                        {steptime(first + k), step * 3.0,
                         double(nearest(s.root + t, s.root + 12 * s.leadoctave + 14)),
                         vel(k == 0 ? 0.9 : 0.7)});
                }
            }
        }
    }

    const double loopseconds = songseconds(s);
    const auto looplength = static_cast<size_t>(std::llround(loopseconds * rate));
    const size_t total = looplength + static_cast<size_t>(kTailSeconds * rate);
    Mixer mixer(total, rate, s.bpm);
    std::vector<float> mono(total);
    uint64_t noteseed = s.seed * 1000003u;
    for (auto& track : tracks) {
        if (track.notes.empty()) continue;
        // rendernote only adds, so the shared buffer must be cleared or the previous track would
        // sound again in this one.
        std::fill(mono.begin(), mono.end(), 0.0f);
        // The seed runs on across tracks, giving each note its own noise and starting phases. An
        // extra note therefore changes the sound of all the later ones.
        for (const auto& n : track.notes)
            rendernote(*track.patch, n, rate, mono.data(), total, ++noteseed);
        mixer.add(mono, track.gain, track.pan, track.delaysend, track.reverbsend);
    }
    // The effects have to run before the fold, so that their tails beyond the loop's end are
    // carried over to its start. foldloop also sets the final level.
    StereoBuffer out = mixer.finish(s.delaymix, s.reverbmix);
    foldloop(out, looplength, static_cast<size_t>(kLeadSeconds * rate));
    return out;
}

} // namespace audio
