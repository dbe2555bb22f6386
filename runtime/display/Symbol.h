#pragma once
// A library symbol as loaded from assets/library/*.json.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "display/Art.h"

namespace rt {

struct Symbol;

// One position keyframe of a tweened timeline child; fields left out keep the placement's value.
struct TweenKey {
    int frame = 1;
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
};

// An inline text field placed on a timeline.
struct TextFieldDef {
    std::string text;
    double width = 100, height = 0;  // 0: one line of the font size
    double size = 20;
    Rgba color{0, 0, 0, 255};
    TextAlign align = TextAlign::Left;
    bool bold = false;
    bool multiline = false;
    bool wordWrap = false;
};

struct Placement {
    std::string name;
    std::string symbolName;          // empty for an inline text field
    const Symbol* symbol = nullptr;  // resolved after loading
    std::optional<TextFieldDef> text;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    int firstFrame = 0, lastFrame = 0;  // 0, 0 = every frame of the parent
    std::vector<TweenKey> tween;

    bool covers(int frame) const { return firstFrame == 0 || (frame >= firstFrame && frame <= lastFrame); }
};

// One op of a frame script held as data (the vocabulary is assets/SCRIPTS.md).
enum class ScriptOpKind { Stop, Play, Goto, Show, Hide, Taps, HitArea, Alpha, Sound, StopSound, Call, Check, Remove };

struct ScriptOp {
    ScriptOpKind kind = ScriptOpKind::Stop;
    std::string field;               // where it stands in its symbol ("scripts.12[1]"), for errors
    std::vector<std::string> child;  // the instance path it acts on; empty: the clip itself
    bool fromHost = false;           // the path starts at the clip's nearest script host
    int frame = 0;                   // goto: a frame, or
    std::string label;               //       a label
    bool stop = false;               //       and gotoAndStop instead of gotoAndPlay
    std::optional<bool> own, children;  // taps: mouseEnabled, mouseChildren
    std::vector<std::string> target;    // hitArea: the instance path, from the clip
    double value = 1;                // alpha
    std::string id;                  // sound, stopSound
    std::string name;                // call, check
    std::vector<Value> args;         // call, check
    bool when = true;                // check: the answer that acts
    std::vector<ScriptOp> then;      //        what it does then; empty: the clip (or child) stops
};

struct Symbol {
    std::string name;
    std::string file;       // the library file it came from (for error messages)
    std::string className;  // registered class, or empty
    int frames = 1;
    std::vector<std::pair<std::string, int>> labels;  // in frame order
    Art art;
    std::vector<Placement> children;
    bool bitmap = false;  // a library picture: the art drawn once into a bitmap of w × h
    int bitmapWidth = 0, bitmapHeight = 0;
    bool bitmapTransparent = true;
    // The frame scripts held as data: scripts[frame - 1] runs when that frame is entered.
    // Empty when the symbol has none.
    std::vector<std::vector<ScriptOp>> scripts;
    bool hasScripts = false;  // the symbol has a "scripts" field: its class needs no C++ code

    const std::vector<ScriptOp>* opsAt(int frame) const {
        if (frame < 1 || frame > int(scripts.size()) || scripts[std::size_t(frame - 1)].empty()) return nullptr;
        return &scripts[std::size_t(frame - 1)];
    }
    // The placement of a named child on the frame (any frame when 0); null when none.
    const Placement* placementOn(const std::string& childName, int frame) const {
        for (auto& p : children)
            if (p.name == childName && (frame == 0 || p.covers(frame))) return &p;
        return nullptr;
    }

    // Where the symbol stands, as every error about it begins: "stage12.json: symbol PomlaStage12".
    std::string where() const { return file + ": symbol " + name; }

    // 0 when the label is not there.
    int labelFrame(const std::string& label) const {
        for (auto& [n, f] : labels)
            if (n == label) return f;
        return 0;
    }
};

}  // namespace rt
