#pragma once
// The document the front ends show while the settings name no game: a hero that idles
// and jumps when the button is tapped, and a counter of taps. It shows that clips play,
// frame scripts run and taps arrive.
#include "display/MovieClip.h"
#include "display/TextField.h"

namespace app {

class DemoDocument : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "demo.DemoDocument";
    DemoDocument();
    ~DemoDocument() override;

    int taps() const { return taps_; }

private:
    void onJump();
    int taps_ = 0;
    rt::MovieClip* hero_ = nullptr;
    rt::TextField* counter_ = nullptr;
};

}  // namespace app
