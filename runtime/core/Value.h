#pragma once
// The dynamic value of the platform's scripting language: undefined, null, Boolean,
// 32-bit int and uint, Number, String, Array, typed vectors, Object and byte arrays.
// Arrays, vectors, objects and byte arrays are reference types, as on the platform:
// copying a Value shares the container; deepCopy() makes an independent one.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

class Value;

enum class ValueKind { Undefined, Null, Boolean, Int, UInt, Number, String, Array, Vector, Object, Bytes };

// The element kind of a typed vector. A nested vector has rows that are vectors of `elem`.
enum class VectorElem { Int, UInt, Number, String, Boolean };

struct ArrayData {
    std::vector<Value> items;
};

struct VectorData {
    VectorElem elem = VectorElem::Int;
    bool nested = false;  // true: each item is a Vector of `elem`
    std::vector<Value> items;
};

// Members keep their insertion order (JSON output relies on it).
struct ObjectData {
    std::vector<std::pair<std::string, Value>> members;
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    Value& operator[](std::string_view key);
    bool erase(std::string_view key);
};

struct BytesData {
    std::vector<std::uint8_t> bytes;
};

struct Undefined {};
struct Null {};

class Value {
public:
    Value() = default;  // undefined
    Value(Undefined) {}
    Value(Null) : v_(Null{}) {}
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int32_t(i)) {}
    Value(std::uint32_t u) : v_(UIntBox{u}) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}

    static Value makeArray(std::vector<Value> items = {});
    static Value makeVector(VectorElem elem, std::vector<Value> items = {}, bool nested = false);
    static Value makeObject();
    static Value makeBytes(std::vector<std::uint8_t> bytes = {});

    ValueKind kind() const;
    bool isUndefined() const { return kind() == ValueKind::Undefined; }
    bool isNull() const { return kind() == ValueKind::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isNumeric() const;  // Int, UInt or Number
    bool isString() const { return kind() == ValueKind::String; }
    bool isArray() const { return kind() == ValueKind::Array; }
    bool isVector() const { return kind() == ValueKind::Vector; }
    bool isObject() const { return kind() == ValueKind::Object; }

    // Conversions with the platform's rules.
    bool toBoolean() const;
    double toNumber() const;
    std::int32_t toInt() const;     // truncated toward zero, wrapped to 32 bits
    std::uint32_t toUInt() const;
    std::string toString() const;   // "undefined", "null", shortest round-trip numbers, arrays joined by ","

    // Direct access (precondition: the matching kind).
    const std::string& str() const;
    ArrayData& array() const;
    VectorData& vector() const;
    ObjectData& object() const;
    BytesData& bytes() const;

    // Element access for arrays and vectors; member access for objects.
    std::size_t length() const;
    Value at(std::size_t i) const;  // undefined past the end
    Value get(std::string_view key) const;  // undefined when missing or not an object
    void set(std::string_view key, Value v) const;

    // Same container (reference identity) or the same plain value, without conversion.
    bool strictEquals(const Value& other) const;
    // The platform's == : numbers and texts compare by number, null == undefined, ...
    bool looseEquals(const Value& other) const;

    // Independent copy of arrays, vectors and objects, at every depth.
    Value deepCopy() const;

private:
    struct UIntBox { std::uint32_t u; };
    std::variant<Undefined, Null, bool, std::int32_t, UIntBox, double, std::string,
                 std::shared_ptr<ArrayData>, std::shared_ptr<VectorData>,
                 std::shared_ptr<ObjectData>, std::shared_ptr<BytesData>> v_;
};

}  // namespace rt
