#pragma once
// One play of a sound, from Sound::play. Single use: once stopped or complete it stays so,
// and a new play makes a new channel. The mixer keeps a playing channel alive, so a sound
// plays on whether or not anyone holds its channel.
//
// "soundComplete" comes once, after the last play, between frames (SoundMixer::update);
// never after stop(), which sends nothing.
#include <memory>
#include <string>

#include "events/EventDispatcher.h"
#include "media/SoundTransform.h"
#include "media/SoundVoice.h"

namespace rt {

class SoundAsset;

class SoundChannel : public EventDispatcher {
public:
    // Only the mixer makes channels.
    class Key {
        friend class SoundMixer;
        Key() = default;
    };
    SoundChannel(Key, std::shared_ptr<const SoundAsset> asset, double startMs, int loops,
                 const SoundTransform& transform, double startedAtMs);

    // Milliseconds into the asset of the current play (it restarts from the start offset at
    // each loop); after a stop, the point reached; after the end, the asset's length.
    double position() const;
    void stop();
    bool playing() const { return state_ == State::Playing; }

    SoundTransform soundTransform() const { return transform_; }
    void setSoundTransform(const SoundTransform& transform);

    const std::string& assetName() const;
    std::string traceClassName() const override { return "SoundChannel"; }

private:
    friend class SoundMixer;
    enum class State { Playing, Stopped, Completed };

    // From the mixer, between frames, when the last play is over.
    void complete();
    // Stops without a trace line or event (the mixer's reset).
    void drop();

    std::shared_ptr<const SoundAsset> asset_;
    SoundTransform transform_;
    SoundVoice voice_;
    double startedAtMs_;  // on the clock; the silent output's positions count from here
    State state_ = State::Playing;
    double finalPosition_ = 0;
};

}  // namespace rt
