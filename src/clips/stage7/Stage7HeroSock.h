#pragma once
// The hero picking up the stinky sock and sniffing it, one symbol per costume; the
// stench ends the stage.
#include <string>

#include "clips/stage7/Stage7InnerClip.h"

class Stage7HeroSock : public Stage7InnerClip {
public:
    explicit Stage7HeroSock(const std::string& className);
};
