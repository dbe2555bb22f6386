/*
 * Turns the JSON text of one library symbol into a Symbol, and throws a LibraryError that names
 * the file, symbol and field at the first thing it cannot accept. parseSymbolText makes a JSON
 * document from a slice of a file, and readSymbol builds the Symbol from that document through the
 * art, placement and script parsers. checkSymbolScripts comes last, once placements point at their
 * symbols, and follows the paths that the script ops name. A Where is handed down through the
 * parsers and grows by one step at each level, so a message can give the full path of a field. No
 * state is kept between calls.
 */
#include "display/SymbolReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <sstream>

#include "display/Library.h"

namespace rt {

namespace {

using J = nlohmann::json;


// The place in the library being read. Parsers take it by const reference and derive longer ones
// with at(), so a nested parser cannot disturb the path its caller goes on using.
struct Where {
    std::string file, symbol, field;
    // Leaves out the parts that are empty, as in "a.json: symbol Door: field art[0].w: must be a
    // number". It never returns, so the code after a failed check can rely on the check having
    // held.
    [[noreturn]] void fail(const std::string& what) const {
        std::string msg = file;
        if (!symbol.empty()) msg += ": symbol " + symbol;
        if (!field.empty()) msg += ": field " + field;
        throw LibraryError(msg + ": " + what);
    }
    // Adds a step to the field path with a dot: at("children.arm").at("x") gives "children.arm.x".
    // An index such as "[2]" takes no dot, so callers that add one to an existing path build the
    // Where by hand.
    Where at(const std::string& f) const { return {file, symbol, field.empty() ? f : field + "." + f}; }
};

// What a number of the library may be: room enough for any scene of a 640 x 1120 stage, and
// nothing that makes Cairo hang or the art cache ask for gigabytes (a size of 1e300, a scale
// of -1e6). Infinities and overflowed literals are refused with the rest.
struct Bounds {
    // Both ends are allowed values.
    double lo, hi;
};
constexpr Bounds COORDINATE{-20000, 20000};
constexpr Bounds LENGTH{0, 20000};
constexpr Bounds SCALE{-100, 100};
constexpr Bounds ROTATION{-3600, 3600};
constexpr Bounds ALPHA{0, 1};
constexpr Bounds FONT_SIZE{1, 1000};
constexpr Bounds STROKE{0, 1000};
// Serves for the number of frames and also for single frame numbers, which start at 1. That leaves
// 0 free to mean "not given" in the fields that hold a frame.
constexpr Bounds FRAME_COUNT{1, 100000};
constexpr Bounds BITMAP_SIDE{1, 4096};

// The fields each kind of object may have: any other key is a misspelling that would be
// ignored silently (a "script" that never runs, a "tweens" that never moves).
const std::initializer_list<const char*> SYMBOL_FIELDS = {"class", "frames", "labels", "art", "children", "scripts",
                                                          "bitmap", "w", "h", "transparent"};
// These are in SYMBOL_FIELDS too, so onlyFields lets them through on any symbol; readSymbol then
// refuses them unless "bitmap" is true.
const std::initializer_list<const char*> PICTURE_ONLY_FIELDS = {"w", "h", "transparent"};
const std::initializer_list<const char*> ART_FIELDS = {"shape", "x", "y", "w", "h", "radius", "points", "fill", "stroke",
                                                       "color", "strokeWidth", "text", "size", "align", "bold", "alpha",
                                                       "frames"};
const std::initializer_list<const char*> PLACEMENT_FIELDS = {"name", "symbol", "text", "x", "y", "scaleX", "scaleY",
                                                             "rotation", "alpha", "visible", "frames", "tween"};
const std::initializer_list<const char*> TEXT_FIELD_FIELDS = {"text", "width", "height", "size", "color", "align",
                                                              "bold", "multiline", "wordWrap"};
const std::initializer_list<const char*> TWEEN_KEY_FIELDS = {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha"};

bool isOneOf(const std::string& key, std::initializer_list<const char*> fields) {
    return std::any_of(fields.begin(), fields.end(), [&](const char* f) { return key == f; });
}

// The value must already be known to be an object, because asking an iterator for its key throws
// on anything else. Callers therefore test is_object() first.
void onlyFields(const J& obj, std::initializer_list<const char*> fields, const Where& w, const char* kind) {
    for (auto it = obj.begin(); it != obj.end(); ++it)
        if (!isOneOf(it.key(), fields)) w.at(it.key()).fail(std::string("is no field of ") + kind);
}

// A stream prints 20000 as "20000" and 1e300 as "1e+300", where std::to_string would add six
// decimals or write out hundreds of digits.
std::string shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

double bounded(const J& v, Bounds b, const Where& w) {
    if (!v.is_number()) w.fail("must be a number");
    double d = v.get<double>();
    // The test for finite values is needed for NaN, which compares false with both ends and would
    // otherwise pass.
    if (!std::isfinite(d) || d < b.lo || d > b.hi)
        w.fail(shown(d) + " is outside " + shown(b.lo) + ".." + shown(b.hi));
    return d;
}

int boundedWhole(const J& v, Bounds b, const Where& w) {
    // Goes by how the number is written: 3 is accepted, 3.0 is not. The range is checked before
    // the conversion to int, which is sound because every range used here fits an int.
    if (!v.is_number_integer()) w.fail("must be a whole number");
    return int(bounded(v, b, w));
}

// The default is returned without a range check, so a caller may choose one outside the bounds to
// notice a missing key. The contains() test must come first, since operator[] on a const object
// requires the key to exist.
double number(const J& obj, const char* key, double def, Bounds b, const Where& w) {
    if (!obj.contains(key)) return def;
    return bounded(obj[key], b, w.at(key));
}

// As with number(), the default may lie outside the bounds; several callers pass 0 for this and
// test the result afterwards.
int integer(const J& obj, const char* key, int def, Bounds b, const Where& w) {
    if (!obj.contains(key)) return def;
    return boundedWhole(obj[key], b, w.at(key));
}

bool boolean(const J& obj, const char* key, bool def, const Where& w) {
    if (!obj.contains(key)) return def;
    if (!obj[key].is_boolean()) w.at(key).fail("must be true or false");
    return obj[key].get<bool>();
}

// A missing key and an empty text look the same to a caller whose default is "". Where that
// matters, requiredText or a contains() test is used.
std::string text(const J& obj, const char* key, const std::string& def, const Where& w) {
    if (!obj.contains(key)) return def;
    if (!obj[key].is_string()) w.at(key).fail("must be a text");
    return obj[key].get<std::string>();
}

// "#rgb", "#rrggbb" or "#rrggbbaa".
Rgba colour(const std::string& s, const Where& w) {
    // "none" is no colour here and would fail, so parseArt tests for it before calling. The Where
    // must already name the field, since nothing is added to it.
    auto hex = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        w.fail("\"" + s + "\" is not a colour");
    };
    // One digit stands for a whole byte by being doubled: d * 17 is d * 16 + d. So "#f80" gives
    // 255, 136, 0, the same as "#ff8800".
    if (s.size() == 4 && s[0] == '#')
        return {std::uint8_t(hex(s[1]) * 17), std::uint8_t(hex(s[2]) * 17), std::uint8_t(hex(s[3]) * 17), 255};
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
        // Takes the position of the first digit of a pair: in "#80ff00", byte(1) reads '8' and '0'
        // and gives 8 * 16 + 0 = 128. Without a fourth pair the colour is opaque.
        auto byte = [&](int i) { return std::uint8_t(hex(s[i]) * 16 + hex(s[i + 1])); };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : std::uint8_t(255)};
    }
    w.fail("\"" + s + "\" is not a colour");
}

