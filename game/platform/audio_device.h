// The one audio output shared by the sound effects and the music.
#pragma once

#include <string>

// Opens the output on first use; throws std::runtime_error with the reason.
void acquireaudio();
void releaseaudio();
bool audioopen();
