#pragma once
// The gain and pan of a channel. Volume is a plain gain: 1 plays the asset as synthesised,
// above 1 amplifies it (the game uses up to 2.5; the mix clips at full scale).
#include <algorithm>

namespace rt {

struct SoundTransform {
    double volume = 1;
    double pan = 0;  // -1 full left .. 1 full right

    // A centred mono sound plays at full gain on both sides; panning only takes away from
    // the far side, as the platform does.
    float leftGain() const { return float(gain() * (1.0 - std::clamp(pan, 0.0, 1.0))); }
    float rightGain() const { return float(gain() * (1.0 + std::clamp(pan, -1.0, 0.0))); }

private:
    double gain() const { return std::max(volume, 0.0); }
};

}  // namespace rt
