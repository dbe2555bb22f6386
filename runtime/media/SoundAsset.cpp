#include "media/SoundAsset.h"

#include "media/SoundSynthesizer.h"

namespace rt {

namespace {

// The asset's name seeds its noise, so two noise sounds never share a hiss and a run repeats.
std::uint64_t nameSeed(const std::string& name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

}  // namespace

SoundAsset::SoundAsset(std::string name, SoundDefinition definition)
    : name_(std::move(name)), definition_(std::move(definition)), frames_(definition_.frameCount()) {}

std::shared_ptr<const SoundAsset::Samples> SoundAsset::samples() const {
    std::call_once(synthesised_, [this] {
        samples_ = std::make_shared<const Samples>(SoundSynthesizer(definition_, nameSeed(name_)).render());
    });
    return samples_;
}

}  // namespace rt
