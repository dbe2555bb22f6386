#pragma once
// Value <-> JSON through nlohmann-json, in the platform's output form: object members
// in insertion order, no spaces ({"key":"1","value":"success"}).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"

namespace rt {

using Json = nlohmann::ordered_json;

Json valueToJson(const Value& v);
Value jsonToValue(const Json& j);

// JSON.stringify: undefined members are left out; NaN and infinities write null.
std::string stringifyJson(const Value& v);
// JSON.parse: nothing on a text that is no JSON.
std::optional<Value> parseJson(std::string_view text);

}  // namespace rt
