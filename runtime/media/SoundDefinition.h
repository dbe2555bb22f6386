#pragma once
// A synthesised sound as the sound table describes it (the file form is in SoundLibrary.h).
// A sound of one pitch is held as a melody of one note, so the synthesiser has one path.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr int kSoundSampleRate = 44100;

enum class SoundWave { Sine, Square, Triangle, Saw, Noise };

struct SoundEnvelope {
    double attackMs = 5;
    double decayMs = 0;
    double sustain = 1;  // the level held after the decay, 0..1
    double releaseMs = 30;
};

struct SoundVibrato {
    double rateHz = 0;
    double depthSemitones = 0;
};

struct SoundNote {
    double hz = 0;         // 0 is a rest
    double slideToHz = 0;  // 0: no slide; else the pitch reached at the note's end
    double lengthMs = 0;
};

struct SoundDefinition {
    SoundWave wave = SoundWave::Sine;
    std::vector<SoundNote> notes;
    SoundEnvelope envelope;
    SoundVibrato vibrato;
    double volume = 0.8;  // peak level of the asset before any channel gain
    bool loop = false;

    std::size_t frameCount() const;
};

std::optional<SoundWave> soundWaveFromName(std::string_view name);
// Scientific pitch names: "A4" is 440 Hz, "C#5" / "Db5" with a sharp or a flat, octaves 0-9.
std::optional<double> noteFrequency(std::string_view name);
// The number of frames a length takes at the sample rate (each note is rounded on its own).
std::size_t framesForMs(double ms);

}  // namespace rt
