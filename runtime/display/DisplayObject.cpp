/*
 * Transforms, bounds, hit tests and frame-work marks shared by everything on the display tree.
 * Coordinates pass between objects through concatenatedMatrix(), which climbs the parent_
 * pointers; bounds and hits end in the virtual content methods that subclasses fill in. Setters
 * used by scripts raise scripted_, while the timeline's writes leave it alone. Marks for the frame
 * walks travel up the tree in noteFrameWork() and are cleared by settleFrameWork().
 */
#include "display/DisplayObject.h"

#include <cmath>
#include <typeinfo>

#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"

namespace rt {

namespace {
std::uint64_t g_tick = 0;
}

std::uint64_t currentTick() { return g_tick; }

std::uint64_t nextWalkStamp() {
    // Stamps start at 1 while an object's walkStamp starts at 0, so a new object never looks
    // visited already.
    static std::uint64_t stamp = 0;
    return ++stamp;
}
void setCurrentTick(std::uint64_t t) { g_tick = t; }

DisplayObject::DisplayObject() : bornTick_(g_tick) {}

DisplayObject::~DisplayObject() {
    // The mask's user count must drop here too, or isMask() would stay true on a mask that
    // outlives this object.
    if (mask_) mask_->maskUsers_--;
}

void DisplayObject::setRotation(double deg) {
    // The platform keeps rotation within -180..180.
    double r = std::fmod(deg, 360.0);
    // 270 becomes -90 and -270 becomes 90; 180 and -180 both stay as they are.
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    rotation_ = r;
    scripted_ = true;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform result = color_;
    // Each ancestor's transform goes outside the result so far, so the order of the climb matters.
    for (const DisplayObject* p = parent_; p; p = p->parent_) result = p->color_.concat(result);
    return result;
}

double DisplayObject::width() const { return boundsWith(matrix()).width; }
double DisplayObject::height() const { return boundsWith(matrix()).height; }

void DisplayObject::setWidth(double w) {
    // Measures the width as it would be at scaleX 1, then scales to fit: unrotated content 50 wide
    // set to 100 gets scaleX 2. Without any width there is nothing to divide by, and the scale
    // stays.
    Matrix unscaled = Matrix::compose(0, 0, 1, scaleY_, rotation_);
    double base = boundsWith(unscaled).width;
    if (base > 0) setScaleX(w / base);
}

void DisplayObject::setHeight(double h) {
    Matrix unscaled = Matrix::compose(0, 0, scaleX_, 1, rotation_);
    double base = boundsWith(unscaled).height;
    if (base > 0) setScaleY(h / base);
}

Stage* DisplayObject::stage() const {
    return dynamic_cast<Stage*>(root());
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (mask_) mask_->maskUsers_--;
    mask_ = std::move(m);
    if (mask_) mask_->maskUsers_++;
}

// Splits the matrix into position, scale and rotation; skew has no field and is lost. A mirror
// image is always put on scaleY_: a = -1, d = 1 comes out as scaleX 1, scaleY -1 and rotation 180.
void DisplayObject::setMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.a * m.d - m.b * m.c < 0) scaleY_ = -scaleY_;
    rotation_ = std::atan2(m.b, m.a) * 180.0 / M_PI;
    scripted_ = true;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    if (!space || space == this) return boundsWith(Matrix{});
    // Goes up from this object to the top, then down into space, so both should hang on the same
    // tree.
    Matrix m = space->concatenatedMatrix().inverted() * concatenatedMatrix();
    return boundsWith(m);
}

Rectangle DisplayObject::boundsWith(const Matrix& toSpace) const { return contentBoundsWith(toSpace); }

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (!shapeFlag) {
        // The bounds are taken in the root's coordinates, which are the stage's own when the
        // object is on the display tree.
        Rectangle b = getBounds(root());
        return stageX >= b.left() && stageX <= b.right() && stageY >= b.top() && stageY <= b.bottom() &&
               !b.isEmpty();
    }
    return hitTestLocal(globalToLocal({stageX, stageY}));
}

bool DisplayObject::hitTestLocal(Point local) const { return hitTestContent(local); }

double DisplayObject::mouseX() const {
    Stage* s = stage();
    // Off the display tree root() is no Stage, so the cast in stage() gives null and the pointer
    // reads as 0.
    return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal(s->pointer()).y : 0;
}

std::string DisplayObject::traceClassName() const {
    if (!className_.empty()) return className_;
    return kindName();
}

// Of the colour transform only the alpha multiplier is written; tints set elsewhere survive.
void DisplayObject::setTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha) {
    x_ = x;
    y_ = y;
    scaleX_ = sx;
    scaleY_ = sy;
    rotation_ = rot;
    color_.alphaMultiplier = alpha;
}

void DisplayObject::settleFrameWork() {
    if (hasOwnFrameWork()) return;  // still set: it was set for the walk to come here
    DisplayObjectContainer* container = asContainer();
    // A container stays marked while a child may have work; an object that holds no children is
    // cleared.
    frameWork_ = container && container->anyChildWork();
}

void DisplayObject::noteFrameWork() {
    frameWork_ = true;
    DisplayObject* marked = this;
    for (DisplayObjectContainer* p = parent_; p; p = p->parent_) {
        bool fresh = p->markChildWork(*marked);
        bool had = p->frameWork_;
        p->frameWork_ = true;
        // Stopping early needs both: the parent already knew of this child and was itself marked.
        // If either was missing, the ancestors may not be marked yet and the climb goes on.
        if (!fresh && had) return;  // already marked, and so is everything above it
        marked = p;
    }
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

}  // namespace rt
