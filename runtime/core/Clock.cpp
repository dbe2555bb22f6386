#include "core/Clock.h"

#include <chrono>

namespace rt {

namespace {
std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock() : startNs_(steadyNs()) {}

double RealClock::nowMs() const { return double(steadyNs() - startNs_) / 1e6; }

double RealClock::wallMs() const {
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count());
}

VirtualClock::VirtualClock(double wallStartMs) : wallStartMs_(wallStartMs) {}

void VirtualClock::onTick(double fps) {
    // With a frame rate of 0 no ticks come; the time still moves by the authored rate's
    // step when a caller ticks anyway, so nothing waits forever.
    double rate = fps > 0 ? fps : 24.0;
    nowMs_ += 1000.0 / rate;
}

}  // namespace rt