void frameRange(const J& obj, int frames, int& first, int& last, const Where& w) {
    // 0, 0 stays when there is no "frames" key and means no limit: readSymbol treats such a child
    // as present on all frames of the symbol.
    first = last = 0;
    if (!obj.contains("frames")) return;
    const J& f = obj["frames"];
    if (f.is_number_integer()) {
        // A single number is a range of one frame: 3 becomes first = last = 3.
        first = last = boundedWhole(f, FRAME_COUNT, w.at("frames"));
    } else if (f.is_array() && f.size() == 2 && f[0].is_number_integer() && f[1].is_number_integer()) {
        first = boundedWhole(f[0], FRAME_COUNT, w.at("frames"));
        last = boundedWhole(f[1], FRAME_COUNT, w.at("frames"));
    } else {
        w.at("frames").fail("must be a frame or [first, last]");
    }
    // Both ends are included, so [2, 2] is allowed and [3, 2] is not. The upper limit is the frame
    // count of the symbol that owns the item.
    if (first < 1 || last < first || last > frames)
        w.at("frames").fail("range [" + std::to_string(first) + ", " + std::to_string(last) +
                            "] is not within the symbol's frames 1.." + std::to_string(frames));
}

TextAlign alignment(const std::string& s, const Where& w) {
    if (s == "left") return TextAlign::Left;
    if (s == "center" || s == "centre") return TextAlign::Center;
    if (s == "right") return TextAlign::Right;
    // Adds "align" to the path itself, so callers pass the Where of the owner, unlike with
    // colour().
    w.at("align").fail("must be left, center or right");
}

