#pragma once
#include "display/DisplayObjectContainer.h"

namespace rt {

enum class StageScaleMode { ShowAll, ExactFit, NoBorder, NoScale };
enum class StageQuality { Low, Medium, High, Best };

// The root of the display tree: a 640 × 1120 design area by default.
class Stage : public DisplayObjectContainer {
public:
    Stage(int width = 640, int height = 1120, double frameRate = 24);

    const char* kindName() const override { return "Stage"; }
    double frameRate() const { return frameRate_; }
    // 0 stops the frames (timers still run). Every change goes to the trace.
    void setFrameRate(double fps);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }

    StageScaleMode scaleMode = StageScaleMode::ShowAll;
    StageQuality quality = StageQuality::High;
    std::uint32_t color = 0xFFFFFF;

    // The full screen size in device pixels (from the device profile).
    int fullScreenWidth = 640, fullScreenHeight = 1120;

    // The pointer in stage coordinates (last seen).
    Point pointer() const { return pointer_; }
    void setPointer(Point p) { pointer_ = p; }

private:
    int width_, height_;
    double frameRate_;
    Point pointer_{-1, -1};
};

}  // namespace rt
