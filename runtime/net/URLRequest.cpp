/*
 * Joins an address and its query pairs into one URL.
 */
#include "net/URLRequest.h"

namespace rt {

std::string URLRequest::fullUrl() const {
    if (data.empty()) return url;
    std::size_t hash = url.find('#');
    std::string base = url.substr(0, hash);
    std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
    // "p" gets '?', "p?a=1" gets '&', while "p?" and "p?a=1&" need nothing.
    char joiner = base.find('?') == std::string::npos ? '?' : (base.back() == '?' || base.back() == '&' ? '\0' : '&');
    if (joiner) base += joiner;
    return base + data.toString() + fragment;
}

}  // namespace rt