ArtItem parseArt(const J& a, int frames, const Where& w) {
    if (!a.is_object()) w.fail("must be an object");
    onlyFields(a, ART_FIELDS, w, "an art item");
    ArtItem item;
    // A missing shape becomes "", which matches no row of the table and fails below with the list
    // of valid names.
    std::string shape = text(a, "shape", "", w);
    static const std::pair<const char*, ArtShape> shapes[] = {
        {"rect", ArtShape::Rect},       {"roundrect", ArtShape::RoundRect}, {"ellipse", ArtShape::Ellipse},
        {"polygon", ArtShape::Polygon}, {"line", ArtShape::Line},           {"text", ArtShape::Text}};
    bool known = false;
    for (auto& [n, s] : shapes)
        if (shape == n) { item.shape = s; known = true; }
    if (!known) w.at("shape").fail("\"" + shape + "\" is no shape (rect, roundrect, ellipse, polygon, line, text)");
    item.x = number(a, "x", 0, COORDINATE, w);
    item.y = number(a, "y", 0, COORDINATE, w);
    item.w = number(a, "w", 0, LENGTH, w);
    item.h = number(a, "h", 0, LENGTH, w);
    item.radius = number(a, "radius", 0, LENGTH, w);
    if (a.contains("points")) {
        const J& pts = a["points"];
        if (!pts.is_array()) w.at("points").fail("must be a list of [x, y]");
        for (auto& p : pts) {
            // The shape of each pair is checked before its numbers are read, so p[0] and p[1]
            // exist when bounded() is called.
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                w.at("points").fail("must be a list of [x, y]");
            item.points.push_back({bounded(p[0], COORDINATE, w.at("points")), bounded(p[1], COORDINATE, w.at("points"))});
        }
    }
    // A missing "points" leaves the list empty, so this also catches a polygon or line that has
    // none.
    if ((item.shape == ArtShape::Polygon && item.points.size() < 3) || (item.shape == ArtShape::Line && item.points.size() < 2))
        w.at("points").fail("too few points for a " + shape);
    // A line or a text is filled only on request; the other shapes are white unless told
    // otherwise.
    std::string fill = text(a, "fill", item.shape == ArtShape::Line || item.shape == ArtShape::Text ? "none" : "#ffffff", w);
    item.hasFill = fill != "none";
    if (item.hasFill) item.fill = colour(fill, w.at("fill"));
    if (a.contains("stroke")) {
        std::string stroke = text(a, "stroke", "none", w);
        item.hasStroke = stroke != "none";
        if (item.hasStroke) item.stroke = colour(stroke, w.at("stroke"));
    }
    // A line always ends up with a stroke: without one, or with "none", it takes "color", and
    // failing that opaque black. This has to come before the opacity step below so that the
    // borrowed colour is dimmed too.
    if (item.shape == ArtShape::Line && !item.hasStroke) {
        item.hasStroke = true;
        item.stroke = a.contains("color") ? colour(text(a, "color", "#000", w), w.at("color")) : Rgba{0, 0, 0, 255};
    }
    item.strokeWidth = number(a, "strokeWidth", item.shape == ArtShape::Line ? 2 : 1, STROKE, w);
    if (item.shape == ArtShape::Text) {
        item.text = text(a, "text", "", w);
        item.size = number(a, "size", 20, FONT_SIZE, w);
        item.color = colour(text(a, "color", "#000000", w), w.at("color"));
        item.align = alignment(text(a, "align", "left", w), w);
        item.bold = boolean(a, "bold", false, w);
        // A height of 0, given or left out, is worked out from the text: each newline adds a line,
        // and a line takes 1.45 times the font size. Two lines at size 20 give 2 * 20 * 1.45 = 58.
        if (item.h == 0) {
            int lines = 1 + int(std::count(item.text.begin(), item.text.end(), '\n'));
            item.h = lines * item.size * 1.45;
        }

    }
    // The item's opacity is multiplied into the alpha of each colour, so it combines with the
    // alpha of a "#rrggbbaa" value. The result is cut down to a whole number: 255 * 0.5 = 127.5
    // becomes 127.
    double opacity = number(a, "alpha", 1, ALPHA, w);
    item.fill.a = std::uint8_t(std::clamp(item.fill.a * opacity, 0.0, 255.0));
    item.stroke.a = std::uint8_t(std::clamp(item.stroke.a * opacity, 0.0, 255.0));
    item.color.a = std::uint8_t(std::clamp(item.color.a * opacity, 0.0, 255.0));
    frameRange(a, frames, item.firstFrame, item.lastFrame, w);
    return item;
}

