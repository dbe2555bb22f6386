/*
 * Turns JSON text into checked sound definitions and keeps the finished assets by name. Text goes
 * from loadFile through loadText to definitionOf, which passes each part of a sound to a helper of
 * its own. A Where travels along and grows its field path, so a helper can throw a SoundError that
 * says exactly which value is wrong. Loading fills copies of the two maps and puts them in place
 * at the end, so a failed load leaves the library as it was.
 */
#include "media/SoundLibrary.h"

#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>

#include "core/Json.h"

namespace rt {

namespace {

// Caps each single length and envelope time as well as the sum of a melody.
constexpr double kMaxLengthMs = 60000;
// Half the sample rate, 22050 Hz: samples at that rate cannot represent a higher frequency.
constexpr double kMaxHz = kSoundSampleRate / 2.0;

// Where a value is, for the error message.
struct Where {
    // Both strings are only referred to, so a Where must not outlive them; in loadText they last
    // through the whole check of a sound.
    const std::string& file;
    const std::string& sound;
    std::string field;

    // Steps into a sub-field: from "notes", in("0") gives "notes.0", and in("slide") on that gives
    // "notes.0.slide".
    Where in(const std::string& sub) const { return {file, sound, field.empty() ? sub : field + "." + sub}; }
    [[noreturn]] void fail(const std::string& what) const {
        std::string at = field.empty() ? "" : " field '" + field + "':";
        throw SoundError(file + ": sound '" + sound + "':" + at + " " + what);
    }
};

// Runs first in each reader of an object, so the key lookups that follow can rely on having one.
void allowOnly(const Where& w, const Json& obj, std::initializer_list<const char*> keys) {
    if (!obj.is_object()) w.fail("must be an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) w.in(it.key()).fail("unknown field");
    }
}

double numberIn(const Where& w, const Json& v, double lo, double hi) {
    if (!v.is_number()) w.fail("must be a number");
    double d = v.get<double>();
    // Written as a negated "inside the range" so that a NaN, which fails both comparisons, is
    // refused too.
    if (!(d >= lo && d <= hi)) {
        std::ostringstream range;
        range << "must be from " << lo << " to " << hi;
        w.fail(range.str());
    }
    return d;
}

// Only a missing key gets the fallback; a key that is present with null goes to numberIn and fails
// as no number.
double optionalNumber(const Where& w, const Json& obj, const char* key, double lo, double hi, double fallback) {
    return obj.contains(key) ? numberIn(w.in(key), obj[key], lo, hi) : fallback;
}

double pitchOf(const Where& w, const Json& v) {
    if (v.is_string()) {
        auto hz = noteFrequency(v.get<std::string>());
        if (!hz) w.fail("'" + v.get<std::string>() + "' is no note name (like A4, C#5, Eb3)");
        return *hz;
    }
    // The lower bound of 1 keeps out 0, which a SoundNote uses to mean a rest.
    return numberIn(w, v, 1, kMaxHz);
}

SoundEnvelope envelopeOf(const Where& w, const Json& j) {
    allowOnly(w, j, {"attack", "decay", "sustain", "release"});
    SoundEnvelope e;
    // The fallbacks are the struct's own initial values, so the defaults are written down in
    // SoundEnvelope alone.
    e.attackMs = optionalNumber(w, j, "attack", 0, kMaxLengthMs, e.attackMs);
    e.decayMs = optionalNumber(w, j, "decay", 0, kMaxLengthMs, e.decayMs);
    e.sustain = optionalNumber(w, j, "sustain", 0, 1, e.sustain);
    e.releaseMs = optionalNumber(w, j, "release", 0, kMaxLengthMs, e.releaseMs);
    return e;
}

SoundVibrato vibratoOf(const Where& w, const Json& j) {
    allowOnly(w, j, {"rate", "depth"});
    if (!j.contains("rate") || !j.contains("depth")) w.fail("needs rate and depth");
    return {numberIn(w.in("rate"), j["rate"], 0, 50), numberIn(w.in("depth"), j["depth"], 0, 12)};
}

SoundNote noteOf(const Where& w, const Json& j) {
    allowOnly(w, j, {"note", "freq", "rest", "length", "slide"});
    // Counts keys, not values: "rest": false still counts as a rest here and is refused further
    // down.
    int kinds = int(j.contains("note")) + int(j.contains("freq")) + int(j.contains("rest"));
    if (kinds != 1) w.fail("needs exactly one of note, freq or rest");
    if (!j.contains("length")) w.fail("needs a length");
    SoundNote n;
    n.lengthMs = numberIn(w.in("length"), j["length"], 1, kMaxLengthMs);
    if (j.contains("rest")) {
        if (j["rest"] != true) w.in("rest").fail("must be true");
        if (j.contains("slide")) w.in("slide").fail("a rest has no pitch to slide");
        // A rest leaves with hz still 0, which is what marks it as one.
        return n;
    }
    // pitchOf takes numbers as well as names, so without this check "note": 440 would pass as Hz.
    if (j.contains("note") && !j["note"].is_string()) w.in("note").fail("must be a note name; use freq for Hz");
    n.hz = j.contains("note") ? pitchOf(w.in("note"), j["note"]) : pitchOf(w.in("freq"), j["freq"]);
    if (j.contains("slide")) n.slideToHz = pitchOf(w.in("slide"), j["slide"]);
    return n;
}

std::vector<SoundNote> notesOf(const Where& w, const Json& j) {
    if (!j.is_array() || j.empty()) w.fail("must be a list of notes");
    std::vector<SoundNote> notes;
    double total = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        notes.push_back(noteOf(w.in(std::to_string(i)), j[i]));
        total += notes.back().lengthMs;
    }
    // Each note was only checked on its own: two notes of 40000 ms both pass, but their sum of
    // 80000 ms is refused here.
    if (total > kMaxLengthMs) w.fail("the notes last longer than 60000 ms");
    bool sounding = false;
    for (const auto& n : notes) sounding = sounding || n.hz > 0;
    if (!sounding) w.fail("a melody of rests only is silent");
    return notes;
}

// Reads the keys of the sound object itself, so its error paths are plain "pitch" or "length". The
// caller has already seen that "pitch" is there.
SoundNote singlePitchOf(const Where& w, const Json& j) {
    if (j.contains("notes")) w.fail("has both pitch and notes");
    if (!j.contains("length")) w.fail("a pitch needs a length");
    SoundNote n;
    n.hz = pitchOf(w.in("pitch"), j["pitch"]);
    n.lengthMs = numberIn(w.in("length"), j["length"], 1, kMaxLengthMs);
    if (j.contains("slide")) n.slideToHz = pitchOf(w.in("slide"), j["slide"]);
    return n;
}

SoundDefinition definitionOf(const Where& w, const Json& j) {
    allowOnly(w, j, {"wave", "pitch", "length", "slide", "notes", "envelope", "vibrato", "volume", "loop"});
    SoundDefinition d;
    if (j.contains("wave")) {
        const Json& wave = j["wave"];
        // A value that is no string becomes nullopt, so a wrong type and an unknown name end in
        // the same message.
        auto kind = wave.is_string() ? soundWaveFromName(wave.get<std::string>()) : std::nullopt;
        if (!kind) w.in("wave").fail("must be sine, square, triangle, saw or noise");
        d.wave = *kind;
    }
    // A sound with both pitch and notes comes this way and is refused inside singlePitchOf.
    if (j.contains("pitch")) {
        d.notes.push_back(singlePitchOf(w, j));
    } else if (j.contains("notes")) {
        if (j.contains("length") || j.contains("slide"))
            w.fail("a melody takes length and slide per note, not for the whole sound");
        d.notes = notesOf(w.in("notes"), j["notes"]);
    } else {
        w.fail("needs a pitch or notes");
    }
    if (j.contains("envelope")) d.envelope = envelopeOf(w.in("envelope"), j["envelope"]);
    if (j.contains("vibrato")) d.vibrato = vibratoOf(w.in("vibrato"), j["vibrato"]);
    d.volume = optionalNumber(w, j, "volume", 0, 1, d.volume);
    // The range check lets 0 through, so silence is refused separately.
    if (d.volume <= 0) w.in("volume").fail("a sound of volume 0 is not heard");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) w.in("loop").fail("must be true or false");
        d.loop = j["loop"].get<bool>();
    }
    return d;
}

}  // namespace

