#pragma once
// What to fetch: an address and the query pairs to add to it. Only GET is supported.
#include <string>

#include "net/URLVariables.h"

namespace rt {

struct URLRequest {
    std::string url;
    URLVariables data;

    // The address with `data` appended as its query ('?' or '&'), before any fragment.
    std::string fullUrl() const;
};

}  // namespace rt