// Reads one entry of "children". Only the name of the placed symbol is stored here; the symbol
// pointer that followPath reads has to be set before scripts are checked.
Placement parsePlacement(const J& c, int frames, const Where& parent, std::size_t index) {
    Where w = parent.at("children[" + std::to_string(index) + "]");
    if (!c.is_object()) w.fail("must be an object");
    Placement p;
    p.name = text(c, "name", "", w);
    // Until the name is known, messages give the index, as in "children[2]"; from here on they say
    // "children.arm". An unnamed child keeps its index.
    if (!p.name.empty()) w = parent.at("children." + p.name);
    onlyFields(c, PLACEMENT_FIELDS, w, "a placed child");
    p.symbolName = text(c, "symbol", "", w);
    if (c.contains("text")) {
        const J& t = c["text"];
        TextFieldDef def;
        // The short form sets the text alone and leaves the other members as TextFieldDef makes
        // them. The object form sets each member, from its key or from the default given here.
        if (t.is_string()) {
            def.text = t.get<std::string>();
        } else if (t.is_object()) {
            Where tw = w.at("text");
            onlyFields(t, TEXT_FIELD_FIELDS, tw, "a text field");
            def.text = text(t, "text", "", tw);
            def.width = number(t, "width", 100, LENGTH, tw);
            def.height = number(t, "height", 0, LENGTH, tw);
            def.size = number(t, "size", 20, FONT_SIZE, tw);
            def.color = colour(text(t, "color", "#000000", tw), tw.at("color"));
            def.align = alignment(text(t, "align", "left", tw), tw);
            def.bold = boolean(t, "bold", false, tw);
            def.multiline = boolean(t, "multiline", false, tw);
            def.wordWrap = boolean(t, "wordWrap", false, tw);
        } else {
            w.at("text").fail("must be a text or an object");
        }
        p.text = def;
    }
    // Both sides are true when neither key is given, and both are false when both are given;
    // equality is the error in either case. An empty "symbol" counts as not given.
    if (p.symbolName.empty() == !p.text) w.fail("needs exactly one of \"symbol\" and \"text\"");
    p.x = number(c, "x", 0, COORDINATE, w);
    p.y = number(c, "y", 0, COORDINATE, w);
    p.scaleX = number(c, "scaleX", 1, SCALE, w);
    p.scaleY = number(c, "scaleY", 1, SCALE, w);
    p.rotation = number(c, "rotation", 0, ROTATION, w);
    p.alpha = number(c, "alpha", 1, ALPHA, w);
    p.visible = boolean(c, "visible", true, w);
    frameRange(c, frames, p.firstFrame, p.lastFrame, w);
    if (c.contains("tween")) {
        const J& tw = c["tween"];
        if (!tw.is_array() || tw.empty()) w.at("tween").fail("must be a non-empty list of keyframes");
        // Frames start at 1, so 0 lets the first keyframe be on any frame. The later test with <=
        // then refuses a repeated frame as well as a falling one.
        int previous = 0;
        for (auto& k : tw) {
            Where kw = w.at("tween");
            if (!k.is_object()) kw.fail("a keyframe must be an object");
            onlyFields(k, TWEEN_KEY_FIELDS, kw, "a keyframe");
            TweenKey key;
            // A missing "frame" becomes 0 and is refused by the range test that follows.
            key.frame = integer(k, "frame", 0, FRAME_COUNT, kw);
            if (key.frame < 1 || key.frame > frames) kw.fail("keyframe " + std::to_string(key.frame) + " is outside frames 1.." + std::to_string(frames));
            if (key.frame <= previous) kw.fail("keyframes must be in rising frame order");
            previous = key.frame;
            // Keeps "not mentioned" apart from a real 0: a keyframe with only "x" leaves the other
            // properties empty. The default handed to number() is never used, since the key is
            // known to exist.
            auto opt = [&](const char* f, Bounds b) -> std::optional<double> {
                if (!k.contains(f)) return std::nullopt;
                return number(k, f, 0, b, kw);
            };
            key.x = opt("x", COORDINATE); key.y = opt("y", COORDINATE);
            key.scaleX = opt("scaleX", SCALE); key.scaleY = opt("scaleY", SCALE);
            key.rotation = opt("rotation", ROTATION); key.alpha = opt("alpha", ALPHA);
            p.tween.push_back(key);
        }
    }
    return p;
}

// Frame scripts as data. Parsing checks each op on its own; the paths it names are checked
// once every file is loaded (resolveScripts), when the symbols they lead through are known.
struct OpSpec {
    // The name as written in the library; parseOp compares it exactly, including upper and lower
    // case.
    const char* op;
    ScriptOpKind kind;
    std::vector<const char*> fields;  // besides "op", "child" and "host"
};

// parseOp looks up names and allowed fields here. A new op needs a row, and if it has fields of
// its own, also a case in parseOp's switch that reads them.
const OpSpec OP_SPECS[] = {
    {"stop", ScriptOpKind::Stop, {}},
    {"play", ScriptOpKind::Play, {}},
    {"goto", ScriptOpKind::Goto, {"frame", "label", "stop"}},
    {"show", ScriptOpKind::Show, {}},
    {"hide", ScriptOpKind::Hide, {}},
    {"taps", ScriptOpKind::Taps, {"own", "children"}},
    {"hitArea", ScriptOpKind::HitArea, {"target"}},
    {"alpha", ScriptOpKind::Alpha, {"value"}},
    {"sound", ScriptOpKind::Sound, {"id"}},
    {"stopSound", ScriptOpKind::StopSound, {"id"}},
    {"call", ScriptOpKind::Call, {"name", "args"}},
    {"check", ScriptOpKind::Check, {"name", "args", "when", "then"}},
    {"remove", ScriptOpKind::Remove, {}},
};

