#pragma once
// The global mixer: up to 32 playing channels, and one of two outputs.
//
//  - Silent (the default; the runner and the tests): nothing is heard, and a channel's
//    position follows the player's clock (Player::current()->clock()), so on the virtual
//    clock it moves 1000/fps ms per tick and every run repeats.
//  - SDL (the desktop): an SDL audio device whose callback runs mix(); a channel's position
//    follows the samples actually mixed. When no device opens (no sound card, CI) the mixer
//    stays silent and says so on stderr.
//
// What a front end does: pick the output once at start-up (useSdlOutput() on the desktop),
// tick the Player, and call reset() before SDL_Quit. Nothing else: while anything plays the
// mixer keeps one call of update() waiting on the PlatformQueue, so finished channels get
// "soundComplete" in step 1 of the next tick, with the other platform events. Whoever clears
// the PlatformQueue (tests) drops that call, and must reset() the mixer as well.
#include <cstddef>
#include <memory>

#include "media/SoundTransform.h"

namespace rt {

class SoundAsset;
class SoundChannel;

class SoundMixer {
public:
    static constexpr std::size_t kMaxChannels = 32;

    static void useSilentOutput();
    // False, and still silent, when no audio device could be opened.
    static bool useSdlOutput();
    static bool usingSdlOutput();

    // Sends "soundComplete" to every channel whose last play is over, on the main thread.
    // The mixer schedules it itself (above); a front end need not call it, and a call of its
    // own between frames does no harm.
    static void update();

    // Adds every playing channel's next `frames` frames into interleaved stereo `out`
    // (zeroed first), clipped to full scale: the routine of the SDL callback, and a way to
    // render the mix offline. On the silent output it renders the channels' samples without
    // moving their positions, which follow the clock.
    static void mix(float* out, std::size_t frames);

    // Channels whose last play is not yet over.
    static std::size_t playingCount();
    // Stops every channel, as stop() on each (no events).
    static void stopAll();
    // Drops every channel without trace lines or events, closes the audio device and goes
    // back to the silent output (tests, shutdown).
    static void reset();

private:
    friend class Sound;
    friend class SoundChannel;

    // A channel, or none beyond kMaxChannels.
    static std::shared_ptr<SoundChannel> start(std::shared_ptr<const SoundAsset> asset, double startMs, int loops,
                                               const SoundTransform& transform);
    static void remove(const SoundChannel& channel);
    // How long the channel has played, by the clock or by the samples mixed.
    static double elapsedMs(const SoundChannel& channel);
    static bool finished(const SoundChannel& channel);
    static void schedule();
};

}  // namespace rt
