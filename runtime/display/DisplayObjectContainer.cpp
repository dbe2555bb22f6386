/*
 * Keeps an ordered list of children and, beside it, one byte a child that says whether the child
 * may have frame work. Adding runs through attach, which checks the child and takes it from its
 * old parent, and then insertAt; removing ends in detach. Both vectors must change together at the
 * same index, or a walk would read another child's flag. A change of the list or its order also
 * raises version_, by which forEachChildSafely notices that its callback altered the list under
 * it.
 */
#include "display/DisplayObjectContainer.h"

#include <algorithm>

#include "display/MovieClip.h"
#include "display/Sprite.h"

namespace rt {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children that outlive their container (held elsewhere) must not point back at it.
    for (auto& c : children_) {
        // Tested first because a child's parent and its timeline owner are separate links, each
        // cleared only if it names this container.
        if (c->parent_ == this) c->parent_ = nullptr;
        if (c->timelineOwner_ == this) c->setTimelinePlacement(nullptr, -1);
    }
}

void DisplayObjectContainer::attach(Ptr& child) {
    // All checks come before the first change, so a refused child keeps its old parent and place.
    if (!child) throw DisplayListError("addChild: the child is null");
    if (child.get() == this) throw DisplayListError("addChild: an object cannot be its own child");
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get()))
        if (asContainer->contains(this)) throw DisplayListError("addChild: an object cannot contain its ancestor");
    // This also runs when the old parent is this container, so the list is one shorter before the
    // insertion. It goes to detach directly, so a move sends no REMOVED event.
    if (child->parent_) child->parent_->detach(child.get());
    child->parent_ = this;
    ++version_;
}

void DisplayObjectContainer::detach(DisplayObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr keep = *it;  // the caller may hold the last other reference
    // The flag goes first, while the iterator still gives the index. Children above the gap now
    // have a slotHint_ one too high, which slotOf corrects when asked.
    childWork_.erase(childWork_.begin() + (it - children_.begin()));
    children_.erase(it);
    ++version_;
    keep->parent_ = nullptr;
}

void DisplayObjectContainer::insertAt(Ptr child, int index) {
    // Read before the insertion, since std::move leaves child empty. version_ is not raised here:
    // callers run attach first, which does it.
    bool work = child->mayHaveFrameWork();
    child->slotHint_ = std::size_t(index);
    children_.insert(children_.begin() + index, std::move(child));
    childWork_.insert(childWork_.begin() + index, work ? 1 : 0);
    if (work) noteFrameWork();
}

// slotHint_ is only a guess that moves and removals leave stale, so it counts only if that slot
// really holds the child. Otherwise a search finds the place and stores it. For an object not in
// the list the result is children_.size(), which markChildWork rejects by its range check.
std::size_t DisplayObjectContainer::slotOf(DisplayObject& child) {
    std::size_t hint = child.slotHint_;
    if (hint < children_.size() && children_[hint].get() == &child) return hint;
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
    child.slotHint_ = std::size_t(it - children_.begin());
    return child.slotHint_;
}

bool DisplayObjectContainer::markChildWork(DisplayObject& child) {
    std::size_t i = slotOf(child);
    if (i >= childWork_.size() || childWork_[i]) return false;
    childWork_[i] = 1;
    return true;
}

std::size_t DisplayObjectContainer::searchWork(std::size_t from) const {
    if (from >= childWork_.size()) return childWork_.size();
    // memchr looks for the byte 1 exactly, so flags must be 0 or 1 and no other true value. With
    // flags 0,0,1,0 a search from 0 gives 2 and one from 3 gives 4, the size, meaning none.
    auto* found = static_cast<const std::uint8_t*>(std::memchr(childWork_.data() + from, 1, childWork_.size() - from));
    return found ? std::size_t(found - childWork_.data()) : childWork_.size();
}

