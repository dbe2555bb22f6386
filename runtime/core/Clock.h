#pragma once
// The one clock everything reads: milliseconds since start (getTimer), wall-clock time,
// timers and sound positions. Real on the desktop; virtual in the runner and the tests,
// where it moves 1000/fps ms per tick with the fractions carried, so runs repeat exactly.
#include <cstdint>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the application started, as a real.
    virtual double nowMs() const = 0;
    // Wall-clock time in milliseconds since the Unix epoch.
    virtual double wallMs() const = 0;
    // Called by the player once per tick (the virtual clock advances here).
    virtual void onTick(double /*fps*/) {}
    virtual bool isVirtual() const { return false; }
};

class RealClock : public Clock {
public:
    RealClock();
    double nowMs() const override;
    double wallMs() const override;

private:
    std::int64_t startNs_;
};

class VirtualClock : public Clock {
public:
    // The wall clock of a virtual run starts at a fixed instant so traces repeat.
    explicit VirtualClock(double wallStartMs = 1798761600000.0 /* 2027-01-01T00:00:00Z */);
    double nowMs() const override { return nowMs_; }
    double wallMs() const override { return wallStartMs_ + nowMs_; }
    void onTick(double fps) override;
    bool isVirtual() const override { return true; }
    // Moves time without a tick (timers while the frame rate is 0, tests).
    void advance(double ms) { nowMs_ += ms; }

private:
    double wallStartMs_;
    double nowMs_ = 0;
};

}  // namespace rt