std::vector<std::string> instancePath(const J& obj, const char* key, const Where& w) {
    std::string dotted = text(obj, key, "", w);
    std::vector<std::string> steps;
    std::size_t from = 0;
    // The test is <= so that a trailing dot is caught: for "a." the second round starts at 2, the
    // length, and finds an empty step. "a.b" gives "a" and "b" and ends with from = 4. An empty
    // text fails in the first round, so a returned path has at least one step.
    while (from <= dotted.size()) {
        std::size_t dot = dotted.find('.', from);
        if (dot == std::string::npos) dot = dotted.size();
        steps.push_back(dotted.substr(from, dot - from));
        if (steps.back().empty()) w.at(key).fail("\"" + dotted + "\" is not a path of instance names");
        from = dot + 1;
    }
    return steps;
}

// A text that is returned is never empty, which lets later code take an empty label or id as "not
// given".
std::string requiredText(const J& obj, const char* key, const Where& w) {
    if (!obj.contains(key)) w.at(key).fail("is missing");
    std::string t = text(obj, key, "", w);
    if (t.empty()) w.at(key).fail("must not be empty");
    return t;
}

Value scriptArgument(const J& a, const Where& w) {
    if (a.is_boolean()) return a.get<bool>();
    if (a.is_string()) return a.get<std::string>();
    if (!a.is_number()) w.fail("must be a list of numbers, texts and true or false");
    double d = a.get<double>();
    if (!std::isfinite(d)) w.fail("holds a number that is not finite");
    // Whole numbers that fit 32 bits become an int, and all others stay double: 5 is an int, while
    // 5.0 and 3000000000 are doubles.
    if (a.is_number_integer() && d >= INT32_MIN && d <= INT32_MAX) return int(d);
    return d;
}

// Declared early because parseThen and parseOp call each other: an op in a "then" list may be a
// check with a "then" of its own.
ScriptOp parseOp(const J& o, const Where& w);

// The ops a check runs on its answer: a list, each op checked as a frame's ops are.
std::vector<ScriptOp> parseThen(const J& o, const Where& w) {
    const J& list = o["then"];
    Where tw = w.at("then");
    // An empty list is refused, so an empty op.then can only mean that the key was absent.
    // needsClip depends on that.
    if (!list.is_array() || list.empty()) tw.fail("must be a non-empty list of ops");
    std::vector<ScriptOp> ops;
    for (std::size_t i = 0; i < list.size(); ++i)
        ops.push_back(parseOp(list[i], Where{w.file, w.symbol, w.field + ".then[" + std::to_string(i) + "]"}));
    return ops;
}

ScriptOp parseOp(const J& o, const Where& w) {
    if (!o.is_object()) w.fail("must be an object with an \"op\"");
    std::string name = requiredText(o, "op", w);
    const OpSpec* spec = nullptr;
    for (auto& s : OP_SPECS)
        if (name == s.op) spec = &s;
    if (!spec) w.at("op").fail("\"" + name + "\" is no op (see assets/SCRIPTS.md)");
    // Runs before any field is read, so a misspelt optional field is reported and does not
    // silently fall back to its default.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const std::string& k = it.key();
        bool known = k == "op" || k == "child" || k == "host";
        for (const char* f : spec->fields) known = known || k == f;
        if (!known) w.at(k).fail("is no field of the op " + name);
    }
    ScriptOp op;
    op.kind = spec->kind;
    // The path is kept with the op because resolveOp runs after parsing, when the Where is gone,
    // and needs it for its messages.
    op.field = w.field;
    if (o.contains("child")) op.child = instancePath(o, "child", w);
    op.fromHost = boolean(o, "host", false, w);
    if (op.fromHost && op.child.empty()) w.at("host").fail("needs a \"child\" path on the host");
    switch (op.kind) {
        case ScriptOpKind::Goto:
            // Equal answers mean both or neither. With a label, op.frame stays 0; with a frame,
            // op.label stays as it was, and resolveOp tells the two forms apart by this.
            if (o.contains("frame") == o.contains("label")) w.fail("a goto needs exactly one of \"frame\" and \"label\"");
            op.frame = integer(o, "frame", 0, FRAME_COUNT, w);
            if (o.contains("label")) op.label = requiredText(o, "label", w);
            op.stop = boolean(o, "stop", false, w);
            break;
        case ScriptOpKind::Taps:
            // Each member is set only if its key is there. needsClip asks whether "children" was
            // given, not whether it is true.
            if (!o.contains("own") && !o.contains("children")) w.fail("taps needs \"own\", \"children\" or both");
            if (o.contains("own")) op.own = boolean(o, "own", true, w);
            if (o.contains("children")) op.children = boolean(o, "children", true, w);
            break;
        case ScriptOpKind::HitArea:
            if (!o.contains("target")) w.at("target").fail("is missing");
            op.target = instancePath(o, "target", w);
            break;
        case ScriptOpKind::Alpha:
            if (!o.contains("value")) w.at("value").fail("is missing");
            op.value = number(o, "value", 1, ALPHA, w);
            break;
        case ScriptOpKind::Sound:
        case ScriptOpKind::StopSound:
            op.id = requiredText(o, "id", w);
            break;
        case ScriptOpKind::Call:
        case ScriptOpKind::Check:
            op.name = requiredText(o, "name", w);
            if (o.contains("args")) {
                const J& args = o["args"];
                if (!args.is_array()) w.at("args").fail("must be a list of numbers, texts and true or false");
                for (auto& a : args) op.args.push_back(scriptArgument(a, w.at("args")));
            }
            if (op.kind == ScriptOpKind::Check) {
                // "when" and "then" belong to a check alone; the field table has already refused
                // them on a call.
                op.when = boolean(o, "when", true, w);
                if (o.contains("then")) op.then = parseThen(o, w);
            }
            break;
        default:
            break;
    }
    return op;
}

