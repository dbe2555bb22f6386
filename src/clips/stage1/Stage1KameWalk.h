#pragma once
// The turtle walking off with the feed. Its symbol's scripts do the rest; at frame 114 the
// hens charge the point where the turtle stands, its inner picture `_in` offset by the
// walk's own position, which only code can compute.
#include "display/MovieClip.h"

class Stage1KameWalk : public rt::MovieClip {
public:
    static constexpr int FRAME_ATTACK = 114;
    Stage1KameWalk();

private:
    void attackWhereItStands();
};
