#pragma once
// The install-tracking hook, built on iOS while the install report has not succeeded. Every
// operation does nothing; `startSafari` stays false, so no resume skips the own
// interstitial's resume display on its account.
#include <string>

namespace rt {
class Event;
}

class Wobi9Tracking {
public:
    Wobi9Tracking(int appID, const std::string& host);

    void getSS() {}
    void _setNotified(int) {}
    int _isNotified() const { return 0; }
    void check_start() {}
    void _check_start_loop(rt::Event&) {}
    void _complete(rt::Event&) {}
    void _abortLoading(rt::Event&) {}
    void _error(rt::Event&) {}

    bool startSafari = false;
};
