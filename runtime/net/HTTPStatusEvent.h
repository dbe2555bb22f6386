#pragma once
#include "events/Event.h"

namespace rt {

// The HTTP status of a response, sent before its completion or its I/O error; 0 when no
// response came at all.
class HTTPStatusEvent : public Event {
public:
    static constexpr const char* HTTP_STATUS = "httpStatus";

    explicit HTTPStatusEvent(int status) : Event(HTTP_STATUS), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

}  // namespace rt
