#pragma once
// Static helpers for display objects and texts, shared by the stages, the select pages and the
// popups. They hold no state.
#include <memory>
#include <string>

#include "core/ColorTransform.h"
#include "core/Geometry.h"
#include "core/Value.h"
#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"

class MyFuncs {
public:
    // Box test in the parent's space on the clip's own bounds shifted by its position; scale
    // and rotation are deliberately left out, and the edges (truncated to integers) count as
    // inside. Every stage's item drop depends on exactly this box.
    static bool hitTestMCPoint(const rt::DisplayObject& clip, int x, int y);

    // The region (x, y, width, height) of the clip's own coordinates drawn into a new bitmap
    // of width × scale by height × scale pixels. The caller owns and disposes of it.
    static std::shared_ptr<rt::BitmapData> movieClipToBitmapData(const rt::DisplayObject& clip, double x, double y,
                                                                 double width, double height, double scale,
                                                                 bool transparent = false);

    // Darker below 0, towards white from 0 up; alpha is left alone. Changes and returns `transform`.
    static rt::ColorTransform& setLightness(rt::ColorTransform& transform, double v);

    // Non-overlapping, left to right; a replacement is never searched again.
    static std::string replaceAll(const std::string& text, const std::string& search,
                                  const std::string& replacement);

    // Stops every timeline clip nested in `clip`, depth first, but not `clip` itself.
    static void childStop(rt::DisplayObjectContainer& clip);
    // Plays every timeline clip nested in `clip` from its frame 2, depth first.
    static void childStart(rt::DisplayObjectContainer& clip);

    // Decimal digits of |n|: int(log10(|n|)) + 1.
    static int getDigit(double n);

    // Clock times and durations in milliseconds.
    static std::string TimeGetHourMinutesString(double ms);  // local "HH:MM"
    static std::string TimeGetTimeString(double ms, int mode = 0);  // "H:MM:SS", or "MM:SS" with mode 1
    static std::string TimeGetMilliSecString(double ms, int digits = 2);  // "MM:SS.ff"
    static int TimeGetHour(double ms);     // whole hours
    static int TimeGetHours(double ms);    // hours within the day
    static int TimeGetMinutes(double ms);  // minutes within the hour
    static int TimeGetSeconds(double ms);  // seconds within the minute

    // `n` with `decimals` fixed decimals, then grouped by commas as MyUtil::numberFormat does.
    static std::string transNumberCommaStr(double n, int decimals = 0);

    // An independent copy at every depth.
    static rt::Value clone(const rt::Value& value);

    static double _absXY(rt::Point a, rt::Point b);

    // Whether (x, y) in `space` falls on one of the clip's direct bitmap children, each taken
    // as lying at the top-left of the clip's bounds in `space`; every pixel counts.
    static bool hitTestPointAlpha(const rt::DisplayObjectContainer& clip, double x, double y,
                                  const rt::DisplayObject* space);

private:
    // The platform's toFixed: ties round away from zero on the exact binary value.
    static std::string toFixed(double n, int decimals);
};
