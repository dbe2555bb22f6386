/*
 * Parses query text into an ordered list of pairs and writes it back. decode fills the list, set
 * and get search it from the front, and toString encodes it again. Decoding can leave duplicate
 * names, and set and get then touch the first only.
 */
#include "net/URLVariables.h"

#include "net/UrlEncoding.h"

namespace rt {

std::optional<URLVariables> URLVariables::decode(std::string_view text) {
    URLVariables out;
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        std::string_view segment = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (segment.empty()) continue;
        std::size_t eq = segment.find('=');
        if (eq == std::string_view::npos || eq == 0) return std::nullopt;
        // Splitting comes before decoding, so an encoded %26 or %3D stays data; "a=b=c" gives the
        // value "b=c".
        out.pairs_.emplace_back(percentDecode(segment.substr(0, eq), true), percentDecode(segment.substr(eq + 1), true));
    }
    if (out.pairs_.empty()) return std::nullopt;
    return out;
}

void URLVariables::set(std::string_view name, const Value& value) {
    std::string text = value.toString();
    for (auto& [n, v] : pairs_) {
        if (n == name) {
            v = std::move(text);
            return;
        }
    }
    pairs_.emplace_back(std::string(name), std::move(text));
}

std::optional<std::string> URLVariables::get(std::string_view name) const {
    for (const auto& [n, v] : pairs_)
        if (n == name) return v;
    return std::nullopt;
}

std::string URLVariables::toString() const {
    std::string out;
    for (const auto& [n, v] : pairs_) {
        // A pair writes at least '=', so out is empty only before the first one.
        if (!out.empty()) out += '&';
        out += encodeQueryComponent(n);
        out += '=';
        out += encodeQueryComponent(v);
    }
    return out;
}

}  // namespace rt
