#pragma once
// A sound asset ready to play, made by its name in the sound table.
#include <memory>
#include <string>

#include "media/SoundTransform.h"

namespace rt {

class SoundAsset;
class SoundChannel;

class Sound {
public:
    // A SoundError naming the asset when the sound table has no such sound.
    explicit Sound(const std::string& assetName);

    const std::string& assetName() const;
    // The asset's length in milliseconds.
    double length() const;

    // Plays `loops` times in all (0 and 1 both play once), each play from startMs. No channel
    // when 32 are playing already, or when startMs lies beyond the end of the asset.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, const SoundTransform& transform = {}) const;

private:
    std::shared_ptr<const SoundAsset> asset_;
};

}  // namespace rt
