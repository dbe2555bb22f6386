/*
 * Implements the dynamic value on top of a variant: plain values sit inside it, containers behind
 * shared pointers. kind() turns the variant's index into a ValueKind, and the conversions,
 * comparisons and copying branch on that. Conversions lean on each other: an array becomes a
 * number through its text, and loose equality reduces a container to text before comparing. Writes
 * through one Value show in all copies that share its container, until deepCopy separates them.
 */
#include "core/Value.h"

#include <cmath>
#include <stdexcept>

#include "core/Convert.h"

namespace rt {

// Linear search in insertion order. The pointer refers into the members vector, so adding or
// erasing a member can invalidate it.
Value* ObjectData::find(std::string_view key) {
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

const Value* ObjectData::find(std::string_view key) const {
    for (auto& [k, v] : members)
        if (k == key) return &v;
    return nullptr;
}

// A missing key is appended as undefined, so even reading through this operator adds a member; use
// find() to look without changing. The reference may dangle once another member is added.
Value& ObjectData::operator[](std::string_view key) {
    if (Value* v = find(key)) return *v;
    members.emplace_back(std::string(key), Value());
    return members.back().second;
}

bool ObjectData::erase(std::string_view key) {
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->first == key) {
            // Later members shift down, so the remaining order is kept. The iterator is invalid
            // afterwards, hence the immediate return.
            members.erase(it);
            return true;
        }
    }
    return false;
}

Value Value::makeArray(std::vector<Value> items) {
    Value v;
    v.v_ = std::make_shared<ArrayData>(ArrayData{std::move(items)});
    return v;
}

Value Value::makeVector(VectorElem elem, std::vector<Value> items, bool nested) {
    Value v;
    v.v_ = std::make_shared<VectorData>(VectorData{elem, nested, std::move(items)});
    return v;
}

Value Value::makeObject() {
    Value v;
    v.v_ = std::make_shared<ObjectData>();
    return v;
}

Value Value::makeBytes(std::vector<std::uint8_t> bytes) {
    Value v;
    v.v_ = std::make_shared<BytesData>(BytesData{std::move(bytes)});
    return v;
}

ValueKind Value::kind() const {
    // Indexed by the variant's active alternative, so this order must match the type list of v_
    // exactly. Adding or moving an alternative there without changing this table would make kind()
    // report the wrong kind.
    static constexpr ValueKind kinds[] = {ValueKind::Undefined, ValueKind::Null,   ValueKind::Boolean,
                                          ValueKind::Int,       ValueKind::UInt,   ValueKind::Number,
                                          ValueKind::String,    ValueKind::Array,  ValueKind::Vector,
                                          ValueKind::Object,    ValueKind::Bytes};
    return kinds[v_.index()];
}

bool Value::isNumeric() const {
    auto k = kind();
    return k == ValueKind::Int || k == ValueKind::UInt || k == ValueKind::Number;
}

bool Value::toBoolean() const {
    switch (kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return false;
        case ValueKind::Boolean: return std::get<bool>(v_);
        case ValueKind::Int: return std::get<std::int32_t>(v_) != 0;
        case ValueKind::UInt: return std::get<UIntBox>(v_).u != 0;
        case ValueKind::Number: {
            double d = std::get<double>(v_);
            // Zero, negative zero and NaN are false; other numbers are true.
            return !(d == 0 || std::isnan(d));
        }
        case ValueKind::String: return !std::get<std::string>(v_).empty();
        // Containers are true even when empty.
        default: return true;
    }
}

double Value::toNumber() const {
    switch (kind()) {
        case ValueKind::Undefined: return std::nan("");
        case ValueKind::Null: return 0;
        case ValueKind::Boolean: return std::get<bool>(v_) ? 1 : 0;
        case ValueKind::Int: return std::get<std::int32_t>(v_);
        case ValueKind::UInt: return std::get<UIntBox>(v_).u;
        case ValueKind::Number: return std::get<double>(v_);
        case ValueKind::String: return stringToNumber(std::get<std::string>(v_));
        // An empty array gives "" and so 0, [5] gives "5" and so 5, and [1, 2] gives "1,2", which
        // is NaN.
        case ValueKind::Array: {
            // An array converts through its text, as the platform does.
            return stringToNumber(toString());
        }
        // Vectors, objects and byte arrays have no numeric value, unlike arrays.
        default: return std::nan("");
    }
}

std::int32_t Value::toInt() const {
    if (kind() == ValueKind::Int) return std::get<std::int32_t>(v_);
    // Other kinds go through double, which holds every 32-bit value exactly; the uint 4294967295
    // wraps to -1.
    return toInt32(toNumber());
}

std::uint32_t Value::toUInt() const {
    if (kind() == ValueKind::UInt) return std::get<UIntBox>(v_).u;
    // The int -1 wraps to 4294967295, and undefined passes through NaN to 0.
    return toUint32(toNumber());
}

namespace {
// Nested arrays flatten into the same comma list: [1, null, [2, 3]] gives "1,,2,3".
std::string joinItems(const std::vector<Value>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        // null and undefined elements join as empty texts
        if (!items[i].isNullish()) out += items[i].toString();
    }
    return out;
}
}  // namespace