SoundLibrary& SoundLibrary::instance() {
    // Built on the first call; the language makes that initialisation happen once even when
    // threads race for it.
    static SoundLibrary library;
    return library;
}

void SoundLibrary::loadFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SoundError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    // Errors in the content name the file without its directories, while the error above gives the
    // whole path.
    loadText(file.filename().string(), text.str());
}

void SoundLibrary::loadText(const std::string& fileName, const std::string& jsonText) {
    // The false turns off the parser's exceptions: bad text yields a discarded value, which
    // becomes a SoundError below.
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) throw SoundError(fileName + ": is no JSON");
    if (!root.is_object() || !root.contains("sounds") || !root["sounds"].is_object())
        throw SoundError(fileName + ": needs an object \"sounds\" of sound definitions");
    // The copies start with what earlier loads added, so both duplicate checks below also reach
    // across files. The assets themselves are shared, not copied.
    auto assets = assets_;
    auto written = written_;
    for (auto it = root["sounds"].begin(); it != root["sounds"].end(); ++it) {
        const std::string& name = it.key();
        Where where{fileName, name, ""};
        if (assets.count(name)) where.fail("is defined twice");
        SoundDefinition def = definitionOf(where, it.value());
        // Key order does not make two sounds different: the form compared is that of a copy
        // whose objects keep their keys sorted.
        std::string form = nlohmann::json(it.value()).dump();
        // Compares what was written, not what it means: pitch 440 and pitch "A4" count as
        // different, and so does spelling out a default value.
        if (auto same = written.find(form); same != written.end())
            where.fail("is the same sound as '" + same->second + "'");
        assets[name] = std::make_shared<const SoundAsset>(name, std::move(def));
        // Recorded only after the sound has passed its checks, so later sounds in the same load
        // are compared with it.
        written.emplace(std::move(form), name);
    }
    // Every check that can fail is behind us, so the two maps change together and stay in step.
    assets_ = std::move(assets);
    written_ = std::move(written);
}

void SoundLibrary::clear() {
    // Drops only the library's own references; an asset that someone still holds through a
    // shared_ptr lives on.
    assets_.clear();
    written_.clear();
}

std::shared_ptr<const SoundAsset> SoundLibrary::find(const std::string& name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second;
}

// For callers that need the sound to exist: where find gives null, this throws.
std::shared_ptr<const SoundAsset> SoundLibrary::get(const std::string& name) const {
    auto asset = find(name);
    if (!asset) throw SoundError("no sound asset '" + name + "' in the sound table");
    return asset;
}

std::vector<std::string> SoundLibrary::names() const {
    std::vector<std::string> out;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, asset] : assets_) out.push_back(name);
    return out;
}

}  // namespace rt
