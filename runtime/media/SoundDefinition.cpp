/*
 * Converts the names and millisecond lengths of a sound definition into wave kinds, frequencies in
 * hertz and frame counts; a name that does not parse gives nullopt.
 */
#include "media/SoundDefinition.h"

#include <cmath>

namespace rt {

std::optional<SoundWave> soundWaveFromName(std::string_view name) {
    if (name == "sine") return SoundWave::Sine;
    if (name == "square") return SoundWave::Square;
    if (name == "triangle") return SoundWave::Triangle;
    if (name == "saw") return SoundWave::Saw;
    if (name == "noise") return SoundWave::Noise;
    return std::nullopt;
}

std::optional<double> noteFrequency(std::string_view name) {
    static constexpr int kSemitoneOf[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitoneOf[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = name[i] - '0';
    // "A4" gives 12 * 5 + 9 = 69, hence 440 Hz. "Cb4" has semitone -1 and gives 59, one below C4,
    // so flats and sharps cross the octave without a special case.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::size_t framesForMs(double ms) {
    return std::size_t(std::llround(ms * kSoundSampleRate / 1000.0));
}

std::size_t SoundDefinition::frameCount() const {
    std::size_t n = 0;
    // Each note is rounded by itself before adding, so the total can differ from rounding the
    // summed milliseconds.
    for (const auto& note : notes) n += framesForMs(note.lengthMs);
    return n;
}

}  // namespace rt
