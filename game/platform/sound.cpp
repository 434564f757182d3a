// Sound effects on SDL2_mixer: each wave decoded once, played on any free channel.
#include "game/platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <vector>

#include "game/platform/audio_device.h"
#include "shared/dxg.h"

namespace {
// Loads the waves of a list into mixer chunks and plays them by name. init must succeed before
// loadfromfile, which builds a complete new set before giving up the old one. play, stop and
// playing look the name up and then work on the mixer's channels, recognising copies of a wave by
// its chunk pointer. The number of channels grows on demand up to this limit.
constexpr int kMaxChannels = 64;

struct Wave {
    std::string name;
    Mix_Chunk* chunk = nullptr;
    // Starts at 0 in each newly loaded Wave, so loading a list resets the counts.
    int started = 0;
};
} // namespace

struct SoundData {
    bool initialised = false;
    std::vector<Wave> waves;

    void freewaves(std::vector<Wave>& list) {
        for (Wave& w : list) {
            // A chunk must not be freed while a channel still plays it.
            for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
                if (Mix_GetChunk(ch) == w.chunk) Mix_HaltChannel(ch);
            Mix_FreeChunk(w.chunk);
        }
        list.clear();
    }
};

SoundPlayer::SoundPlayer() : data_(std::make_unique<SoundData>()) {}

SoundPlayer::~SoundPlayer() {
    // Chunks go back while the mixer is still open; releasing the audio first would leave them to
    // be freed after it.
    data_->freewaves(data_->waves);
    if (data_->initialised) releaseaudio();
}

void SoundPlayer::init() {
    if (data_->initialised) return;
    // When this throws, initialised stays false, so the destructor releases nothing and a later
    // init tries again.
    acquireaudio();
    data_->initialised = true;
}

bool SoundPlayer::initialised() const {
    return data_->initialised;
}

void SoundPlayer::loadfromfile(const std::string& path) {
    if (!data_->initialised) throw std::runtime_error(path + ": the sound output is not open");
    dxg::List list = dxg::List::load(path);
    std::vector<Wave> waves;
    try {
        for (const dxg::Item& d : list.items()) {
            if (d.kind != dxg::ItemKind::Wave) continue;
            SDL_RWops* rw =
                SDL_RWFromConstMem(d.payload.data(), static_cast<int>(d.payload.size()));
            Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!chunk)
                throw std::runtime_error(path + ", wave \"" + d.name +
                                         "\": cannot decode it: " + Mix_GetError());
            Mix_VolumeChunk(chunk, kEffectVolume);
            waves.push_back(Wave{d.name, chunk});
        }
    } catch (...) {
        // Frees only the new chunks decoded so far; the waves in data_ have not been touched yet.
        data_->freewaves(waves);
        throw;
    }
    data_->freewaves(data_->waves);
    data_->waves = std::move(waves);
}

int SoundPlayer::count() const {
    return static_cast<int>(data_->waves.size());
}

int SoundPlayer::find(std::string_view name) const {
    // When two waves share a name, the first in the list is the one found.
    for (size_t k = 0; k < data_->waves.size(); ++k)
        if (dxg::sameletters(data_->waves[k].name, name)) return static_cast<int>(k);
    return -1;
}

bool SoundPlayer::play(std::string_view name) {
    int k = find(name);
    if (k < 0 || !data_->initialised) return false;
    Wave& wave = data_->waves[static_cast<size_t>(k)];
    if (Mix_PlayChannel(-1, wave.chunk, 0) < 0) {
        const int channels = Mix_AllocateChannels(-1);
        if (channels >= kMaxChannels) return false; // every channel busy: this copy is dropped
        // Doubles the channels, capped at the limit: 8 become 16, while 48 would become 96 and are
        // held at 64. Channels already sounding are unaffected, and the second attempt finds a
        // free one among those added.
        Mix_AllocateChannels(channels * 2 > kMaxChannels ? kMaxChannels : channels * 2);
        if (Mix_PlayChannel(-1, wave.chunk, 0) < 0) return false;
    }
    ++wave.started;
    return true;
}

void SoundPlayer::stop(std::string_view name) {
    int k = find(name);
    if (k < 0 || !data_->initialised) return;
    Mix_Chunk* chunk = data_->waves[static_cast<size_t>(k)].chunk;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
}

int SoundPlayer::playing(std::string_view name) const {
    int k = find(name);
    if (k < 0 || !data_->initialised) return 0;
    Mix_Chunk* chunk = data_->waves[static_cast<size_t>(k)].chunk;
    int n = 0;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) ++n;
    return n;
}

int SoundPlayer::started(std::string_view name) const {
    int k = find(name);
    return k < 0 ? 0 : data_->waves[static_cast<size_t>(k)].started;
}
