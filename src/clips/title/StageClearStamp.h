#pragma once
// The clear stamp on a stage button. Frames 1 and 20 show it as it stays on a cleared
// button; played from frame 2 it is pressed on, sounds on frame 19 and holds on frame 20.
#include "display/MovieClip.h"

class Main;
class SoundMaster;

class StageClearStamp : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.title.StageClearStamp";
    static constexpr int FRAME_RUN = 2;
    static constexpr int FRAME_SOUND = 19;
    static constexpr int FRAME_END = 20;

    StageClearStamp();

    // Filled from the application object when the sound frame comes.
    Main* main = nullptr;
    SoundMaster* soundMaster = nullptr;
};
