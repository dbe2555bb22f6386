#pragma once
// The title's looping background (`haikei`): four panels top to bottom, each holding one of
// five pictures. On its first frame it draws two different pictures; panels 0 and 2 show the
// first, 1 and 3 the second, so the lower half repeats the upper half and the scroll can
// wrap by half the clip's height without a visible jump.
#include "display/MovieClip.h"

class TitleHaikei : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.title.TitleHaikei";
    static constexpr int PICTURE_NUM = 5;
    static constexpr int PANEL_NUM = 4;
    TitleHaikei();

    // The pictures drawn for the first and the second panel of each half (frames from 1).
    int firstPicture = 1;
    int secondPicture = 2;

private:
    void drawPictures();
};
