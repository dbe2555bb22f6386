#pragma once
// One sound of the sound table. Its samples are synthesised the first time they are asked
// for and kept; channels share them, so an asset dropped from the table stays audible on
// the channels still playing it.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "media/SoundDefinition.h"

namespace rt {

class SoundAsset {
public:
    using Samples = std::vector<float>;

    SoundAsset(std::string name, SoundDefinition definition);

    const std::string& name() const { return name_; }
    const SoundDefinition& definition() const { return definition_; }
    bool loops() const { return definition_.loop; }

    // Known without synthesising.
    std::size_t frameCount() const { return frames_; }
    double lengthMs() const { return double(frames_) * 1000.0 / kSoundSampleRate; }

    // Mono, at kSoundSampleRate.
    std::shared_ptr<const Samples> samples() const;

private:
    std::string name_;
    SoundDefinition definition_;
    std::size_t frames_;
    mutable std::once_flag synthesised_;
    mutable std::shared_ptr<const Samples> samples_;
};

}  // namespace rt
