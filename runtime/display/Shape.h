#pragma once
#include "display/Art.h"
#include "display/DisplayObject.h"

namespace rt {

// Plain vector art; takes no pointer input of its own.
class Shape : public DisplayObject {
public:
    const char* kindName() const override { return "Shape"; }
    Art& graphics() { return graphics_; }
    const Art& graphics() const { return graphics_; }

protected:
    Rectangle contentBoundsWith(const Matrix& m) const override;
    bool hitTestContent(Point local) const override;

private:
    Art graphics_;
};

}  // namespace rt
