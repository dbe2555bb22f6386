#include "media/SoundMixer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <mutex>
#include <vector>

#include "core/PlatformQueue.h"
#include "media/SdlAudioOutput.h"
#include "media/SoundChannel.h"
#include "player/Player.h"

namespace rt {

namespace {

struct MixerState {
    // Guards `channels` against the audio thread, which walks it in mix(). Only the main
    // thread changes the list, so the main thread reads it without the lock.
    std::mutex mutex;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    SdlAudioOutput sdl;
    bool sdlActive = false;
    bool updatePending = false;
    // A waiting update() from before a reset() finds the generation moved and does nothing.
    unsigned generation = 0;
};

// Never destroyed: channels are event dispatchers, and their destructors must not run after
// the dispatcher's own statics are gone at exit.
MixerState& state() {
    static auto* s = new MixerState;
    return *s;
}

double clockNowMs() {
    Player* player = Player::current();
    return player ? player->clock().nowMs() : 0.0;
}

std::vector<std::shared_ptr<SoundChannel>> takeChannels(const std::function<bool(const SoundChannel&)>& which) {
    auto& s = state();
    std::vector<std::shared_ptr<SoundChannel>> taken;
    std::lock_guard lock(s.mutex);
    auto keep = std::stable_partition(s.channels.begin(), s.channels.end(),
                                      [&](const auto& ch) { return !which(*ch); });
    std::move(keep, s.channels.end(), std::back_inserter(taken));
    s.channels.erase(keep, s.channels.end());
    return taken;
}

}  // namespace

void SoundMixer::useSilentOutput() {
    auto& s = state();
    if (!s.sdlActive) return;
    s.sdl.close();
    s.sdlActive = false;
    // Positions go on from the samples mixed so far, now counted on the clock.
    double now = clockNowMs();
    for (auto& ch : s.channels) ch->startedAtMs_ = now - ch->voice_.playedMs();
}

bool SoundMixer::useSdlOutput() {
    auto& s = state();
    if (s.sdlActive) return true;
    if (!s.sdl.open(&SoundMixer::mix)) return false;
    // The device is still paused: carry on from where the clock had the channels.
    for (auto& ch : s.channels) ch->voice_.setPlayedMs(elapsedMs(*ch));
    s.sdlActive = true;
    s.sdl.resume();
    return true;
}

bool SoundMixer::usingSdlOutput() { return state().sdlActive; }

double SoundMixer::elapsedMs(const SoundChannel& channel) {
    if (state().sdlActive) return channel.voice_.playedMs();
    return clockNowMs() - channel.startedAtMs_;
}

bool SoundMixer::finished(const SoundChannel& channel) {
    if (state().sdlActive) return channel.voice_.exhausted();
    return channel.voice_.finishedAfter(elapsedMs(channel));
}

std::shared_ptr<SoundChannel> SoundMixer::start(std::shared_ptr<const SoundAsset> asset, double startMs, int loops,
                                                const SoundTransform& transform) {
    if (playingCount() >= kMaxChannels) return nullptr;
    auto channel = std::make_shared<SoundChannel>(SoundChannel::Key{}, std::move(asset), startMs, loops, transform,
                                                  clockNowMs());
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.channels.push_back(channel);
    }
    schedule();
    return channel;
}

void SoundMixer::remove(const SoundChannel& channel) {
    // The channel may be destroyed with its last holder; that happens here, after the lock.
    auto removed = takeChannels([&](const SoundChannel& ch) { return &ch == &channel; });
}

void SoundMixer::schedule() {
    auto& s = state();
    if (s.updatePending || s.channels.empty()) return;
    s.updatePending = true;
    postPlatformEvent([generation = s.generation] {
        if (generation == state().generation) update();
    });
}

void SoundMixer::update() {
    auto& s = state();
    s.updatePending = false;
    auto done = takeChannels([](const SoundChannel& ch) { return finished(ch); });
    // A handler may stop a channel that finished in the same frame: it then hears nothing.
    for (auto& ch : done) ch->complete();
    schedule();
}

void SoundMixer::mix(float* out, std::size_t frames) {
    std::memset(out, 0, frames * 2 * sizeof(float));
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        for (auto& ch : s.channels) ch->voice_.mixInto(out, frames);
    }
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::size_t SoundMixer::playingCount() {
    const auto& channels = state().channels;
    return std::size_t(std::count_if(channels.begin(), channels.end(), [](const auto& ch) { return !finished(*ch); }));
}

void SoundMixer::stopAll() {
    auto snapshot = state().channels;
    for (auto& ch : snapshot) ch->stop();
}

void SoundMixer::reset() {
    auto& s = state();
    // Closing first: the audio thread must be out of mix() before the channels go.
    s.sdl.close();
    s.sdlActive = false;
    auto dropped = takeChannels([](const SoundChannel&) { return true; });
    for (auto& ch : dropped) ch->drop();
    s.updatePending = false;
    ++s.generation;
}

}  // namespace rt
