/*
 * Registers the second symbol's class; the base constructor supplies its scripts.
 */
#include "clips/stage4/Stage4KabutoWalk2.h"

namespace {
const RegisterStageClip<Stage4KabutoWalk2> registration(Stage4KabutoWalk2::CLASS_NAME);
}
