/*
 * Holds the stage's size and frame rate, storing a negative rate as 0 and tracing each
 * setFrameRate call.
 */
#include "display/Stage.h"

#include "trace/Trace.h"

namespace rt {

Stage::Stage(int width, int height, double frameRate) : width_(width), height_(height), frameRate_(frameRate) {
}

void Stage::setFrameRate(double fps) {
    frameRate_ = fps < 0 ? 0 : fps;
    trace("fps", {{"rate", frameRate_}});
}

}  // namespace rt
