/*
 * Schedules expiries on the player's clock and reports them as events. start registers the timer
 * with the current player, whose deliveries call fireDue until stop removes it. A timer that has
 * used up its repeats starts again only after reset.
 */
#include "player/Timer.h"

#include "player/Player.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}

Timer::~Timer() {
    if (running_ && Player::current()) Player::current()->removeTimer(this);
}

void Timer::start() {
    if (running_ || !Player::current()) return;
    if (repeat_ > 0 && count_ >= repeat_) return;
    running_ = true;
    next_ = Player::current()->clock().nowMs() + delay_;
    Player::current()->addTimer(this);
}

void Timer::stop() {
    if (!running_) return;
    running_ = false;
    if (Player::current()) Player::current()->removeTimer(this);
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delay_ = ms;
    if (running_ && Player::current()) next_ = Player::current()->clock().nowMs() + delay_;
}

void Timer::fireDue(double nowMs) {
    auto keep = weak_from_this().lock();
    // A timer fires at most once per delivery, as the platform does when frames run late.
    if (!running_ || nowMs + 1e-9 < next_) return;
    ++count_;
    next_ += delay_;
    // With a delay of 100 and an expiry due at 100, firing at 130 sets the next to 200; firing at
    // 250 sets it to 350, dropping the missed one.
    if (next_ <= nowMs) next_ = nowMs + delay_;
    Event tick(TIMER);
    dispatchEvent(tick);
    // A tick handler may already have stopped the timer, and then no completion is sent.
    if (repeat_ > 0 && count_ >= repeat_ && running_) {
        stop();
        Event done(TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

}  // namespace rt
