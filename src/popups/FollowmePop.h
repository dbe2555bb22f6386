#pragma once
// The invitation to follow the game's account: a stepped popup with one close button. The
// title shows it once after the questionnaire; the play scene keeps one topmost that nothing
// opens. Closed on the title, it switches the own interstitial's idle and resume displays on.
#include <string>

#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class FollowmePop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "FollowmePop";

    // `scene`: the title or the play scene.
    FollowmePop(Main* main, IFScene* scene);

    void _init() override;

    // Kept for art that shows a text; nothing shows it.
    void setMainText(const std::string& text) { mainText_ = text; }

    // Inside `_in`.
    rt::MovieClip* close_btn = nullptr;

protected:
    void call_closed() override;

private:
    void _close_btn(rt::MouseEvent& e);
    void switchOnInterAd();

    std::string mainText_;
};
