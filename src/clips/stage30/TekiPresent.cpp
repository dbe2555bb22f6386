/*
 * Adds a step chosen by the active count to the base's counting.
 */
#include "clips/stage30/TekiPresent.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<TekiPresent> registration(TekiPresent::CLASS_NAME);
}

TekiPresent::TekiPresent() : Teki(CLASS_NAME) {}

// Counts 101 to 131 add -288, -28 and -6, which is 322 up; counts 132 to 239 add 324 down.
double TekiPresent::leapStep(int cnt) {
    if (cnt <= 100) return 0;
    if (cnt <= 124) return -12;
    if (cnt <= 128) return -10 + 2 * (cnt - 125);
    if (cnt <= 131) return -2;
    if (cnt <= 239) return 3;
    if (cnt <= 299) return 0.5;
    return 0;
}

void TekiPresent::play_loop(rt::Event& e) {
    Teki::play_loop(e);
    setY(y() + leapStep(cnt));
    if (cnt == 131) toujouFlg = true;
}
