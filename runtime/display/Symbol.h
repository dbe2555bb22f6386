#pragma once
// A library symbol as loaded from assets/library/*.json.
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    // 0 when the label is not there.
    int labelFrame(const std::string& label) const {
        for (auto& [n, f] : labels)
            if (n == label) return f;
        return 0;
    }
};

}  // namespace rt
