#pragma once
// The application object: lifecycle events (activate, deactivate, exiting) delivered between
// frames, the system idle mode, the exit request the front end reads, and the descriptor.
// The front end posts the lifecycle events when the window or the runner says so.
#include <memory>
#include <optional>
#include <string>

#include "device/ApplicationDescriptor.h"
#include "events/EventDispatcher.h"

namespace rt {

class NativeApplication : public EventDispatcher {
public:
    static constexpr const char* IDLE_NORMAL = "normal";
    static constexpr const char* IDLE_KEEP_AWAKE = "keepAwake";

    static NativeApplication& instance();
    // A fresh instance: no listeners, no exit request, idle mode normal, the descriptor read
    // again. Events posted for the old one are dropped. Do not keep references across it.
    static void reset();

    NativeApplication() = default;  // use instance()

    // Queued for the start of the next frame. An exiting event that no listener prevents
    // requests exit with code 0.
    void postActivate();
    void postDeactivate();
    void postExiting();

    // "normal" or "keepAwake"; anything else throws std::invalid_argument.
    void setSystemIdleMode(const std::string& mode);
    const std::string& systemIdleMode() const { return idleMode_; }

    // Asks the front end to end the run after this frame; the process itself goes on.
    void exit(int code = 0);
    bool exitRequested() const { return exitCode_.has_value(); }
    int exitCode() const { return exitCode_.value_or(0); }

    // Read from the app folder on first use.
    const ApplicationDescriptor& descriptor();

    std::string traceClassName() const override { return "NativeApplication"; }

private:
    void post(const char* type);
    void deliver(const char* type);

    std::string idleMode_ = IDLE_NORMAL;
    std::optional<int> exitCode_;
    std::optional<ApplicationDescriptor> descriptor_;
};

}  // namespace rt
