#pragma once
// Tells the player that no rewarded video could be played (none ready, or one already
// playing): a message and a close button. A stepped popup, active while opening or opened.
#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class AdMovieFailPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "AdMovieFailPop";

    AdMovieFailPop(Main* main, IFScene* scene);

    void _init() override;

    // Inside `_in`.
    rt::MovieClip* close_btn = nullptr;

private:
    void _close_btn(rt::MouseEvent& e);
};
