#pragma once
// A guide line that stands in the select page layout; it never shows and takes no taps.
#include "display/MovieClip.h"

class StageButtonLine : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.title.StageButtonLine";
    StageButtonLine();
};
