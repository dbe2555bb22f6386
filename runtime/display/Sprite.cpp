/*
 * Links a sprite to its hit area and measures and hit-tests only the art that artShows accepts.
 */
#include "display/Sprite.h"

namespace rt {

Sprite::~Sprite() {
    if (auto area = hitArea_.lock()) area->hitAreaUsers_--;
}

void Sprite::setHitArea(DisplayObject* area) {
    // The old area's count drops before the new one's rises, so setting the same area again leaves
    // it unchanged.
    if (auto old = hitArea_.lock()) old->hitAreaUsers_--;
    hitArea_.reset();
    if (!area) return;
    hitArea_ = area->self();
    area->hitAreaUsers_++;
}

Rectangle Sprite::contentBoundsWith(const Matrix& m) const {
    Rectangle box;
    for (auto& item : graphics_)
        if (artShows(item)) box = box.unite(m.transformBox(item.bounds()));
    return box;
}

bool Sprite::hitTestContent(Point local) const {
    for (auto& item : graphics_)
        if (artShows(item) && item.hitTest(local)) return true;
    return false;
}

}  // namespace rt
