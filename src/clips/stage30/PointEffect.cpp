/*
 * Shows one picture out of a set and moves it by its age. _init must hand over the pictures before
 * _set can show one; _set restarts age and alpha, play_loop advances them, and _del hides the
 * effect for reuse.
 */
#include "clips/stage30/PointEffect.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<PointEffect> registration(PointEffect::CLASS_NAME);
}

PointEffect::PointEffect() : rt::MovieClip(std::string(CLASS_NAME)) {
    setVisible(false);
    setMouseEnabled(false);
    setMouseChildren(false);
}

void PointEffect::_init(std::vector<std::shared_ptr<rt::BitmapData>> pictures) {
    bitmapDataArray = std::move(pictures);
    if (rt::DisplayObject* dummy = getChildByName("dummy_mc")) removeChild(dummy);
}

void PointEffect::_set(int kind) {
    // For a kind without a picture nothing changes, so an effect already running goes on.
    if (kind < 0 || kind >= int(bitmapDataArray.size()) || !bitmapDataArray[std::size_t(kind)]) return;
    const auto& picture = bitmapDataArray[std::size_t(kind)];
    // The bitmap is made once and then given new pictures, so reuse adds no further children.
    if (!bitmap) {
        bitmap = std::make_shared<rt::Bitmap>(picture, true);
        addChild(bitmap);
    } else {
        bitmap->setBitmapData(picture);
    }
    // Centred again at each launch, since the pictures may differ in size.
    bitmap->setX(-picture->width() / 2.0);
    bitmap->setY(-picture->height() / 2.0);
    moveCnt = 0;
    setAlpha(1);
    stat = STAT_ACTIVE;
    setVisible(true);
}

void PointEffect::_del() {
    stat = STAT_DEACTIVE;
    setVisible(false);
}

void PointEffect::play_loop(rt::Event&) {
    if (moveCnt >= MOVE_CNT_MAX) {
        moveCnt = 0;
        _del();
        return;
    }
    ++moveCnt;
    if (moveCnt >= ALPHA_DECLIMENT_CNT) {
        // The rise speeds up from 0 at age 30 to 30 at age 60, while alpha falls to about 0 at age
        // 59.
        setY(y() - (moveCnt - ALPHA_DECLIMENT_CNT));
        setAlpha(alpha() + ALPHA_DECLIMENT_TANNI);
    } else {
        // The sinking slows down: 14.5 at age 1, 0.5 at age 29.
        setY(y() + (SPEED_DECLIMENT_CNT - moveCnt) / 2.0);
    }
}
