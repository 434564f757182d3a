// The shared audio output: opened once by whichever of sounds and music needs it first.
#include "game/platform/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>

namespace {
// Counts the acquireaudio calls not yet matched by releaseaudio: SDL audio and the mixer are set
// up on the step from 0 to 1 and taken down on the step back to 0.
int users = 0;
}

void acquireaudio() {
    if (users > 0) {
        ++users;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot start the audio system: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The reason is copied before the teardown calls can replace it. users is still 0, so a
        // later call tries again.
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the audio output: " + reason);
    }
    Mix_AllocateChannels(16);
    Mix_VolumeMusic(kMusicVolume);
    users = 1;
}

void releaseaudio() {
    if (users == 0) return;
    if (--users > 0) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool audioopen() {
    return users > 0;
}
