/*
 * Delivers events to owner-keyed listeners in two ways. dispatchEvent runs the target's listeners
 * and then, for a bubbling event, those of its parents; broadcastEnterFrame walks one process-wide
 * list that adding and removing listeners keeps in step with the per-object lists. Both work on
 * snapshots, so handlers may add or remove listeners meanwhile, and the removed flag on the shared
 * record tells a snapshot to skip it. Nothing here takes a lock, so all of it belongs on one
 * thread.
 */
#include "events/EventDispatcher.h"

#include <algorithm>
#include <typeinfo>

#include "display/DisplayObject.h"
#include "events/MouseEvent.h"
#include "trace/Trace.h"

namespace rt {

namespace {

// The raw pointer identifies the object and becomes the event's target; the weak one lets the
// broadcast hold the object during a call without keeping it alive between frames.
struct BroadcastEntry {
    EventDispatcher* dispatcher;
    std::weak_ptr<EventDispatcher> keep;
    std::shared_ptr<EventDispatcher::Listener> listener;
};

// Never destroyed: dispatchers held in statics may unregister after static destruction began.
std::vector<BroadcastEntry>& broadcastList() {
    static auto* list = new std::vector<BroadcastEntry>();
    return *list;
}

bool isQuietEvent(const std::string& type) {
    // Frame, pointer, sound and display-list events are not traced.
    return type == Event::ENTER_FRAME || type == Event::SOUND_COMPLETE || type == Event::ADDED ||
           type == Event::ADDED_TO_STAGE || type == Event::REMOVED || type == Event::REMOVED_FROM_STAGE ||
           type == Event::MOUSE_LEAVE || MouseEvent::isPointerType(type);
}

}  // namespace

DisplayObject* Event::targetObject() const { return dynamic_cast<DisplayObject*>(target_); }
DisplayObject* Event::currentTargetObject() const { return dynamic_cast<DisplayObject*>(currentTarget_); }

bool MouseEvent::isPointerType(const std::string& type) {
    return type == MOUSE_DOWN || type == MOUSE_UP || type == CLICK || type == MOUSE_MOVE || type == MOUSE_OVER ||
           type == MOUSE_OUT || type == ROLL_OVER || type == ROLL_OUT || type == RELEASE_OUTSIDE;
}

EventDispatcher::~EventDispatcher() {
    // A snapshot still being walked may hold these records; the flag stops it from calling
    // handlers of a destroyed object.
    for (auto& l : listeners_) l->removed = true;
    std::erase_if(broadcastList(), [this](const BroadcastEntry& e) { return e.dispatcher == this; });
}

void EventDispatcher::addEventListener(const std::string& type, const void* owner, Handler handler) {
    auto fresh = std::make_shared<Listener>(Listener{type, owner, std::move(handler)});
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](auto& l) { return l->type == type && l->owner == owner; });
    std::shared_ptr<Listener> old;
    if (it != listeners_.end()) {
        old = *it;
        // The old record is flagged and a new one takes its slot, so a running dispatch neither
        // calls the old handler nor meets the new one.
        old->removed = true;
        *it = fresh;
    } else {
        listeners_.push_back(fresh);
    }
    if (type != Event::ENTER_FRAME) return;
    // weak_from_this is empty while no shared_ptr owns the object, as in its constructor, so the
    // broadcast judges an entry by its removed flag and not by this pointer.
    BroadcastEntry entry{this, weak_from_this(), fresh};
    auto& list = broadcastList();
    if (old) {
        for (auto& e : list) {
            if (e.listener == old) {
                e = entry;  // a replacement keeps its place in the broadcast order
                return;
            }
        }
    }
    list.push_back(std::move(entry));
}

void EventDispatcher::removeEventListener(const std::string& type, const void* owner) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](auto& l) { return l->type == type && l->owner == owner; });
    if (it == listeners_.end()) return;
    // This copy keeps the record alive past the erase, for the search of the broadcast list below.
    auto removed = *it;
    removed->removed = true;
    listeners_.erase(it);
    if (type == Event::ENTER_FRAME)
        std::erase_if(broadcastList(), [&](const BroadcastEntry& e) { return e.listener == removed; });
}

void EventDispatcher::removeEventListenersOf(const void* owner) {
    // The types are copied first because removeEventListener erases from listeners_, which would
    // invalidate a loop running over it.
    std::vector<std::string> types;
    for (auto& l : listeners_)
        if (l->owner == owner) types.push_back(l->type);
    for (auto& t : types) removeEventListener(t, owner);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](auto& l) { return l->type == type; });
}

void EventDispatcher::invokeListeners(Event& event) {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
        if (l->removed || l->type != event.type()) continue;
        event.currentTarget_ = this;
        if (auto* me = dynamic_cast<MouseEvent*>(&event)) {
            if (auto* obj = dynamic_cast<DisplayObject*>(this)) {
                // Worked out again before each handler call, so a bubbling event shows every
                // display parent the pointer in its own coordinates.
                Point p = obj->globalToLocal({me->stageX, me->stageY});
                me->localX = p.x;
                me->localY = p.y;
            }
        }
        l->handler(event);  // the snapshot keeps the record (and its handler) alive
        if (event.stoppedNow_) break;
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // A handler may release the last owner of this object; the local reference keeps it alive
    // until the dispatch ends.
    auto keepSelf = weak_from_this().lock();
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;
    if (!isQuietEvent(event.type())) trace("event", {{"type", event.type()}, {"target", traceClassName()}});

    // The path is fixed before any handler runs.
    std::vector<std::shared_ptr<EventDispatcher>> keep;
    std::vector<EventDispatcher*> path;
    if (event.bubbles()) {
        for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) {
            path.push_back(p);
            keep.push_back(p->weak_from_this().lock());
        }
    }
    event.phase_ = Event::AT_TARGET;
    invokeListeners(event);
    event.phase_ = Event::BUBBLING_PHASE;
    for (EventDispatcher* p : path) {
        if (event.stopped_) break;
        p->invokeListeners(event);
    }
    event.currentTarget_ = nullptr;
    return !event.defaultPrevented_;
}

std::string EventDispatcher::traceClassName() const {
    return typeid(*this).name();
}

void EventDispatcher::broadcastEnterFrame() {
    auto snapshot = broadcastList();
    Event ev(Event::ENTER_FRAME);
    for (auto& e : snapshot) {
        if (e.listener->removed) continue;
        auto keepSelf = e.keep.lock();
        ev.target_ = ev.currentTarget_ = e.dispatcher;
        // One event object serves all entries, so flags set by one handler are cleared before the
        // next.
        ev.stopped_ = ev.stoppedNow_ = false;
        e.listener->handler(ev);
    }
}

std::size_t EventDispatcher::enterFrameListenerCount() { return broadcastList().size(); }

}  // namespace rt
