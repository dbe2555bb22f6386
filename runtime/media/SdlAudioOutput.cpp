/*
 * Opens SDL's default audio device and passes each buffer it asks for to one mix function. open
 * leaves the device paused, resume starts the callbacks, and close releases everything, after
 * which open may be called again.
 */
#include "media/SdlAudioOutput.h"

#include <SDL.h>

#include <cstdio>

#include "media/SoundDefinition.h"

namespace rt {

bool SdlAudioOutput::open(MixFunction mix) {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio output (%s); sound stays silent\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSoundSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        std::fprintf(stderr, "sound: the audio device did not open (%s); sound stays silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // This is early enough although the device already exists: it opens paused, so no callback
    // runs before resume.
    mix_ = mix;
    return true;
}

void SdlAudioOutput::resume() {
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::close() {
    if (!device_) return;
    // Closed first, so that no callback can still be running when mix_ becomes null.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    mix_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // A frame is two floats, 8 bytes, so 8192 bytes make 1024 frames.
    output->mix_(reinterpret_cast<float*>(stream), std::size_t(bytes) / (2 * sizeof(float)));
}

}  // namespace rt
