#pragma once
// The base of everything on the display tree. Objects are held by shared_ptr; a container
// owns its children and parent() is a plain back pointer cleared on removal.
#include <cstdint>
#include <memory>
#include <string>

#include "core/ColorTransform.h"
#include "core/Geometry.h"
#include "events/EventDispatcher.h"

namespace rt {

class DisplayObjectContainer;
class MovieClip;
class Stage;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    std::shared_ptr<DisplayObject> self() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return color_.alphaMultiplier; }
    bool visible() const { return visible_; }
    void setX(double v) { x_ = v; scripted_ = true; }
    void setY(double v) { y_ = v; scripted_ = true; }
    void setScaleX(double v) { scaleX_ = v; scripted_ = true; }
    void setScaleY(double v) { scaleY_ = v; scripted_ = true; }
    void setRotation(double deg);
    void setAlpha(double a) { color_.alphaMultiplier = a; scripted_ = true; }
    void setVisible(bool v) { visible_ = v; }

    const ColorTransform& colorTransform() const { return color_; }
    // Replaces the whole transform, the alpha multiplier included, as the platform does.
    void setColorTransform(const ColorTransform& ct) { color_ = ct; scripted_ = true; }
    // This object's transform composed with every ancestor's (child first, then outward).
    ColorTransform concatenatedColorTransform() const;

    // Width and height of the bounds in the parent's coordinates; setting scales.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Pointer input: whether this object itself may be the target of pointer events.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Sprites, clips, text fields and the stage take pointer input; shapes and bitmaps do not.
    virtual bool isInteractive() const { return false; }

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const;  // null when not on the display tree
    DisplayObject* root() const;  // the topmost ancestor

    // A mask clips this object to the mask's shapes; the mask is not drawn itself.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    bool isMask() const { return maskUsers_ > 0; }

    Matrix matrix() const { return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_); }
    void setMatrix(const Matrix& m);
    // Local to stage coordinates (through every ancestor).
    Matrix concatenatedMatrix() const;
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of everything this object draws (invisible children included), in the
    // coordinates of `space` (null or this: own coordinates).
    Rectangle getBounds(const DisplayObject* space) const;
    // Bounds under a matrix that maps this object's coordinates to the wanted space.
    virtual Rectangle boundsWith(const Matrix& toSpace) const;

    // Stage point against the bounds (shapeFlag false) or the drawn shapes (true);
    // visibility is not considered.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // The drawn shapes of this object and its children at a point in its own coordinates.
    virtual bool hitTestLocal(Point local) const;

    // The pointer in this object's coordinates.
    double mouseX() const;
    double mouseY() const;

    // The registered class name of a class-backed object, or the C++ type otherwise.
    std::string traceClassName() const override;
    // Cheap type tests for the frame loop's walks.
    virtual MovieClip* asMovieClip() { return nullptr; }
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    // The last walk of the frame loop that visited this object (so a walk that has to
    // start over on a changed child list visits nobody twice).
    std::uint64_t walkStamp = 0;
    // Whether the frame loop's walks may find something to do in this subtree: a playing clip
    // or a frame script due. True whenever there is; a walk that passes through and finds
    // nothing left clears it, so that still subtrees cost the walks nothing.
    bool mayHaveFrameWork() const { return frameWork_; }
    // Clears the flag unless this object or a child may still have something to do.
    void settleFrameWork();
    // Something for the frame walks in this object itself (not its children).
    virtual bool hasOwnFrameWork() const { return false; }

    // The platform kind of the object ("MovieClip", "Sprite", "Shape", ...).
    virtual const char* kindName() const { return "DisplayObject"; }
    const std::string& className() const { return className_; }
    void setClassName(std::string c) { className_ = std::move(c); }

    // Timeline bookkeeping, used by MovieClip.
    MovieClip* timelineOwner() const { return timelineOwner_; }
    int placementIndex() const { return placementIndex_; }
    void setTimelinePlacement(MovieClip* owner, int index) { timelineOwner_ = owner; placementIndex_ = index; }
    bool scriptedTransform() const { return scripted_; }
    // Transform writes by the timeline (tweens) that do not mark the object as scripted.
    void setTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha);
    std::uint64_t bornTick() const { return bornTick_; }

    // Hit areas are never targets of their own.
    bool isHitArea() const { return hitAreaUsers_ > 0; }

protected:
    EventDispatcher* eventParent() const override;
    // The drawing of this object alone (children not included), under a matrix.
    virtual Rectangle contentBoundsWith(const Matrix&) const { return {}; }
    virtual bool hitTestContent(Point) const { return false; }
    // This object now has something for the frame walks: it and its ancestors are marked.
    void noteFrameWork();

private:
    friend class DisplayObjectContainer;
    friend class Sprite;
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    ColorTransform color_;
    DisplayObjectContainer* parent_ = nullptr;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
    int hitAreaUsers_ = 0;
    std::string className_;
    MovieClip* timelineOwner_ = nullptr;
    int placementIndex_ = -1;
    bool scripted_ = false;
    std::uint64_t bornTick_ = 0;
    bool frameWork_ = true;       // new objects are visited once before they may be passed over
    std::size_t slotHint_ = 0;    // where it stood in its parent's child list when last looked up
};

// A fresh stamp for one walk over the tree.
std::uint64_t nextWalkStamp();

// The tick counter that new objects record as their birth (set by the player).
std::uint64_t currentTick();
void setCurrentTick(std::uint64_t t);

}  // namespace rt
