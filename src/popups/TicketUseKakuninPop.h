#pragma once
// A yes/no confirmation before a hint video: yes plays the video and, when it reports
// success, releases the hint and opens the hint popup; no only closes. A stepped popup, active
// while opening or opened. The play scene builds it; nothing in the game opens it.
#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class TicketUseKakuninPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "TicketUseKakuninPop";

    TicketUseKakuninPop(Main* main, GameScene* scene);

    void _init() override;

    // Written by the play scene before opening: the select-order number and the hint slot
    // (read within 0 .. HINT_NUM_MAX - 1).
    int stageNo = 0;
    int hintNo = 0;

    // Inside `_in`.
    rt::MovieClip* yes_btn = nullptr;
    rt::MovieClip* no_btn = nullptr;

private:
    void _yes_btn(rt::MouseEvent& e);
    void _no_btn(rt::MouseEvent& e);
    int slot() const;
};
