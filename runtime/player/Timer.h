#pragma once
// A repeating or counted timer on the clock; its "timer" and "timerComplete" events come
// between frames (also while the frame rate is 0).
#include <cstdint>

#include "events/EventDispatcher.h"

namespace rt {

class Timer : public EventDispatcher {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    // repeatCount 0 repeats until stopped.
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    void reset();  // stops and sets the count back to 0
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms);
    int repeatCount() const { return repeat_; }

    std::string traceClassName() const override { return "Timer"; }

    // Called by the player: fires every expiry due by `nowMs`.
    void fireDue(double nowMs);
    double nextDue() const { return next_; }

private:
    double delay_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    double next_ = 0;
};

}  // namespace rt
