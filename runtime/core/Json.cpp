/*
 * Converts recursively between the runtime's dynamic values and the JSON library's tree, and
 * between that tree and text. Writing goes from Value through valueToJson to dump; reading goes
 * from the parser through jsonToValue. Several kinds merge on the way out, so a round trip need
 * not restore the original kind: vectors and byte arrays come back as plain arrays.
 */
#include "core/Json.h"

#include <cmath>

namespace rt {

Json valueToJson(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return nullptr;
        case ValueKind::Boolean: return v.toBoolean();
        case ValueKind::Int: return v.toInt();
        case ValueKind::UInt: return v.toUInt();
        case ValueKind::Number: {
            double d = v.toNumber();
            if (std::isnan(d) || std::isinf(d)) return nullptr;
            // Whole numbers are written as integers, so 5.0 gives 5 rather than 5.0. Below 9e15 a
            // whole double is exact and fits 64 bits; larger ones stay doubles.
            if (d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<std::int64_t>(d);
            return d;
        }
        case ValueKind::String: return v.str();
        case ValueKind::Array:
        case ValueKind::Vector: {
            Json arr = Json::array();
            const auto& items = v.isArray() ? v.array().items : v.vector().items;
            // An undefined item becomes null here instead of being dropped, which keeps the later
            // items at their positions.
            for (const auto& item : items) arr.push_back(valueToJson(item));
            return arr;
        }
        case ValueKind::Object: {
            Json obj = Json::object();
            for (const auto& [k, m] : v.object().members)
                if (!m.isUndefined()) obj[k] = valueToJson(m);
            return obj;
        }
        case ValueKind::Bytes: {
            Json arr = Json::array();
            for (auto b : v.bytes().bytes) arr.push_back(int(b));
            return arr;
        }
    }
    return nullptr;
}

Value jsonToValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return Value(nullptr);
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            auto i = j.get<std::int64_t>();
            // Integers outside the signed 32-bit range become Number: 3000000000 is above
            // 2147483647 and is held as a double.
            if (i >= INT32_MIN && i <= INT32_MAX) return Value(int(i));
            return Value(double(i));
        }
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            std::vector<Value> items;
            for (const auto& e : j) items.push_back(jsonToValue(e));
            return Value::makeArray(std::move(items));
        }
        case Json::value_t::object: {
            Value obj = Value::makeObject();
            for (auto it = j.begin(); it != j.end(); ++it) obj.set(it.key(), jsonToValue(it.value()));
            return obj;
        }
        default: return Value();
    }
}

std::string stringifyJson(const Value& v) { return valueToJson(v).dump(); }

std::optional<Value> parseJson(std::string_view text) {
    // The last argument turns parser exceptions off; a bad text yields a discarded value instead.
    // The text "null" is valid and gives a null Value, not nullopt.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return jsonToValue(j);
}

}  // namespace rt
