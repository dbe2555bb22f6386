#pragma once
// The boy walking up under the butterbur leaf: the cicada attacks at frame 36 and the leaf
// shields him; at 86 the attempt goes on by its target.
#include "pomlastage/StageClip.h"

class Stage5SemiClear : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.SemiClear";
    Stage5SemiClear();
};
