// Stereo mix bus with a tempo-synced echo and a small room reverb, and the folding of a render into
// a loop.
#pragma once

#include "song.h"

#include <cstddef>
#include <vector>

namespace audio {

class Mixer {
  public:
    Mixer(size_t length, int rate, double bpm);
    // Adds a mono track with its level, stereo position (-1 left .. 1 right) and effect sends.
    void add(const std::vector<float>& track, double gain, double pan, double delaysend,
             double reverbsend);
    // Runs the effects and returns dry plus wet.
    StereoBuffer finish(double delaymix, double reverbmix);

  private:
    int rate_;
    double bpm_;
    StereoBuffer dry_;
    std::vector<float> delaysend_, reverbsend_;
};

// Mixes everything past `looplength` back onto the start, cuts the buffer to the loop, turns it so
// that it begins `lead` samples before the first bar, and masters it.
void foldloop(StereoBuffer& buffer, size_t looplength, size_t lead);
// Sets a song's level: about -18 dBFS RMS over both channels, peaks below -3 dBFS.
void master(StereoBuffer& buffer);

} // namespace audio