// A key of "scripts" is a frame number or a label of the symbol.
int scriptFrame(const Symbol& sym, const std::string& key, const Where& w) {
    // At most eight digits count as a number, which keeps std::stoi within an int. Anything longer
    // is looked up as a label. A label made of a few digits cannot be reached here, because the
    // number wins.
    bool digits = !key.empty() && key.size() < 9 && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        int f = sym.labelFrame(key);
        if (f == 0) w.fail("\"" + key + "\" is neither a frame number nor a label of the symbol");
        return f;
    }
    int f = std::stoi(key);
    if (f < 1 || f > sym.frames) w.fail("frame " + key + " is outside the symbol's frames 1.." + std::to_string(sym.frames));
    return f;
}

// Needs sym.frames and sym.labels to be filled in already, since the keys are checked against
// both.
void parseScripts(Symbol& sym, const J& scripts, const Where& symbolWhere) {
    Where w = symbolWhere.at("scripts");
    if (!scripts.is_object()) w.fail("must be an object of frame: [ops]");
    sym.hasScripts = true;
    // One list of ops for each frame, with frame f at index f - 1; frames without scripts keep an
    // empty list.
    sym.scripts.assign(std::size_t(sym.frames), {});
    std::vector<std::string> keyOf(std::size_t(sym.frames));
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        Where kw = w.at(it.key());
        int frame = scriptFrame(sym, it.key(), kw);
        // Different keys can mean the same frame, such as "7", "007" and a label on frame 7. The
        // key seen first is remembered so that the message can name it.
        std::string& earlier = keyOf[std::size_t(frame - 1)];
        if (!earlier.empty()) kw.fail("frame " + std::to_string(frame) + " already has scripts under \"" + earlier + "\"");
        earlier = it.key();
        if (!it.value().is_array()) kw.fail("must be a list of ops");
        std::size_t i = 0;
        for (auto& o : it.value()) {
            Where ow{kw.file, kw.symbol, kw.field + "[" + std::to_string(i++) + "]"};
            sym.scripts[std::size_t(frame - 1)].push_back(parseOp(o, ow));
        }
    }
}

// What a path names: a symbol's clip, or an instance that is not a clip (a text field or a
// library picture), or nothing.
struct PathEnd {
    // Null with found set means the path ends at something that has no timeline; null without
    // found means a step is missing.
    const Symbol* clip = nullptr;
    bool found = false;
};

// The first step must be placed on `frame`; later steps are placed on their parent's timeline
// on some frame, since which frame a child shows is not known before it runs.
PathEnd followPath(const Symbol& from, const std::vector<std::string>& path, int frame) {
    // An empty path ends at the starting symbol itself.
    PathEnd end{&from, true};
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A text field or picture has nothing inside it, so a path that goes on past one is not
        // found: "arm.caption" may be found while "arm.caption.x" is not.
        if (!end.clip) return {};
        const Placement* p = end.clip->placementOn(path[i], i == 0 ? frame : 0);
        if (!p) return {};
        end.clip = p->symbol && !p->symbol->bitmap ? p->symbol : nullptr;
    }
    return end;
}

std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (auto& step : path) out += (out.empty() ? "" : ".") + step;
    return out;
}

