/*
 * Runs a reusable effect by its age: _set shows it, each play_loop call ages it by one, and _del
 * hides it once the age reaches MOVE_CNT_MAX.
 */
#include "clips/stage30/BonusEffect.h"

#include <string>

#include "display/ClassRegistry.h"
#include "display/TextField.h"

namespace {
const rt::RegisterClass<BonusEffect> registration(BonusEffect::CLASS_NAME);
}

BonusEffect::BonusEffect() : rt::MovieClip(std::string(CLASS_NAME)) {
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void BonusEffect::_set(int points) {
    point = points;
    // Negative points are stored but start nothing, and an effect already running goes on.
    if (points < 0) return;
    if (auto* text = child<rt::TextField>("_text")) text->setText("+" + std::to_string(points));
    moveCnt = 0;
    setScaleX(SCALE_MIN);
    setScaleY(SCALE_MIN);
    setAlpha(1);
    stat = STAT_ACTIVE;
    setVisible(true);
}

void BonusEffect::_del() {
    stat = STAT_DEACTIVE;
    setVisible(false);
}

void BonusEffect::play_loop(rt::Event&) {
    if (moveCnt >= MOVE_CNT_MAX) {
        moveCnt = 0;
        _del();
        return;
    }
    if (moveCnt < SCALE_INCLIMENT_CNT) {
        setScaleX(scaleX() + SCALE_INCLIMENT_TANNI);
        setScaleY(scaleY() + SCALE_INCLIMENT_TANNI);
    } else if (moveCnt == SCALE_INCLIMENT_CNT) {
        // Set outright, so that rounding in the added steps does not leave the size slightly off.
        setScaleX(SCALE_MAX);
        setScaleY(SCALE_MAX);
    }
    // Fading starts at half the life, in steps sized to bring alpha to about 0 by the end.
    if (moveCnt >= ALPHA_DECLIMENT_CNT) setAlpha(alpha() + ALPHA_DECLIMENT_TANNI);
    ++moveCnt;
}
