#pragma once
// The one way the ad layer and the share sender leave for the system browser: only absolute
// http and https addresses are handed on; anything else (a script, a file, a custom scheme
// chosen by a page) is dropped.
#include <string>

class WebAddress {
public:
    // An absolute http(s) address without spaces or control characters.
    static bool isWeb(const std::string& url);
    // Opens the address in the system browser when it is one; reports whether it did.
    static bool open(const std::string& url);
};
