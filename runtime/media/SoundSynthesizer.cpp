/*
 * Renders a sound definition into samples, frame by frame. render first takes a frequency for each
 * frame from pitchTrack, rescales these for a loop, then adds them up into a phase that waveAt
 * turns into a level and envelopeAt shapes. Phase is counted in cycles, so its whole part numbers
 * the cycle and its fraction is the place within it. The definition is held by reference and must
 * outlive the synthesiser.
 */
#include "media/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace rt {

namespace {

// One step of the SplitMix64 generator: it advances the caller's state and returns a scrambled
// copy, so equal seeds give equal sequences.
std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

SoundSynthesizer::SoundSynthesizer(const SoundDefinition& definition, std::uint64_t seed)
    : def_(definition), seed_(seed) {}

double SoundSynthesizer::vibratoRate(std::size_t frames) const {
    double rate = def_.vibrato.rateHz;
    if (!def_.loop || rate <= 0 || frames == 0) return rate;
    double seconds = double(frames) / kSoundSampleRate;
    // For a loop of 2 s, 3.3 Hz is 6.6 cycles, rounded to 7, which gives 3.5 Hz. At least one
    // cycle is kept, so a slow vibrato does not round away to nothing.
    return std::max(1.0, std::round(rate * seconds)) / seconds;
}

// Hz for every frame: the notes with their slides (exponential, as the ear hears pitch),
// times the vibrato, which runs on the sound's own time so it does not restart per note.
std::vector<double> SoundSynthesizer::pitchTrack() const {
    std::size_t frames = def_.frameCount();
    std::vector<double> hz;
    hz.reserve(frames);
    double rate = vibratoRate(frames);
    double depth = def_.vibrato.depthSemitones / 12.0;
    for (const auto& note : def_.notes) {
        std::size_t n = framesForMs(note.lengthMs);
        // A rest has hz 0, so it must not be divided by; a ratio of 1 leaves its frames at 0.
        double slideRatio = note.slideToHz > 0 && note.hz > 0 ? note.slideToHz / note.hz : 1.0;
        for (std::size_t j = 0; j < n; ++j) {
            // Sliding from 440 to 880 Hz has ratio 2, so halfway the pitch is 440 * 2^0.5, about
            // 622 Hz. j / n stays below 1, so the target itself falls just after the last frame.
            double f = note.hz * std::pow(slideRatio, double(j) / double(n));
            if (rate > 0 && depth > 0) {
                // The frames pushed so far are the time since the start of the sound, not of the
                // note.
                double t = double(hz.size()) / kSoundSampleRate;
                f *= std::pow(2.0, depth * std::sin(2 * std::numbers::pi * rate * t));
            }
            hz.push_back(f);
        }
    }
    return hz;
}

double SoundSynthesizer::envelopeAt(std::size_t frame, std::size_t noteFrames) const {
    const auto& env = def_.envelope;
    // The minimum of 64 frames also keeps an attack or release of 0 from causing a division by
    // zero.
    double attack = std::max(double(kEdgeFrames), env.attackMs * kSoundSampleRate / 1000.0);
    double decay = env.decayMs * kSoundSampleRate / 1000.0;
    double release = std::max(double(kEdgeFrames), env.releaseMs * kSoundSampleRate / 1000.0);
    double t = double(frame);
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0 - (1.0 - env.sustain) * (t - attack) / decay;
    else
        level = env.sustain;
    // The release lies inside the note and counts back from its end. It multiplies the level, so
    // it also works when it overlaps the attack: with a release of 200 frames, frame 900 of 1000
    // has 100 left and is halved.
    double left = double(noteFrames) - t;
    if (left < release) level *= left / release;
    return level;
}

std::vector<float> SoundSynthesizer::noiseTable(std::size_t size) const {
    std::vector<float> table(size);
    std::uint64_t state = seed_;
    // The top 53 bits, as many as a double holds exactly, give a fraction from 0 up to 1, which is
    // stretched to -1..1.
    for (auto& v : table) v = float(double(splitMix64(state) >> 11) / double(1ull << 53) * 2.0 - 1.0);
    return table;
}

// Every wave starts at 0 on the rising side (like the sine), except the square, which has
// no zero; noise is a random value per cycle, joined linearly so the pitch colours it.
double SoundSynthesizer::waveAt(double phase, const std::vector<float>& noise) const {
    double whole = std::floor(phase);
    double p = phase - whole;
    switch (def_.wave) {
        case SoundWave::Sine: return std::sin(2 * std::numbers::pi * p);
        case SoundWave::Square: return p < 0.5 ? 1.0 : -1.0;
        case SoundWave::Triangle: return p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4;
        case SoundWave::Saw: return p < 0.5 ? 2 * p : 2 * p - 2;
        case SoundWave::Noise: {
            // The cycle number picks the entry, and both indexes wrap, so the entry after the last
            // is the first.
            auto i = std::size_t(whole) % noise.size();
            double a = noise[i], b = noise[(i + 1) % noise.size()];
            return a + (b - a) * p;
        }
    }
    return 0;
}

std::vector<float> SoundSynthesizer::render() const {
    std::vector<double> hz = pitchTrack();
    // Each frame advances the phase by hz / sample rate, so this sum is the number of cycles in
    // the whole sound.
    double cycles = std::accumulate(hz.begin(), hz.end(), 0.0) / kSoundSampleRate;
    if (def_.loop && cycles > 0) {
        double whole = std::max(1.0, std::round(cycles));
        // A loop of 220.4 cycles is fitted to 220 by scaling each frame alike, which keeps slides
        // and vibrato in proportion.
        for (double& f : hz) f *= whole / cycles;
        cycles = whole;
    }
    // A loop's table holds exactly one value per cycle, so the seam lands back on entry 0.
    std::size_t tableSize = def_.loop ? std::size_t(std::llround(cycles)) : std::size_t(std::ceil(cycles)) + 2;
    // Only noise reads the table, so the other waves get an empty one.
    std::vector<float> noise =
        def_.wave == SoundWave::Noise ? noiseTable(std::max<std::size_t>(tableSize, 2)) : std::vector<float>{};

    std::vector<float> out(hz.size());
    double phase = 0;
    std::size_t t = 0;
    for (const auto& note : def_.notes) {
        std::size_t n = framesForMs(note.lengthMs);
        for (std::size_t j = 0; j < n; ++j, ++t) {
            // A rest is silenced here, and since its hz is 0 the phase stands still until the next
            // note.
            double amp = note.hz <= 0 ? 0.0 : heldLoop() ? 1.0 : envelopeAt(j, n);
            out[t] = float(def_.volume * amp * waveAt(phase, noise));
            // Advanced after the sample is written, so the sound starts at phase 0.
            phase += hz[t] / kSoundSampleRate;
        }
    }
    return out;
}

}  // namespace rt
