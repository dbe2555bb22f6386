#pragma once
// Platform events waiting for the next frame: timer expiries, HTTP completions, native
// status events, application events and sound completions are posted here (from any
// thread) and delivered on the main thread at the start of the next tick, in order.
#include <deque>
#include <functional>
#include <mutex>

namespace rt {

class PlatformQueue {
public:
    static PlatformQueue& instance();

    void post(std::function<void()> fn);
    // Runs everything posted before the call; what those handlers post waits for the next drain.
    void drain();
    bool empty() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

inline void postPlatformEvent(std::function<void()> fn) { PlatformQueue::instance().post(std::move(fn)); }

}  // namespace rt
