#pragma once
// A stage button on a select page. Three library symbols share this class: the button whose
// name label grows to the right, the one whose label grows to the left, and the bonus run's
// button with its score background. Everything else about a button (number, name, looks,
// taps) is the page's work.
#include <string>

#include "display/MovieClip.h"

class StageButton : public rt::MovieClip {
public:
    static constexpr const char* CLASS_LEFT = "clips.title.StageButtonLeft";
    static constexpr const char* CLASS_RIGHT = "clips.title.StageButtonRight";
    static constexpr const char* CLASS_BONUS = "clips.title.StageButtonBonus";

    explicit StageButton(const std::string& className);
};
