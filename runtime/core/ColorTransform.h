/*
 * Folds nested colour changes into one multiplier and one offset per channel, then maps channel
 * values through the result. Clamping happens only in the apply functions, so concat keeps sums
 * and products outside 0–255 intact. A folded pair can therefore differ from applying the two in
 * turn: 200 through +200 and then ×0.5 gives 200 when folded, but 127.5 if clamped in between.
 */
#pragma once
// Per-channel colour change: new = old × multiplier + offset, clamped to 0–255.
#include <algorithm>

namespace rt {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }

    // parent.concat(child): the child's transform applies first, then this one.
    ColorTransform concat(const ColorTransform& child) const {
        ColorTransform c;
        c.redMultiplier = redMultiplier * child.redMultiplier;
        c.greenMultiplier = greenMultiplier * child.greenMultiplier;
        c.blueMultiplier = blueMultiplier * child.blueMultiplier;
        c.alphaMultiplier = alphaMultiplier * child.alphaMultiplier;
        // The parent also scales what the child added: ×0.5 +10 over a child offset of 60 gives 10
        // + 0.5 × 60 = 40.
        c.redOffset = redOffset + redMultiplier * child.redOffset;
        c.greenOffset = greenOffset + greenMultiplier * child.greenOffset;
        c.blueOffset = blueOffset + blueMultiplier * child.blueOffset;
        c.alphaOffset = alphaOffset + alphaMultiplier * child.alphaOffset;
        return c;
    }

    // Fractions are kept; rounding is left to the caller.
    static double clampChannel(double v) { return std::clamp(v, 0.0, 255.0); }
    double applyRed(double v) const { return clampChannel(v * redMultiplier + redOffset); }
    double applyGreen(double v) const { return clampChannel(v * greenMultiplier + greenOffset); }
    double applyBlue(double v) const { return clampChannel(v * blueMultiplier + blueOffset); }
    double applyAlpha(double v) const { return clampChannel(v * alphaMultiplier + alphaOffset); }

    bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
