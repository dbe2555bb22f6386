#pragma once
// The one random source of the runtime (Math.random): uniform reals in [0, 1), seedable
// so that runs repeat.
#include <cstdint>
#include <random>

namespace rt {

class Random {
public:
    static Random& instance();
    void seed(std::uint64_t s) { engine_.seed(s); }
    double next();  // [0, 1)

private:
    std::mt19937_64 engine_{20261227};
};

inline double random() { return Random::instance().next(); }

}  // namespace rt
