#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/DisplayObject.h"

namespace rt {

// Raised for a bad child index or a child that is not there, as the platform raises RangeError
// and ArgumentError.
class DisplayListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DisplayObjectContainer : public DisplayObject {
public:
    using Ptr = std::shared_ptr<DisplayObject>;

    ~DisplayObjectContainer() override;
    bool isInteractive() const override { return true; }
    DisplayObjectContainer* asContainer() override { return this; }
    // Changes with every change of the child list.
    std::uint64_t childListVersion() const { return version_; }

    // Calls fn on each child in order that may have frame work (see mayHaveFrameWork; the others
    // would give fn nothing to do), safe against changes of the list that fn makes: a child
    // visited once in this walk (same stamp) is not visited again, and children that left the
    // list are not visited. A walk that settles the flags of what it visits lets later walks
    // pass over what it found still.
    template <class Fn>
    void forEachChildSafely(std::uint64_t stamp, Fn&& fn);
    // Whether any child may have frame work.
    bool anyChildWork() const {
        return !childWork_.empty() && std::memchr(childWork_.data(), 1, childWork_.size()) != nullptr;
    }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    int numChildren() const { return int(children_.size()); }
    // Adding a child that has a parent moves it; on top (addChild) or at an index.
    DisplayObject* addChild(Ptr child);
    DisplayObject* addChildAt(Ptr child, int index);
    Ptr removeChild(DisplayObject* child);
    Ptr removeChildAt(int index);
    void removeChildren();
    DisplayObject* getChildAt(int index) const;  // null when out of range
    DisplayObject* getChildByName(const std::string& name) const;  // the first of that name, or null
    Ptr childPtr(const DisplayObject* child) const;
    int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
    // Moves a child to an index; the children between the old and the new place shift by one.
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for this object itself and any descendant.
    bool contains(const DisplayObject* obj) const;

    // A copy of the child list, safe to walk while handlers change the tree.
    std::vector<Ptr> childrenSnapshot() const { return children_; }
    const std::vector<Ptr>& children() const { return children_; }

    // A named child of a given type, or null.
    template <class T>
    T* child(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }
    // Follows "a.b.c" through named children; null when a step is missing.
    DisplayObject* findPath(const std::string& dottedPath) const;

    Rectangle boundsWith(const Matrix& toSpace) const override;
    bool hitTestLocal(Point local) const override;

protected:
    // Timeline children are inserted at a computed depth without the checks of addChildAt.
    void insertChildRaw(Ptr child, int index);

private:
    friend class DisplayObject;
    void attach(Ptr& child);
    void detach(DisplayObject* child);
    void insertAt(Ptr child, int index);
    // Marks a child as having frame work; false when it already was.
    bool markChildWork(DisplayObject& child);
    std::size_t slotOf(DisplayObject& child);
    std::size_t nextWithWork(std::size_t from) const {
        // Busy children often stand together: look at the next one before searching.
        if (from >= childWork_.size() || childWork_[from]) return from;
        return searchWork(from + 1);
    }
    std::size_t searchWork(std::size_t from) const;
    std::vector<Ptr> children_;
    // Beside children_, one byte a child: 1 when it may have frame work. A walk finds the few
    // busy children of a large still container without touching the others.
    std::vector<std::uint8_t> childWork_;
    bool mouseChildren_ = true;
    std::uint64_t version_ = 0;
};

template <class Fn>
void DisplayObjectContainer::forEachChildSafely(std::uint64_t stamp, Fn&& fn) {
    std::uint64_t version = version_;
    for (std::size_t i = nextWithWork(0); i < children_.size(); i = nextWithWork(i + 1)) {
        DisplayObject* child = children_[i].get();
        if (child->walkStamp == stamp) continue;
        child->walkStamp = stamp;
        fn(*child);
        if (version_ != version) {
            // The list changed: finish on a snapshot of it, skipping what was visited. This is
            // rare; every child left is visited, and the flags settle on a later walk.
            auto snapshot = children_;
            for (auto& c : snapshot) {
                if (c->walkStamp == stamp || c->parent() != this) continue;
                c->walkStamp = stamp;
                fn(*c);
            }
            return;
        }
        if (!child->mayHaveFrameWork()) childWork_[i] = 0;
    }
}

}  // namespace rt
