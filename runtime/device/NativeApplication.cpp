/*
 * Turns lifecycle notices into events on the application object and keeps the idle mode, exit
 * request and descriptor. The post calls queue a closure on the platform queue, and deliver later
 * traces the event and dispatches it to the listeners. Requesting exit only stores a code for the
 * front end to read.
 */
#include "device/NativeApplication.h"

#include <cstring>
#include <stdexcept>

#include "core/PlatformQueue.h"
#include "trace/Trace.h"

namespace rt {

namespace {

// Never destroyed: an EventDispatcher's destructor reaches other statics, which may be gone at
// exit.
std::shared_ptr<NativeApplication>& holder() {
    static auto* app = new std::shared_ptr<NativeApplication>(std::make_shared<NativeApplication>());
    return *app;
}

}  // namespace

NativeApplication& NativeApplication::instance() { return *holder(); }

void NativeApplication::reset() { holder() = std::make_shared<NativeApplication>(); }

void NativeApplication::postActivate() { post(Event::ACTIVATE); }
void NativeApplication::postDeactivate() { post(Event::DEACTIVATE); }
void NativeApplication::postExiting() { post(Event::EXITING); }

void NativeApplication::post(const char* type) {
    std::weak_ptr<NativeApplication> weak = std::static_pointer_cast<NativeApplication>(shared_from_this());
    // The weak pointer ties the event to this instance, so after reset it finds nothing to deliver
    // to. type is captured as a bare pointer, so its text must live until delivery.
    postPlatformEvent([weak, type] {
        if (auto self = weak.lock()) self->deliver(type);
    });
}

void NativeApplication::deliver(const char* type) {
    trace("app", {{"op", type}});
    bool exiting = std::strcmp(type, Event::EXITING) == 0;
    Event e(type, false, exiting);
    bool goAhead = dispatchEvent(e);
    // A code already set wins: a listener that calls exit(3) during the exiting event leaves 3,
    // not 0.
    if (exiting && goAhead && !exitCode_) exitCode_ = 0;
}

void NativeApplication::setSystemIdleMode(const std::string& mode) {
    // Checked before anything changes, so a rejected mode leaves the old one in place and no
    // trace.
    if (mode != IDLE_NORMAL && mode != IDLE_KEEP_AWAKE)
        throw std::invalid_argument("unknown system idle mode \"" + mode + "\"");
    idleMode_ = mode;
    trace("app", {{"op", "idleMode"}, {"value", mode}});
}

void NativeApplication::exit(int code) {
    trace("app", {{"op", "exit"}, {"value", code}});
    exitCode_ = code;
}

const ApplicationDescriptor& NativeApplication::descriptor() {
    if (!descriptor_) descriptor_ = ApplicationDescriptor::loadDefault();
    return *descriptor_;
}

}  // namespace rt
