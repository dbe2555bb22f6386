#pragma once
// The hero gathering the passer-by's change. Its symbol's scripts do the rest; at frames 71
// and 84 his own coin shows and glints, but only when it never left his bag, which it asks
// the stage.
#include "display/MovieClip.h"

class Stage13ShKind : public rt::MovieClip {
public:
    static constexpr int FRAME_COIN = 71;
    static constexpr int FRAME_GLINT = 84;
    Stage13ShKind();

private:
    bool coinLeftTheBag();
    void showCoin();
    void glintCoin();
};
