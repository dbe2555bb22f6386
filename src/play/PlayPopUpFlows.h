#pragma once
// Flows that more than one popup of the play scene starts: the retry through the
// interstitial pacing of the stage's counter, and the stage's first hint, open when it is
// released and otherwise after a rewarded video. Both do nothing on a host that is not the
// play scene, and nothing later once the popup is gone.
class PopUp;
class StatusManager;

class PlayPopUpFlows {
public:
    // The scene's retry, at once or when the interstitial shown for it closes.
    static void retryAfterInterstitial(PopUp& popup, StatusManager* stm);
    static void openFirstHint(PopUp& popup, StatusManager* stm);
};
