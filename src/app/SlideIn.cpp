/*
 * Eases by whole-pixel distances; the caller repeats step until it returns true at the exact
 * target.
 */
#include "app/SlideIn.h"

bool SlideIn::step(rt::DisplayObject& obj, int x, int y) {
    const int dx = int(x - obj.x());
    const int dy = int(y - obj.y());
    if (dx * dx + dy * dy < 25) {
        obj.setX(x);
        obj.setY(y);
        return true;
    }
    obj.setX(obj.x() + dx * 0.3);
    obj.setY(obj.y() + dy * 0.3);
    return false;
}
