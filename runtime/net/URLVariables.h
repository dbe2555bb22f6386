#pragma once
// Name/value pairs of a query string, kept in the order they were set or read, so a built
// query is always the same text ("ram=12&os=2").
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace rt {

class URLVariables {
public:
    URLVariables() = default;

    // Reads "a=1&b=x%20y" (form encoding, '+' is a space). Nothing when the text is not
    // URL-encoded name=value pairs: empty, a pair without '=', or an empty name. Empty parts
    // ("a=1&&b=2", a trailing '&') are skipped.
    static std::optional<URLVariables> decode(std::string_view text);

    // Replaces the first pair of that name in place, or adds one at the end. The value is
    // written as its text (Value::toString).
    void set(std::string_view name, const Value& value);
    // The first value of that name.
    std::optional<std::string> get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name).has_value(); }
    bool empty() const { return pairs_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

    // "name=value&..." in order, names and values percent-encoded.
    std::string toString() const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace rt
