#include "display/Bitmap.h"

namespace rt {

Rectangle Bitmap::contentBoundsWith(const Matrix& m) const {
    if (!data_ || data_->width() == 0) return {};
    return m.transformBox(data_->rect());
}

bool Bitmap::hitTestContent(Point local) const {
    // A bitmap counts by its rectangle.
    return data_ && data_->rect().contains(local.x, local.y);
}

}  // namespace rt
