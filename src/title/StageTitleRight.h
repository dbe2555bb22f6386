#pragma once
// A stage-name label that grows to the left: its text field and background end at the
// label's origin. The select page fills in the name and freezes the label into a bitmap; the
// label only shows on the selected stage's button.
#include "display/MovieClip.h"

class StageTitleRight : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "StageTitleRight";
    StageTitleRight();
};
