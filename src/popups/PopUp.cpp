/*
 * Moves a popup through closed, opening, opened and closing. _open and _close only set the state,
 * the start values and the slide per step; play_loop then advances one step per call until
 * call_opened or call_closed ends the phase. Both phases share fadeCnt and the slide fields, so
 * just one can run at a time.
 */
#include "popups/PopUp.h"

#include "app/Main.h"

PopUp::PopUp(const std::string& className, Main* main, IFScene* scene, double openSec, double closeSec, int fadeType,
             int stdPosX, int stdPosY)
    : rt::MovieClip(className),
      main(main),
      scene(scene),
      stdPosX(stdPosX),
      stdPosY(stdPosY),
      openSec(openSec),
      closeSec(closeSec),
      fadeType(fadeType) {
    setVisible(false);
    setX(PARK_X);
}

// The result may be fractional: 0.25 s at 30 frames per second gives 7.5.
double PopUp::framesOf(double seconds) const { return seconds * main->fps; }

void PopUp::_open(int x, int y) {
    setX(stdPosX);
    setY(stdPosY);
    stat = STAT_OPENING;
    setVisible(true);
    setAlpha(1);
    fadeCnt = 0;
    slideFlg = 0;
    if (fadesIn()) setAlpha(0);
    // (0, 0) stands for no slide, and a zero duration would make the divisor below zero.
    if ((x != 0 || y != 0) && openSec != 0) {
        slideFlg = 1;
        slideInX = x;
        slideInY = y;
        setX(x);
        setY(y);
        slide_dx = 0;
        slide_dy = 0;
        if (x != stdPosX || y != stdPosY) {
            // From x = 640 to 0 in 0.5 s at 30 frames per second, each step moves -640 / 15, about
            // -42.7.
            slide_dx = (stdPosX - x) / framesOf(openSec);
            slide_dy = (stdPosY - y) / framesOf(openSec);
        }
    }
}

void PopUp::call_opened() {
    stat = STAT_OPENED;
    setAlpha(1);
}

void PopUp::_close(int x, int y) {
    stat = STAT_CLOSING;
    setAlpha(1);
    slideFlg = 0;
    // fadeCnt stays: a popup closed while still opening counts on from where it stood.
    if ((x != 0 || y != 0) && closeSec != 0) {
        slideFlg = 1;
        slideOutX = x;
        slideOutY = y;
        slide_dx = 0;
        slide_dy = 0;
        // Measured from the present place, so a popup closed during its slide-in leaves from where
        // it is.
        if (x != this->x() || y != this->y()) {
            slide_dx = (x - this->x()) / framesOf(closeSec);
            slide_dy = (y - this->y()) / framesOf(closeSec);
        }
    }
}

void PopUp::call_closed() {
    setX(PARK_X);
    stat = STAT_CLOSED;
    setAlpha(1);
    setVisible(false);
    if (fadesOut()) setAlpha(0);
}

void PopUp::play_loop(rt::Event&) {
    if (stat == STAT_OPENING) stepOpening();
    // Also right after an opening whose call_opened started a close.
    if (stat == STAT_CLOSING) stepClosing();
}

bool PopUp::_isActive() { return stat == STAT_OPENING || stat == STAT_OPENED; }

void PopUp::slideStep() {
    if (!slideFlg) return;
    setX(x() + slide_dx);
    setY(y() + slide_dy);
}

void PopUp::stepOpening() {
    ++fadeCnt;
    double steps = framesOf(openSec);
    // With 7.5 steps, counts 1 to 7 ramp and the eighth finishes. With 0 seconds the first step
    // finishes.
    if (fadeCnt < steps) {
        if (fadesIn()) setAlpha(fadeCnt / steps);
        slideStep();
        return;
    }
    // Sets the exact place, because the last step adds no slide and the fractions may not sum up
    // precisely.
    setX(stdPosX);
    setY(stdPosY);
    slideFlg = 0;
    // Must precede call_opened: a close started in there would otherwise begin partly counted.
    fadeCnt = 0;
    call_opened();
}

void PopUp::stepClosing() {
    ++fadeCnt;
    double steps = framesOf(closeSec);
    if (fadeCnt < steps) {
        // Closed after 5 of 15 opening steps, with 15 closing steps, the first closing step counts
        // 6 and sets alpha to 0.6.
        if (fadesOut()) setAlpha(1 - fadeCnt / steps);
        slideStep();
        return;
    }
    slideFlg = 0;
    fadeCnt = 0;
    call_closed();
}
