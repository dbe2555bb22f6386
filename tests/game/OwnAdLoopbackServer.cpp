// The runtime tests' loopback HTTP server, built into the game tests once for the own-ad
// tests (the game test target does not list the runtime test helpers' sources).
#include "LoopbackServer.cpp"
