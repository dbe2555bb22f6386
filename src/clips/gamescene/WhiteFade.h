#pragma once
// The play scene's white fade (`whiteFade_mc`): frame 1 rests (stopped, hidden); played from
// frame 2 it turns the screen white up to frame 29 and clears it again from frame 30 to 57,
// telling the scene where the stage's own frame is to be held. After its last frame the clip
// comes back to frame 1, which stops and hides it.
#include "display/MovieClip.h"

class GameScene;

class WhiteFade : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.gamescene.WhiteFade";
    static constexpr int FRAME_START_FADEOUT = 2;
    static constexpr int FRAME_END_FADEOUT = 29;
    static constexpr int FRAME_START_FADEIN = 30;
    static constexpr int FRAME_END_FADEIN = 57;

    WhiteFade();

private:
    void rest();
    // The play scene this clip belongs to, found up the parent chain; null when none.
    GameScene* owner() const;
};
