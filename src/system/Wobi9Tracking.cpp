#include "system/Wobi9Tracking.h"

// The hook only keeps its place in the start-up; it reports nothing and asks for nothing.
Wobi9Tracking::Wobi9Tracking(int, const std::string&) {}
