// The music player on SDL2_mixer. The end of a song is noticed on the audio thread and posted as
// an event, so the shell's notification runs on the main loop.
#include "game/platform/music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <stdexcept>

#include "game/platform/audio_device.h"

namespace {
// Set while a play is running that should report its natural end; cleared before every stop so a
// halt does not look like an end.
std::atomic<bool> armed{false};
std::atomic<uint32_t> currentgeneration{0};

void musicfinished() {
    if (!armed.exchange(false)) return;
    SDL_Event e{};
    e.type = musicendedeventtype();
    e.user.code = static_cast<Sint32>(currentgeneration.load());
    SDL_PushEvent(&e);
}
} // namespace

uint32_t musicendedeventtype() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

struct MusicData {
    bool acquired = false;
    Mix_Music* music = nullptr;
    int32_t plays = 0;
};

MusicPlayer::MusicPlayer() : data_(std::make_unique<MusicData>()) {}

MusicPlayer::~MusicPlayer() {
    close();
    if (data_->acquired) releaseaudio();
}

void MusicPlayer::open(const std::string& path) {
    close();
    if (!data_->acquired) {
        try {
            acquireaudio();
        } catch (const std::exception& e) {
            throw std::runtime_error(path + ": " + e.what());
        }
        data_->acquired = true;
        Mix_HookMusicFinished(musicfinished);
    }
    data_->music = Mix_LoadMUS(path.c_str());
    if (!data_->music)
        throw std::runtime_error(path + ": cannot open the music file: " + Mix_GetError());
}

void MusicPlayer::play() {
    if (!data_->music) throw std::runtime_error("no music file is open");
    armed = false;
    currentgeneration.fetch_add(1);
    if (Mix_PlayMusic(data_->music, 0) != 0)
        throw std::runtime_error(std::string("cannot play: ") + Mix_GetError());
    armed = true;
    ++data_->plays;
}

void MusicPlayer::stop() {
    armed = false;
    if (data_->acquired) Mix_HaltMusic();
}

void MusicPlayer::close() {
    armed = false;
    // A song that is sounding fades out instead of being cut; the caller waits for it, as the
    // song must be silent before it is freed or replaced.
    if (data_->acquired && data_->music && Mix_PlayingMusic() &&
        Mix_FadeOutMusic(kFadeOutMs) != 0) {
        const Uint64 end = SDL_GetTicks64() + kFadeOutMs + 50;
        while (Mix_PlayingMusic() && SDL_GetTicks64() < end)
            SDL_Delay(5);
    }
    stop();
    if (data_->music) {
        Mix_FreeMusic(data_->music);
        data_->music = nullptr;
    }
}

bool MusicPlayer::isopen() const {
    return data_->music != nullptr;
}
bool MusicPlayer::playing() const {
    return data_->music && Mix_PlayingMusic();
}
int32_t MusicPlayer::plays() const {
    return data_->plays;
}
uint32_t MusicPlayer::generation() const {
    return currentgeneration.load();
}

bool MusicPlayer::completed(uint32_t generation) const {
    return data_->music && generation == currentgeneration.load();
}
