#pragma once
// Renders a sound definition into mono float samples at kSoundSampleRate.
//
// The oscillator runs on one continuous phase across all notes, so a melody has no clicks
// between notes. A loop is fitted so its end meets its start: the pitch is scaled by less
// than half a cycle over the whole length so the phase ends on a whole cycle, the vibrato
// rate is rounded to whole cycles of the length, the noise table repeats once per loop,
// and a loop of a single pitch ignores the envelope (a held tone, no dip at the seam).
// A loop of several notes keeps its notes' envelopes, so its seam is an ordinary note change.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/SoundDefinition.h"

namespace rt {

class SoundSynthesizer {
public:
    // `seed` makes the noise of each asset its own and repeatable.
    SoundSynthesizer(const SoundDefinition& definition, std::uint64_t seed);

    std::vector<float> render() const;

    // The shortest fade in and out of any enveloped note; shorter edges would click.
    static constexpr std::size_t kEdgeFrames = 64;

private:
    std::vector<double> pitchTrack() const;
    double vibratoRate(std::size_t totalFrames) const;
    double envelopeAt(std::size_t frame, std::size_t noteFrames) const;
    std::vector<float> noiseTable(std::size_t size) const;
    double waveAt(double phase, const std::vector<float>& noise) const;
    bool heldLoop() const { return def_.loop && def_.notes.size() == 1; }

    const SoundDefinition& def_;
    std::uint64_t seed_;
};

}  // namespace rt
