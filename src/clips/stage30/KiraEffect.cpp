/*
 * Runs a reusable sparkle by its age. _set picks a random size and keeps the hero's step,
 * play_loop moves the sparkle by that step's sign, and after 48 moves the next call hides it
 * through _del. The picture is shared, and _remove only lets go of it.
 */
#include "clips/stage30/KiraEffect.h"

#include "common/MyUtil.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"

namespace {
// The library builds a sparkle with the library's own picture; the run gives its own.
struct Registration {
    Registration() {
        rt::ClassRegistry::instance().add<KiraEffect>(KiraEffect::CLASS_NAME, [](const rt::ClassRegistry::Args&) {
            return std::make_shared<KiraEffect>(nullptr);
        });
    }
};
const Registration registration;
}  // namespace

KiraEffect::KiraEffect(std::shared_ptr<rt::BitmapData> picture)
    : rt::MovieClip(std::string(CLASS_NAME)), bitmapdata(std::move(picture)) {
    // Drops anything already placed or drawn here, so that the bitmap is the only child.
    removeChildren();
    graphics().clear();
    bitmap = std::make_shared<rt::Bitmap>(bitmapdata, true);
    addChild(bitmap);
    setVisible(false);
}

void KiraEffect::_set(int heroStep) {
    // A draw of 5 gives a scale of 1/3, a draw of 10 gives 2/3.
    const double s = 0.1 * MyUtil::xGetRandom(5, 10) * 2 / 3;
    // Without a picture, as when the library builds the sparkle or after _remove, the size counts
    // as 0.
    const double w = bitmapdata ? bitmapdata->width() : 0;
    const double h = bitmapdata ? bitmapdata->height() : 0;
    bitmap->setScaleX(s);
    bitmap->setScaleY(s);
    // Centres the scaled picture on the clip's origin: a width of 30 at scale 1/3 is placed at x
    // -5.
    bitmap->setX(-w * s / 2);
    bitmap->setY(-h * s / 2);
    moveCnt = 0;
    setAlpha(1);
    stat = STAT_ACTIVE;
    setVisible(true);
    shSpeedX = heroStep;
}

void KiraEffect::_del() {
    stat = STAT_DEACTIVE;
    setVisible(false);
}

void KiraEffect::_remove() {
    bitmap->setBitmapData(nullptr);
    bitmapdata.reset();
}

void KiraEffect::play_loop(rt::Event&) {
    if (moveCnt >= MOVE_CNT_MAX) {
        moveCnt = 0;
        _del();
        return;
    }
    ++moveCnt;
    setY(y() - 2);
    // The drift runs against the hero's step; a step of 0 leaves just the small jitter below.
    if (shSpeedX > 0) setX(x() + MyUtil::xGetRandom(0, 3));
    if (shSpeedX < 0) setX(x() + MyUtil::xGetRandom(-3, 0));
    setX(x() + MyUtil::xGetRandom(-1, 1));
    if (moveCnt >= ALPHA_DECLIMENT_CNT) {
        // The extra rise grows by one each call, from 0 at age 24 to 24 at age 48, on top of the
        // steady 2. Alpha is down to about 0 at age 47.
        setY(y() - (moveCnt - ALPHA_DECLIMENT_CNT));
        setAlpha(alpha() + ALPHA_DECLIMENT_TANNI);
    }
}