std::string Value::toString() const {
    switch (kind()) {
        case ValueKind::Undefined: return "undefined";
        case ValueKind::Null: return "null";
        case ValueKind::Boolean: return std::get<bool>(v_) ? "true" : "false";
        case ValueKind::Int: return std::to_string(std::get<std::int32_t>(v_));
        case ValueKind::UInt: return std::to_string(std::get<UIntBox>(v_).u);
        case ValueKind::Number: return numberToString(std::get<double>(v_));
        case ValueKind::String: return std::get<std::string>(v_);
        case ValueKind::Array: return joinItems(array().items);
        case ValueKind::Vector: {
            // Vectors of texts write null elements as "null".
            std::string out;
            const auto& items = vector().items;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (i) out += ',';
                out += items[i].toString();
            }
            return out;
        }
        case ValueKind::Object: return "[object Object]";
        case ValueKind::Bytes: {
            const auto& b = bytes().bytes;
            // The bytes are taken over unchanged, with no decoding, and may include zero bytes.
            return std::string(b.begin(), b.end());
        }
    }
    return {};
}

// These accessors throw std::bad_variant_access on the wrong kind, so check kind() first. The
// container ones return a mutable reference from a const method, because const covers the handle
// and not the shared contents.
const std::string& Value::str() const { return std::get<std::string>(v_); }
ArrayData& Value::array() const { return *std::get<std::shared_ptr<ArrayData>>(v_); }
VectorData& Value::vector() const { return *std::get<std::shared_ptr<VectorData>>(v_); }
ObjectData& Value::object() const { return *std::get<std::shared_ptr<ObjectData>>(v_); }
BytesData& Value::bytes() const { return *std::get<std::shared_ptr<BytesData>>(v_); }

std::size_t Value::length() const {
    switch (kind()) {
        case ValueKind::Array: return array().items.size();
        case ValueKind::Vector: return vector().items.size();
        case ValueKind::String: return str().size();
        case ValueKind::Bytes: return bytes().bytes.size();
        default: return 0;
    }
}

Value Value::at(std::size_t i) const {
    if (isArray()) {
        auto& items = array().items;
        // The result is a copy of the Value: replacing it leaves the array alone, but a container
        // inside it is still shared.
        return i < items.size() ? items[i] : Value();
    }
    if (isVector()) {
        auto& items = vector().items;
        return i < items.size() ? items[i] : Value();
    }
    return Value();
}

Value Value::get(std::string_view key) const {
    if (!isObject()) return Value();
    const Value* v = object().find(key);
    // A missing member and one stored as undefined look the same to the caller.
    return v ? *v : Value();
}

void Value::set(std::string_view key, Value v) const {
    // Reading a member of a non-object gives undefined, but writing one throws, since there is
    // nowhere to store it.
    if (!isObject()) throw std::logic_error("Value::set on a value that is not an object");
    object()[key] = std::move(v);
}

bool Value::strictEquals(const Value& o) const {
    // The three numeric kinds count as one, so int 1 equals Number 1.0. This must come before the
    // kind check, which would reject that pair. NaN is unequal to itself.
    if (isNumeric() && o.isNumeric()) return toNumber() == o.toNumber();
    if (kind() != o.kind()) return false;
    switch (kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return true;
        case ValueKind::Boolean: return std::get<bool>(v_) == std::get<bool>(o.v_);
        case ValueKind::String: return str() == o.str();
        // Containers compare by address: two separate arrays with equal items are not equal.
        case ValueKind::Array: return &array() == &o.array();
        case ValueKind::Vector: return &vector() == &o.vector();
        case ValueKind::Object: return &object() == &o.object();
        case ValueKind::Bytes: return &bytes() == &o.bytes();
        default: return false;
    }
}

bool Value::looseEquals(const Value& o) const {
    if (isNullish() && o.isNullish()) return true;
    // null and undefined equal only each other. Without this line null would reach the container
    // branch below and match the text "null".
    if (isNullish() || o.isNullish()) return false;
    auto primitive = [](const Value& v) {
        auto k = v.kind();
        return k == ValueKind::Boolean || k == ValueKind::Int || k == ValueKind::UInt ||
               k == ValueKind::Number || k == ValueKind::String;
    };
    if (primitive(*this) && primitive(o)) {
        // Two texts compare as texts, so "1" and "1.0" differ, while the number 1 equals "1.0"
        // through the numeric comparison below.
        if (isString() && o.isString()) return str() == o.str();
        return toNumber() == o.toNumber();
    }
    if (primitive(*this) != primitive(o)) {
        // A container against a plain value compares through its text.
        const Value& container = primitive(*this) ? o : *this;
        const Value& plain = primitive(*this) ? *this : o;
        Value asText(container.toString());
        // Both sides are plain now, so the recursion goes one level only. For [5] against 5 the
        // text "5" converts to 5 and the two are equal.
        return asText.looseEquals(plain);
    }
    // Two containers are left here, and they are equal only if they are the same one.
    return strictEquals(o);
}

Value Value::deepCopy() const {
    switch (kind()) {
        case ValueKind::Array: {
            std::vector<Value> items;
            items.reserve(array().items.size());
            for (const auto& item : array().items) items.push_back(item.deepCopy());
            return makeArray(std::move(items));
        }
        case ValueKind::Vector: {
            std::vector<Value> items;
            items.reserve(vector().items.size());
            for (const auto& item : vector().items) items.push_back(item.deepCopy());
            return makeVector(vector().elem, std::move(items), vector().nested);
        }
        case ValueKind::Object: {
            Value out = makeObject();
            // Source keys are copied straight into the member list, which keeps their order and
            // avoids a search per key.
            for (const auto& [k, v] : object().members) out.object().members.emplace_back(k, v.deepCopy());
            return out;
        }
        case ValueKind::Bytes: return makeBytes(bytes().bytes);
        // Plain values hold no shared container, so an ordinary copy is already independent.
        default: return *this;
    }
}

}  // namespace rt
