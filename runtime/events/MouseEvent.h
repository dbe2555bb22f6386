/*
 * Adds pointer data to an event: the stage position and button state given by the sender, plus
 * local coordinates that the dispatcher rewrites from the stage position before each handler call
 * on a display object. The types isPointerType accepts are kept out of the event trace.
 */
#pragma once
#include "events/Event.h"

namespace rt {

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* ROLL_OVER = "rollOver";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";

    MouseEvent(std::string type, bool bubbles, double stageX, double stageY, bool buttonDown)
        : Event(std::move(type), bubbles), stageX(stageX), stageY(stageY), buttonDown(buttonDown) {}

    static bool isPointerType(const std::string& type);

    double stageX, stageY;
    bool buttonDown;
    // The pointer in the current target's coordinates (set at each step of the dispatch).
    double localX = 0, localY = 0;
    // Not owned, and null unless someone sets it.
    DisplayObject* relatedObject = nullptr;
};

}  // namespace rt
