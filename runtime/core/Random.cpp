#include "core/Random.h"

namespace rt {

Random& Random::instance() {
    static Random r;
    return r;
}

double Random::next() {
    // 53 random bits, so every double in [0, 1) on the grid can come and 1 never does.
    return double(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace rt
