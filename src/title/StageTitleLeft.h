#pragma once
// A stage-name label that grows to the right: its text field and background start at the
// label's origin. The select page fills in the name and freezes the label into a bitmap; the
// label only shows on the selected stage's button.
#include "display/MovieClip.h"

class StageTitleLeft : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "StageTitleLeft";
    StageTitleLeft();
};
