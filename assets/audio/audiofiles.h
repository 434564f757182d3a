// Writers for the generator's outputs: 16-bit PCM WAV, OGG Vorbis and plain text, each replacing
// its file atomically.
#pragma once

#include <string>
#include <vector>

namespace audio {

// Mono samples in [-1, 1] as a 16-bit PCM WAV file.
void writewav(const std::string& path, const std::vector<float>& samples, int rate);

// Stereo samples in [-1, 1] as an OGG Vorbis file at the given VBR quality (-0.1 .. 1).
void writeogg(const std::string& path, const std::vector<float>& left,
              const std::vector<float>& right, int rate, float quality, const std::string& title);

void writetext(const std::string& path, const std::string& text);

} // namespace audio
