#pragma once
// Random input for robustness runs: presses, moves, releases and drags at random stage
// points and on random objects that listen for the pointer, and now and then a suspend
// followed by a resume. It knows nothing of the game: targets are found by walking the
// display tree. The same seed on the same build gives the same run.
#include <cstdint>
#include <random>
#include <vector>

#include "core/Geometry.h"

namespace rt {
class DisplayObject;
}

namespace app {

class ScriptRunner;

class Monkey {
public:
    Monkey(ScriptRunner& runner, std::uint64_t seed);

    // Sends input for `ticks` ticks and runs them. Ends pressed or suspended states before it
    // returns, so the script goes on from a released pointer and an active application.
    void run(std::int64_t ticks);

    // Shown objects with a pointer listener and a size, topmost last (tree order).
    static std::vector<rt::DisplayObject*> tappables(rt::DisplayObject& root);

private:
    void act();
    void actPressed();
    void actReleased();
    void suspend();
    void resume();
    void pressAt(rt::Point p);
    void settle();

    double chance() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    rt::Point anywhere();
    rt::Point near(rt::Point p, double reach);
    // A random point inside a random tappable object, or anywhere when there is none.
    rt::Point onSomething();

    ScriptRunner& runner_;
    std::mt19937_64 rng_;
    bool pressed_ = false;
    rt::Point at_{0, 0};
    std::int64_t resumeIn_ = 0;  // ticks left while suspended; 0 when active
};

}  // namespace app
