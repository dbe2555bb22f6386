#pragma once
// The scene controller's frame-rate and memory overlay, for a developer's eye only: it
// measures the frames of each second on the millisecond clock and the process's resident
// memory, and shows both in a small text field.
#include <memory>

#include "display/Sprite.h"
#include "display/TextField.h"

class DebugMonitor : public rt::Sprite {
public:
    DebugMonitor();
    ~DebugMonitor() override;

    // The text shown for a frame count and a resident size in bytes ("FPS:24 MEM:35.2MB").
    static std::string describe(int framesPerSecond, double residentBytes);
    // The process's resident memory in bytes, 0 when it cannot be read.
    static double residentBytes();

private:
    void onFrame();
    std::shared_ptr<rt::TextField> text_;
    int frames_ = 0;
    int secondStart_ = 0;
};
