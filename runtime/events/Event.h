/*
 * Carries one notification to listeners: a type string, the objects involved and the flags that
 * steer its delivery. The sender creates it and passes it to dispatchEvent, which fills in target,
 * current target and phase. Handlers set flags through the public methods, and the dispatcher
 * checks them between listeners and between objects.
 */
#pragma once
#include <string>

namespace rt {

class EventDispatcher;
class DisplayObject;

class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* CANCEL = "cancel";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* OPEN = "open";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* RESIZE = "resize";

    enum Phase { CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    // The virtual destructor also makes the type polymorphic, which the dispatcher's dynamic_cast
    // to MouseEvent needs.
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The target or current target as a display object, or null.
    DisplayObject* targetObject() const;
    DisplayObject* currentTargetObject() const;
    int eventPhase() const { return phase_; }

    // The current object's remaining listeners still run; dispatchEvent looks at this flag before
    // it moves on to the next parent.
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    // On an event that is not cancelable this does nothing, and dispatchEvent still returns true.
    void preventDefault() { if (cancelable_) defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_, cancelable_;
    // Neither pointer owns its object. currentTarget_ is null again once dispatchEvent returns,
    // while target_ stays set, so read it only while that object lives.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    int phase_ = AT_TARGET;
    bool stopped_ = false, stoppedNow_ = false, defaultPrevented_ = false;
};

}  // namespace rt
