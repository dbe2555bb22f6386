#pragma once
// The tap registry: one record per object, in the order objects were first registered or
// tagged. It turns the pointer events on an object into the game's four inputs (tap, press,
// press-and-release, roll-out while pressed), lightens or darkens a held object and carries
// two integer tags per object. Registered objects stay alive until their record is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/DisplayObjectContainer.h"
#include "system/MyClick.h"

class MyClickManager {
public:
    using Handler = MyClick::Handler;

    explicit MyClickManager(double commonDownMeido = 0);
    ~MyClickManager();
    MyClickManager(const MyClickManager&) = delete;
    MyClickManager& operator=(const MyClickManager&) = delete;

    // Press lightness given to an object at each tap, press or press-and-release registration.
    double commonDownMeido;

    // Tap: a release over the object after a press on it, with no roll-out between.
    void addEventListener(rt::DisplayObject& obj, Handler handler);
    // Press.
    void addEventListenerDown(rt::DisplayObject& obj, Handler handler);
    // Press, then the release that ends it.
    void addEventListenerDownUp(rt::DisplayObject& obj, Handler down, Handler up);
    // Roll-out while pressed; the press state comes from one of the three above.
    void addEventListenerOut(rt::DisplayObject& obj, Handler handler);
    // Every release over the object while clickFlg is true, wherever the press began.
    void addEventListenerUP(rt::DisplayObject& obj, Handler handler);
    // Pointer moves over the object while it is pressed.
    void addEventListenerMove(rt::DisplayObject& obj, Handler handler);
    // The pointer entering the object, pressed or not.
    void addEventListenerOver(rt::DisplayObject& obj, Handler handler);

    // Lightness of a registered object while pressed, and at rest (shown at once); nothing for
    // an unregistered one.
    void setDownMeido(rt::DisplayObject& obj, double v);
    void setDefaultMeido(rt::DisplayObject& obj, double v);

    // Tags, read back from the event's target (the innermost object that took the input).
    void setKey(rt::DisplayObject& obj, std::int32_t key);
    void setKeySUB(rt::DisplayObject& obj, std::int32_t key);
    std::int32_t getKey(const rt::Event& e) const;
    std::int32_t getKeySUB(const rt::Event& e) const;

    void setClickFlg(rt::DisplayObject& obj, bool flg);
    std::optional<bool> getClickFlg(const rt::DisplayObject& obj) const;

    // Detaches and drops the object's record.
    void removeEventListener(const rt::DisplayObject& obj);
    // Drops every record whose object lies inside `container` now, at any depth; the
    // container's own record loses its handlers but keeps its tags.
    void removeEventListenerAll(const rt::DisplayObjectContainer& container);

    // Ends a press in progress without calling anything.
    bool downCancel(const rt::DisplayObject& obj);
    // Pressed, and the pointer still over the object's shape.
    bool is_down(const rt::DisplayObject& obj) const;
    // The first object pressed while the pointer is no longer over its shape.
    rt::DisplayObject* searchUpErrorMC() const;
    void searchDownMC() const {}
    bool hitCheck(const rt::DisplayObject& obj) const;

private:
    MyClick* find(const rt::DisplayObject* obj) const;
    MyClick& record(rt::DisplayObject& obj);
    // What the tap, press and press-and-release registrations share.
    MyClick& registerPress(rt::DisplayObject& obj);
    static bool pointerOver(const MyClick& click);

    std::vector<std::shared_ptr<MyClick>> myClickArr;
};