DisplayObject* DisplayObjectContainer::addChild(Ptr child) {
    // A null child passes through here and is refused by attach.
    return addChildAt(child, child && child->parent_ == this ? numChildren() - 1 : numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(Ptr child, int index) {
    bool sameParent = child && child->parent_ == this;
    // A child already here leaves the list before it goes back in. With three children, re-adding
    // one allows indexes 0 to 2, while a newcomer may also take 3.
    int limit = sameParent ? numChildren() - 1 : numChildren();
    if (index < 0 || index > limit) throw DisplayListError("addChildAt: index " + std::to_string(index) + " out of range");
    attach(child);
    insertAt(child, index);
    // Sent after the insertion, so listeners find the child in its new place. The local Ptr keeps
    // it alive while they run.
    if (child->hasEventListener(Event::ADDED)) {
        Event e(Event::ADDED);
        child->dispatchEvent(e);
    }
    return child.get();
}

void DisplayObjectContainer::insertChildRaw(Ptr child, int index) {
    attach(child);
    // numChildren() is read after attach, so the clamp fits the list without the child: depth 9
    // among four others becomes 4. No ADDED event is sent.
    insertAt(std::move(child), std::clamp(index, 0, numChildren()));
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) throw DisplayListError("removeChild: the object is not a child of the caller");
    return removeChildAt(i);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren())
        throw DisplayListError("removeChildAt: index " + std::to_string(index) + " out of range");
    Ptr child = children_[index];
    // Sent while the child is still in the list, so listeners can see its parent and index.
    if (child->hasEventListener(Event::REMOVED)) {
        Event e(Event::REMOVED);
        child->dispatchEvent(e);
    }
    // Looked up again by pointer, because a listener may have shifted the indexes. If it already
    // took the child out, detach does nothing.
    detach(child.get());
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChildAt(numChildren() - 1);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::childPtr(const DisplayObject* child) const {
    for (auto& c : children_)
        if (c.get() == child) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) throw DisplayListError("setChildIndex: the object is not a child of the caller");
    if (index < 0 || index >= numChildren())
        throw DisplayListError("setChildIndex: index " + std::to_string(index) + " out of range");
    // Holds the child between the erase and the insert, when the list has no reference to it.
    Ptr keep = children_[from];
    std::uint8_t work = childWork_[from];
    children_.erase(children_.begin() + from);
    childWork_.erase(childWork_.begin() + from);
    // The index counts in the list without the child, which makes it the final place: A moved to 2
    // in A,B,C,D gives B,C,A,D.
    children_.insert(children_.begin() + index, keep);
    childWork_.insert(childWork_.begin() + index, work);
    ++version_;
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw DisplayListError("swapChildren: an object is not a child of the caller");
    std::swap(children_[ia], children_[ib]);
    // The flag follows its child; left behind, a busy child could be passed over by the next walk.
    std::swap(childWork_[ia], childWork_[ib]);
    ++version_;
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw DisplayListError("swapChildrenAt: index out of range");
    std::swap(children_[a], children_[b]);
    std::swap(childWork_[a], childWork_[b]);
    ++version_;
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    // Climbs from the object to the root, so the cost is the depth of obj and not the size of this
    // tree. Null gives false.
    for (const DisplayObject* o = obj; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

DisplayObject* DisplayObjectContainer::findPath(const std::string& path) const {
    const DisplayObject* at = this;
    std::size_t start = 0;
    // The test is <= so that a trailing dot counts as one more, empty step. For "a.b" the steps
    // are "a" from 0 and "b" from 2, where no dot is left and the loop ends.
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string step = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        auto* container = dynamic_cast<const DisplayObjectContainer*>(at);
        if (!container) return nullptr;
        at = container->getChildByName(step);
        if (!at) return nullptr;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return const_cast<DisplayObject*>(at);
}

Rectangle DisplayObjectContainer::boundsWith(const Matrix& toSpace) const {
    Rectangle box = contentBoundsWith(toSpace);
    // Each child measures itself straight in the target space through the combined matrix, so
    // nested rotations do not grow the box at every level.
    for (auto& c : children_) box = box.unite(c->boundsWith(toSpace * c->matrix()));
    return box;
}

bool DisplayObjectContainer::hitTestLocal(Point local) const {
    if (hitTestContent(local)) return true;
    for (auto& c : children_) {
        if (c->isMask()) continue;
        // The mask is asked in global coordinates, so it need not share a parent with the child it
        // masks. A point outside the mask misses the child and all below it.
        if (c->mask() && !c->mask()->hitTestPoint(localToGlobal(local).x, localToGlobal(local).y, true)) continue;
        if (c->hitTestLocal(c->matrix().inverted().apply(local))) return true;
    }
    return false;
}

}  // namespace rt
