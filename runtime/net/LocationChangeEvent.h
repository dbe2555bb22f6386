#pragma once
#include <string>

#include "events/Event.h"

namespace rt {

// A web view's page is about to go (locationChanging, cancellable: preventDefault keeps the
// page where it is) or has gone (locationChange) to `location`.
class LocationChangeEvent : public Event {
public:
    static constexpr const char* LOCATION_CHANGING = "locationChanging";
    static constexpr const char* LOCATION_CHANGE = "locationChange";

    LocationChangeEvent(std::string type, std::string location)
        : Event(type, false, type == LOCATION_CHANGING), location_(std::move(location)) {}
    const std::string& location() const { return location_; }

private:
    std::string location_;
};

}  // namespace rt
