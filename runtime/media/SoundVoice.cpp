/*
 * Plays a mono buffer into a stereo mix, one or more times from a start offset. The constructor
 * fixes the frame counts; after that the only progress is played_, which mixInto advances and
 * setPlayedMs overwrites. finishedAfter and positionAfter take an elapsed time instead and do not
 * look at the counter.
 */
#include "media/SoundVoice.h"

#include <algorithm>
#include <cmath>

#include "media/SoundDefinition.h"

namespace rt {

namespace {
double framesToMs(std::uint64_t frames) { return double(frames) * 1000.0 / kSoundSampleRate; }
}  // namespace

SoundVoice::SoundVoice(std::shared_ptr<const std::vector<float>> samples, double startMs, int plays)
    : samples_(std::move(samples)), startMs_(std::max(startMs, 0.0)) {
    std::uint64_t size = samples_->size();
    // A start beyond the end is cut to the size, which leaves no frames to play and a voice that
    // is exhausted from the outset.
    startFrame_ = std::min<std::uint64_t>(framesForMs(startMs_), size);
    perPlayFrames_ = size - startFrame_;
    // 1000 samples started at frame 200 give 800 per play, so 3 plays make 2400 frames.
    totalFrames_ = perPlayFrames_ * std::uint64_t(std::max(plays, 1));
}

void SoundVoice::setGains(float left, float right) {
    left_.store(left);
    right_.store(right);
}

void SoundVoice::mixInto(float* out, std::size_t frames) {
    std::uint64_t played = played_.load();
    // Also keeps the modulo below from dividing by zero when a play has no frames.
    if (played >= totalFrames_) return;
    auto n = std::size_t(std::min<std::uint64_t>(frames, totalFrames_ - played));
    float left = left_.load(), right = right_.load();
    const float* data = samples_->data();
    // With 800 frames per play from frame 200, 1900 played is 300 into the third play, so sample
    // 500 comes next.
    std::uint64_t inPlay = played % perPlayFrames_;
    for (std::size_t i = 0; i < n; ++i) {
        float s = data[startFrame_ + inPlay];
        out[2 * i] += s * left;
        out[2 * i + 1] += s * right;
        if (++inPlay == perPlayFrames_) inPlay = 0;
    }
    played_.store(played + n);
}

double SoundVoice::playedMs() const { return framesToMs(played_.load()); }

void SoundVoice::setPlayedMs(double elapsedMs) {
    auto frames = std::uint64_t(std::llround(std::max(elapsedMs, 0.0) * kSoundSampleRate / 1000.0));
    // Capped at the total, so a time past the end leaves the voice exhausted.
    played_.store(std::min(frames, totalFrames_));
}

double SoundVoice::perPlayMs() const { return framesToMs(perPlayFrames_); }

bool SoundVoice::finishedAfter(double elapsedMs) const {
    return elapsedMs >= framesToMs(totalFrames_);
}

double SoundVoice::positionAfter(double elapsedMs) const {
    double lengthMs = framesToMs(samples_->size());
    // Without this, an elapsed time equal to the total would wrap round to the start position.
    if (finishedAfter(elapsedMs)) return lengthMs;
    return std::min(startMs_ + std::fmod(std::max(elapsedMs, 0.0), perPlayMs()), lengthMs);
}

}  // namespace rt
