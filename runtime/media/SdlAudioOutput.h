#pragma once
// An SDL audio device at the mixer's rate, stereo float, whose callback calls a mix function
// on SDL's audio thread.
#include <cstddef>
#include <cstdint>

namespace rt {

class SdlAudioOutput {
public:
    using MixFunction = void (*)(float* stereo, std::size_t frames);

    SdlAudioOutput() = default;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() { close(); }

    // Opens the default device, paused; on failure says why on stderr and returns false.
    bool open(MixFunction mix);
    // Starts the callbacks.
    void resume();
    // Waits for a running callback to end, then closes the device.
    void close();
    bool isOpen() const { return device_ != 0; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);

    MixFunction mix_ = nullptr;
    std::uint32_t device_ = 0;
};

}  // namespace rt
