/*
 * Measures and hit-tests a shape item by item; a shape without art is never hit.
 */
#include "display/Shape.h"

namespace rt {

Rectangle Shape::contentBoundsWith(const Matrix& m) const {
    Rectangle box;
    for (auto& item : graphics_) box = box.unite(m.transformBox(item.bounds()));
    return box;
}

bool Shape::hitTestContent(Point local) const {
    for (auto& item : graphics_)
        if (item.hitTest(local)) return true;
    return false;
}

}  // namespace rt
