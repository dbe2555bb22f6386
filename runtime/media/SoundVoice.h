#pragma once
// The sample-level playback of one channel: which sample comes next. Everything follows from
// the number of frames played, so the audio thread only moves one counter, and a position
// or an end can equally be worked out from elapsed clock time when nothing is mixed.
// The gains and the counter are atomics: the audio thread reads and moves them while the
// main thread reads positions and sets volumes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class SoundVoice {
public:
    // `plays` is the total number of plays (at least 1), each from startMs.
    SoundVoice(std::shared_ptr<const std::vector<float>> samples, double startMs, int plays);
    SoundVoice(const SoundVoice&) = delete;
    SoundVoice& operator=(const SoundVoice&) = delete;

    void setGains(float left, float right);
    // Adds the next `frames` frames into interleaved stereo `out` at the gains and moves on;
    // after the last play it adds nothing.
    void mixInto(float* out, std::size_t frames);

    bool exhausted() const { return played_.load() >= totalFrames_; }
    double playedMs() const;
    // Makes the voice continue as if `elapsedMs` had been mixed (a switch of output).
    void setPlayedMs(double elapsedMs);

    // The position within the current play, counted from the start of the asset; the end of
    // the asset once every play is over.
    double positionAfter(double elapsedMs) const;
    bool finishedAfter(double elapsedMs) const;

private:
    double perPlayMs() const;

    std::shared_ptr<const std::vector<float>> samples_;
    double startMs_;
    std::uint64_t startFrame_;
    std::uint64_t perPlayFrames_;
    std::uint64_t totalFrames_;
    std::atomic<std::uint64_t> played_{0};
    std::atomic<float> left_{1}, right_{1};
};

}  // namespace rt
