#pragma once
// The sound table, assets/sounds.json: every sound asset, each a short synthesised sound.
//
//   { "sounds": {
//       "demo_tap":  { "wave": "square", "pitch": "A5", "slide": "E6", "length": 90, "volume": 0.5,
//                      "envelope": { "attack": 1, "decay": 30, "sustain": 0.4, "release": 40 } },
//       "demo_loop": { "wave": "triangle", "pitch": 110, "length": 2000, "loop": true,
//                      "vibrato": { "rate": 3, "depth": 0.3 } },
//       "demo_tune": { "wave": "square", "notes": [
//                      { "note": "C5", "length": 150 }, { "rest": true, "length": 50 },
//                      { "freq": 659.25, "length": 300, "slide": "G5" } ] } } }
//
// Fields of a sound; times and lengths are in milliseconds:
//   wave      "sine" (the default), "square", "triangle", "saw" or "noise". Noise takes a new
//             random level once per cycle of its pitch, joined linearly: a higher pitch is a
//             brighter hiss.
//   pitch     Hz (a number, 1 to 22050) or a note name ("A4" is 440, "C#5", "Eb3"), with
//   length    the sound's length (at most 60000), and optionally
//   slide     the pitch reached at the end (the pitch moves exponentially, as the ear hears).
//   notes     instead of pitch, length and slide: a melody, a list of notes, each
//             { "note": name } or { "freq": Hz } or { "rest": true }, with "length" and an
//             optional "slide". The sound's length is the sum of its notes (at most 60000).
//   envelope  { "attack", "decay", "sustain" (a level 0..1), "release" }, each optional,
//             defaults 5, 0, 1, 30; it shapes every note. Edges shorter than about 1.5 ms are
//             lengthened to that, so no note clicks.
//   vibrato   { "rate" (Hz, up to 50), "depth" (semitones, up to 12) } over the whole sound.
//   volume    the peak level, 0..1, default 0.8.
//   loop      true for a sound meant to loop (background music, ambience); it is fitted to
//             loop seamlessly (see SoundSynthesizer.h). Default false.
// Unknown fields, values out of range, and two sounds with the same definition (they would not
// be told apart) are SoundErrors naming the file, the sound and the field.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/SoundAsset.h"

namespace rt {

class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SoundLibrary {
public:
    static SoundLibrary& instance();

    // Adds every sound of the file; nothing is added when any of them is wrong.
    void loadFile(const std::filesystem::path& file);
    // The same from text; `fileName` names it in errors.
    void loadText(const std::string& fileName, const std::string& jsonText);
    void clear();

    std::shared_ptr<const SoundAsset> find(const std::string& name) const;
    // A SoundError naming the asset when there is none.
    std::shared_ptr<const SoundAsset> get(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::shared_ptr<const SoundAsset>> assets_;
    // Each definition as written (its keys sorted) -> the sound it defines, to find two sounds
    // that are the same.
    std::map<std::string, std::string> written_;
};

}  // namespace rt