// Tells whether the op acts on a timeline or on children, which a text field or library picture
// lacks. resolveOp uses it to refuse a "child" path that ends at one of those.
bool needsClip(const ScriptOp& op) {
    switch (op.kind) {
        case ScriptOpKind::Stop: case ScriptOpKind::Play: case ScriptOpKind::Goto:
        case ScriptOpKind::HitArea:
            return true;
        case ScriptOpKind::Check:  // it stops its object unless it names what it does
            return op.then.empty();
        case ScriptOpKind::Taps:
            return op.children.has_value();
        default:
            return false;
    }
}

void resolveOp(const Symbol& sym, int frame, const ScriptOp& op) {
    Where w{sym.file, sym.name, op.field};
    // Ops under a "then" are checked against the same symbol and frame as the check that holds
    // them, not against the check's own "child".
    for (const ScriptOp& then : op.then) resolveOp(sym, frame, then);
    const Symbol* on = &sym;
    if (op.fromHost) {
        on = nullptr;  // the host is known when the clip runs; its stage checks the path
    } else if (!op.child.empty()) {
        PathEnd end = followPath(sym, op.child, frame);
        if (!end.found) w.at("child").fail("\"" + joined(op.child) + "\" is not placed on frame " + std::to_string(frame));
        if (!end.clip && needsClip(op)) w.at("child").fail("\"" + joined(op.child) + "\" is no clip");
        on = end.clip;
    }
    // The target path starts at the symbol that owns the script, even when the op names a "child".
    // It may end at a text field or picture, so only found is tested.
    if (op.kind == ScriptOpKind::HitArea && !followPath(sym, op.target, frame).found)
        w.at("target").fail("\"" + joined(op.target) + "\" is not placed on frame " + std::to_string(frame));
    // A goto is checked against the clip it moves, which is the child if one is named. On the host
    // that clip is unknown, so label and frame are left unchecked here.
    if (op.kind != ScriptOpKind::Goto || !on) return;
    if (!op.label.empty() && on->labelFrame(op.label) == 0)
        w.at("label").fail("\"" + op.label + "\" is no label of symbol " + on->name);
    // A goto by label has frame 0 and so passes this test.
    if (op.frame > on->frames)
        w.at("frame").fail("frame " + std::to_string(op.frame) + " is outside symbol " + on->name + "'s frames 1.." + std::to_string(on->frames));
}

}  // namespace

TextPosition textPosition(std::string_view text, std::size_t offset) {
    // An offset past the end is taken as the end, so an error at the end of the input still gets a
    // position.
    offset = std::min(offset, text.size());
    TextPosition at;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {  // a character, not a UTF-8 continuation
            ++at.column;
        }
    }
    return at;
}

// Gives callers that cannot see Where the same message layout; empty parts are left out.
void failAt(const std::string& file, const std::string& symbol, const std::string& field, const std::string& what) {
    Where{file, symbol, field}.fail(what);
}

// A key twice in one object is an error: the parser would keep only the last, silently.
nlohmann::json parseSymbolText(const std::string& file, const std::string& symbol, std::string_view fileText,
                               std::size_t begin, std::size_t end) {
    // A stack with one set of keys for each object now open. A key event belongs to the innermost
    // object, so {"a": {"a": 1}} is fine while {"a": 1, "a": 2} is not.
    std::vector<std::set<std::string>> keys;
    std::string duplicate;
    J::parser_callback_t cb = [&](int, J::parse_event_t event, J& parsed) {
        if (event == J::parse_event_t::object_start) keys.emplace_back();
        else if (event == J::parse_event_t::object_end) { if (!keys.empty()) keys.pop_back(); }
        else if (event == J::parse_event_t::key && !keys.empty()) {
            std::string k = parsed.get<std::string>();
            // Only the first repeated name is kept, and it is reported after the parse, so a
            // syntax error further on takes precedence.
            if (!keys.back().insert(k).second && duplicate.empty()) duplicate = k;
        }
        return true;
    };
    J doc;
    try {
        // Only the slice is parsed, so the library counts bytes from begin, which must not lie
        // past the end of fileText.
        doc = J::parse(fileText.substr(begin, end - begin), cb);
    } catch (const J::parse_error& e) {  // a syntax error, or a number literal past a double
        // e.byte counts from 1 within the slice, and 0 means no position. With begin = 100 and
        // e.byte = 5 the offset is 104, and the line is counted from the start of the whole file.
        TextPosition at = textPosition(fileText, begin + (e.byte > 0 ? e.byte - 1 : 0));
        std::string what = e.what();
        // Cuts the library's prefix, including its own line and column, which count from the start
        // of the slice and would contradict the position given here.
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        Where{file, symbol, ""}.fail("malformed JSON at line " + std::to_string(at.line) + ", column " +
                                     std::to_string(at.column) + ": " + what);
    } catch (const J::exception& e) {
        // Only parse_error carries a byte position, so other exceptions of the library are
        // reported without line and column.
        Where{file, symbol, ""}.fail(std::string("malformed JSON: ") + e.what());
    }
    if (!duplicate.empty()) Where{file, symbol, ""}.fail("duplicate name \"" + duplicate + "\"");
    return doc;
}

