/*
 * Runs one play of a sound from Playing to Stopped or Completed, where it stays. While it plays,
 * the position comes from the voice and the mixer's elapsed time; leaving Playing freezes it in
 * finalPosition_. stop, complete and drop change only a playing channel, though stop writes its
 * trace line either way.
 */
#include "media/SoundChannel.h"

#include <cmath>

#include "media/SoundAsset.h"
#include "media/SoundMixer.h"
#include "trace/Trace.h"

namespace rt {

namespace {

// Whole milliseconds are written as integers so trace matches read "start=500", not "500.0".
Json traceNumber(double v) {
    // Below 9.0e15 a whole double is exact and fits std::int64_t, so the cast loses nothing; 0.5
    // stays a double.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) return Json(std::int64_t(v));
    return Json(v);
}

}  // namespace

// asset_ is declared before voice_ and so initialised first, which lets voice_ take its samples
// from the member after the parameter was moved from.
SoundChannel::SoundChannel(Key, std::shared_ptr<const SoundAsset> asset, double startMs, int loops,
                           const SoundTransform& transform, double startedAtMs)
    : asset_(std::move(asset)),
      transform_(transform),
      voice_(asset_->samples(), startMs, loops),
      startedAtMs_(startedAtMs) {
    voice_.setGains(transform.leftGain(), transform.rightGain());
    trace("sound", {{"op", "play"},
                    {"asset", asset_->name()},
                    {"start", traceNumber(startMs)},
                    {"loops", loops},
                    {"volume", traceNumber(transform.volume)}});
}

const std::string& SoundChannel::assetName() const { return asset_->name(); }

double SoundChannel::position() const {
    if (state_ != State::Playing) return finalPosition_;
    return voice_.positionAfter(SoundMixer::elapsedMs(*this));
}

void SoundChannel::stop() {
    trace("sound", {{"op", "stop"}, {"asset", assetName()}});
    if (state_ != State::Playing) return;
    // Read before the state changes, since position() returns finalPosition_ once the channel is
    // not playing.
    finalPosition_ = position();
    state_ = State::Stopped;
    SoundMixer::remove(*this);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    transform_ = transform;
    voice_.setGains(transform.leftGain(), transform.rightGain());
    trace("sound", {{"op", "volume"}, {"asset", assetName()}, {"volume", traceNumber(transform.volume)}});
}

void SoundChannel::complete() {
    if (state_ != State::Playing) return;
    finalPosition_ = asset_->lengthMs();
    // Set before the event goes out, so a handler already sees playing() as false.
    state_ = State::Completed;
    trace("sound", {{"op", "complete"}, {"asset", assetName()}});
    Event done(Event::SOUND_COMPLETE);
    dispatchEvent(done);
}

void SoundChannel::drop() {
    if (state_ != State::Playing) return;
    finalPosition_ = position();
    state_ = State::Stopped;
}

}  // namespace rt
