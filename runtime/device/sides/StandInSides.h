#pragma once
// The stand-in native sides of the three extensions the game uses: the ad network, the
// analytics service and the share and advertising-id service. The front ends register them
// at start; without them each extension is missing and the game's bridges run on their
// defaults.
#include "core/Json.h"

namespace rt {

void registerStandInSides();
// Steers the sides from a settings object {"<extension id>": {"<key>": value, ...}, ...},
// as the runner's `native EXT KEY VALUE` does; values that are no text are written as JSON.
void applyStandInSettings(const Json& settings);

}  // namespace rt
