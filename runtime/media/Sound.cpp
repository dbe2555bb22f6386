/*
 * Looks an asset up by name once and hands each play of it to the mixer.
 */
#include "media/Sound.h"

#include "media/SoundChannel.h"
#include "media/SoundLibrary.h"
#include "media/SoundMixer.h"

namespace rt {

Sound::Sound(const std::string& assetName) : asset_(SoundLibrary::instance().get(assetName)) {}

const std::string& Sound::assetName() const { return asset_->name(); }

double Sound::length() const { return asset_->lengthMs(); }

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops, const SoundTransform& transform) const {
    // A start exactly at the end still goes to the mixer.
    if (startMs > asset_->lengthMs()) return nullptr;
    return SoundMixer::start(asset_, startMs, loops, transform);
}

}  // namespace rt