// The order of the steps matters: the frame count comes first because labels, art and children are
// checked against it, and the labels come before the scripts, whose keys may be labels.
std::unique_ptr<Symbol> readSymbol(const std::string& file, const std::string& name, const nlohmann::json& s) {
    Where w{file, name, ""};
    if (!s.is_object()) w.fail("must be an object");
    onlyFields(s, SYMBOL_FIELDS, w, "a symbol");
    auto sym = std::make_unique<Symbol>();
    sym->name = name;
    sym->file = file;
    sym->className = text(s, "class", "", w);
    sym->frames = integer(s, "frames", 1, FRAME_COUNT, w);
    if (sym->frames < 1) w.at("frames").fail("must be at least 1");
    sym->bitmap = boolean(s, "bitmap", false, w);
    if (sym->bitmap) {
        // A missing side becomes 0, outside BITMAP_SIDE, and is caught by the test below with a
        // message that names both sides.
        sym->bitmapWidth = integer(s, "w", 0, BITMAP_SIDE, w);
        sym->bitmapHeight = integer(s, "h", 0, BITMAP_SIDE, w);
        sym->bitmapTransparent = boolean(s, "transparent", true, w);
        if (sym->bitmapWidth < 1 || sym->bitmapHeight < 1) w.fail("a bitmap needs a width \"w\" and a height \"h\" of at least 1");
    } else {
        for (const char* f : PICTURE_ONLY_FIELDS)
            if (s.contains(f)) w.at(f).fail("is a field of library pictures (\"bitmap\": true) only");
    }
    if (s.contains("labels")) {
        const J& labels = s["labels"];
        if (!labels.is_object()) w.at("labels").fail("must be an object of label: frame");
        for (auto l = labels.begin(); l != labels.end(); ++l) {
            if (!l.value().is_number_integer()) w.at("labels." + l.key()).fail("must be a frame number");
            int f = boundedWhole(l.value(), FRAME_COUNT, w.at("labels." + l.key()));
            if (f < 1 || f > sym->frames)
                w.at("labels." + l.key()).fail("frame " + std::to_string(f) + " is outside 1.." + std::to_string(sym->frames));
            sym->labels.emplace_back(l.key(), f);
        }
        // Sorted by frame. Several labels may share a frame, and the stable sort keeps those in
        // the order the JSON object gives them, which is by name.
        std::stable_sort(sym->labels.begin(), sym->labels.end(), [](auto& a, auto& b) { return a.second < b.second; });
    }
    if (s.contains("art")) {
        if (!s["art"].is_array()) w.at("art").fail("must be a list");
        std::size_t i = 0;
        for (auto& a : s["art"]) sym->art.push_back(parseArt(a, sym->frames, w.at("art[" + std::to_string(i++) + "]")));
    }
    if (s.contains("children")) {
        if (!s["children"].is_array()) w.at("children").fail("must be a list");
        std::size_t i = 0;
        for (auto& c : s["children"]) sym->children.push_back(parsePlacement(c, sym->frames, w, i++));
        // Two children of one name may not be there on the same frame.
        for (std::size_t a = 0; a < sym->children.size(); ++a)
            for (std::size_t b = a + 1; b < sym->children.size(); ++b) {
                auto& pa = sym->children[a];
                auto& pb = sym->children[b];
                if (pa.name.empty() || pa.name != pb.name) continue;
                // A first frame of 0 stands for the whole timeline, 1 to frames. Two ranges
                // overlap when each starts no later than the other ends: [1, 5] and [5, 9] share
                // frame 5 and fail, while [1, 4] and [5, 9] may share a name.
                int a0 = pa.firstFrame ? pa.firstFrame : 1, a1 = pa.firstFrame ? pa.lastFrame : sym->frames;
                int b0 = pb.firstFrame ? pb.firstFrame : 1, b1 = pb.firstFrame ? pb.lastFrame : sym->frames;
                if (a0 <= b1 && b0 <= a1) w.at("children." + pa.name).fail("duplicate name on frames that overlap");
            }
    }
    if (s.contains("scripts")) {
        if (sym->bitmap) w.at("scripts").fail("a library picture has no timeline to script");
        parseScripts(*sym, s["scripts"], w);
    }
    return sym;
}

// Call this only when the placements of all symbols on the paths are linked; a placement without
// its symbol would pass for something that is no clip. A symbol without scripts has an empty list,
// and nothing is checked.
void checkSymbolScripts(const Symbol& symbol) {
    for (int f = 1; f <= int(symbol.scripts.size()); ++f)
        for (auto& op : symbol.scripts[std::size_t(f - 1)]) resolveOp(symbol, f, op);
}

}  // namespace rt
