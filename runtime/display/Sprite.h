#pragma once
#include "display/Art.h"
#include "display/DisplayObjectContainer.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
public:
    ~Sprite() override;

    // Vector drawing of the sprite itself, below its children.
    Art& graphics() { return graphics_; }
    const Art& graphics() const { return graphics_; }

    // Another object that stands for this one in pointer hit tests (it may be hidden).
    DisplayObject* hitArea() const { return hitArea_.lock().get(); }
    void setHitArea(DisplayObject* area);

    const char* kindName() const override { return "Sprite"; }
    bool buttonMode = false;
    bool useHandCursor = true;

    // The art items shown now (a clip shows those of its current frame).
    virtual bool artShows(const ArtItem&) const { return true; }

protected:
    Rectangle contentBoundsWith(const Matrix& m) const override;
    bool hitTestContent(Point local) const override;

private:
    Art graphics_;
    std::weak_ptr<DisplayObject> hitArea_;
};

}  // namespace rt
