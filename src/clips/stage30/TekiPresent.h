#pragma once
// The present box: it rides up with the run for 100 active frames, then leaps up the screen,
// slows to a stop, hangs where it stands against the run's rise, and sinks back slowly before
// it lets the run carry it away.
// Its own class because its leap is a movement of its own against the run's rise, which the
// kinds' table of numbers cannot say.
#include "clips/stage30/Teki.h"

class TekiPresent : public Teki {
public:
    static constexpr const char* CLASS_NAME = "stage30teki.TekiPresent";

    TekiPresent();

    void play_loop(rt::Event& e) override;

    // Set at the end of the leap.
    bool toujouFlg = false;

    // The leap's own step on an active frame with this count (negative is up).
    static double leapStep(int cnt);
};
