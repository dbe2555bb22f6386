#pragma once
// Owner-keyed listeners. Adding again with the same type and owner replaces the handler in
// place; a listener added during a dispatch is not called by it; one removed during it is
// not called any more. "enterFrame" listeners also join the frame broadcast, which reaches
// them whether or not their object is on the display tree, in the order they were added.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/Event.h"

namespace rt {

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Handler = std::function<void(Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher();

    void addEventListener(const std::string& type, const void* owner, Handler handler);
    void removeEventListener(const std::string& type, const void* owner);
    // Every listener this owner has on this object.
    void removeEventListenersOf(const void* owner);
    bool hasEventListener(const std::string& type) const;
    // Bubbles through eventParent() when the event bubbles; returns !defaultPrevented.
    bool dispatchEvent(Event& event);

    // The class name written to the trace for events from this object.
    virtual std::string traceClassName() const;

    // Sends the frame event to every enterFrame listener, in the order they were added.
    static void broadcastEnterFrame();
    static std::size_t enterFrameListenerCount();

    // One registration. A replaced or removed record is flagged, never changed, so a
    // dispatch that holds it can still call it safely or skip it.
    struct Listener {
        std::string type;
        const void* owner;
        Handler handler;
        bool removed = false;
    };

protected:
    // The next object on the bubbling path (the display parent).
    virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    void invokeListeners(Event& event);

    std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace rt
