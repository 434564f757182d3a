// The one audio output shared by the sound effects and the music.
#pragma once

#include <string>

// Opens the output on first use; throws std::runtime_error with the reason.
void acquireaudio();
void releaseaudio();
bool audioopen();

// Levels out of MIX_MAX_VOLUME (128) that leave the mix headroom: music sits under the effects,
// and a song and an effect at full scale together stay below the 16-bit limit.
constexpr int kMusicVolume = 40;
constexpr int kEffectVolume = 80;
