/*
 * A display object whose content is the rectangle of a shared BitmapData; bounds and hits follow
 * that rectangle, so transparent pixels count too.
 */
#pragma once
#include <memory>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"

namespace rt {

// Shows a bitmap; several bitmaps may show one BitmapData. Takes no pointer input.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
        : data_(std::move(data)), smoothing_(smoothing) {}

    const char* kindName() const override { return "Bitmap"; }
    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    // Bounds are worked out from data_ on each query, so a swap needs no other update; null leaves
    // an object with empty bounds that nothing hits.
    void setBitmapData(std::shared_ptr<BitmapData> d) { data_ = std::move(d); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }

protected:
    Rectangle contentBoundsWith(const Matrix& m) const override;
    bool hitTestContent(Point local) const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

}  // namespace rt
