#pragma once
// The questionnaire after a cleared stage: three answers, stored in the save state and in the
// shared object the title reads, leading on to the thank-you popup or the review prompt once
// it has closed. Hosted by the play scene only.
#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class AnkePop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "AnkePop";
    static constexpr const char* ANKE_SO = "quarno_anke";
    static constexpr const char* ANKE_KEY = "anke";

    static constexpr int CALL_POP_NONE = 0;
    static constexpr int CALL_POP_ANKE_END = 1;
    static constexpr int CALL_POP_REVIEW = 2;

    AnkePop(Main* main, GameScene* scene);

    void _init() override;

    // Inside `_in`, tagged 1 to 3.
    rt::MovieClip* btn1 = nullptr;
    rt::MovieClip* btn2 = nullptr;
    rt::MovieClip* btn3 = nullptr;

    // The popup to open once this one has closed.
    int callPopNo = CALL_POP_NONE;

protected:
    void call_closed() override;

private:
    void _btn(rt::MouseEvent& e);
    void answer(int tag);
    static void markAnswered();
};
