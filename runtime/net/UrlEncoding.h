#pragma once
// Percent-encoding of UTF-8 text, in the two forms the game needs.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The platform's escapeMultiByte: every UTF-8 byte becomes %XX except ASCII letters, digits
// and the seven characters @ - _ . * + / ("a b/ç" -> "a%20b/%C3%A7").
std::string escapeMultiByte(std::string_view utf8);

// A query name or value: only the unreserved characters of RFC 3986 (letters, digits,
// - _ . ~) stay, so '+', '&' and '=' in a value can never be read as syntax.
std::string encodeQueryComponent(std::string_view utf8);

// %XX to bytes; with `plusIsSpace` (form encoding) '+' becomes a space. A '%' that does not
// start two hex digits is kept as it is.
std::string percentDecode(std::string_view text, bool plusIsSpace);

}  // namespace rt
