#pragma once
// The debug trace of the ad layer: diagnostic lines that nothing in the game connects, so
// they have no visible effect. A sink (the desktop's console, a test) may listen.
#include <functional>
#include <string>

class AdDebugTrace {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& line);
    // An empty function drops the lines again.
    static void setSink(Sink sink);
};
