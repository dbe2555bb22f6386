#pragma once
// The curtain that covers every scene change: 18 frames. Frame 1 is its resting state
// (stopped, hidden); a change plays it from frame 2; the controller switches the scenes
// when it shows frame 10 and holds it at 11 until the new scene may start; frames 12 to 17
// uncover the stage and frame 18 takes it off the display.
#include "display/MovieClip.h"

class Loading : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.scene.Loading";
    static constexpr int FRAME_SHOW = 2;
    static constexpr int FRAME_SWITCH = 10;
    static constexpr int FRAME_HOLD = 11;
    static constexpr int FRAME_END = 18;

    Loading();

private:
    void rest();
    void finish();
};
