// The game's sound effects, synthesised as short mono waves.
#pragma once

#include <string>
#include <vector>

namespace audio {

constexpr int kEffectRate = 22050;

struct SoundEffect {
    const char* name; // the name the game plays it by
    std::vector<float> (*make)();
};

// Every effect the game plays, in the wave list's order.
const std::vector<SoundEffect>& soundeffects();

// Scales to a fixed peak and fades both edges so a wave starts and stops without a click.
void finishwave(std::vector<float>& samples, double fadein, double fadeout);

} // namespace audio
