#pragma once
// The prompt to review the app in the store, offered by the play scene after a cleared stage
// at the milestones of cleared stages. Either button moves the prompt step on; following it
// to the store also marks the review as done, so it is not asked again.
#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class StatusManager;

class ReviewPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "ReviewPop";

    static constexpr int CALL_POP_NONE = 0;
    static constexpr int CALL_POP_ANKE_END = 1;

    ReviewPop(Main* main, GameScene* scene);

    void _init() override;

    // Inside `_in`.
    rt::MovieClip* close_btn = nullptr;
    rt::MovieClip* review_btn = nullptr;

    // The popup to open once this one has closed.
    int callPopNo = CALL_POP_NONE;

    // The step the cleared-stage count has reached; below the first milestone the current one.
    static int stepFor(int stageClearNum, int current);

protected:
    void call_closed() override;

private:
    void _close_btn(rt::MouseEvent& e);
    void _review_btn(rt::MouseEvent& e);
    void advanceStep();
    StatusManager* status() const;
};
