#pragma once
// Number and text conversions as the platform performs them.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Shortest decimal that reads back as the same double; exponent form from 1e21 up and
// below 1e-6 ("1e+21", "1e-7"); "NaN", "Infinity", "-Infinity"; -0 gives "0".
std::string numberToString(double d);

// The numeric value of a text: surrounding white space ignored, "" gives 0, hexadecimal
// "0x.." accepted, anything that is no number gives NaN.
double stringToNumber(std::string_view s);

// ToInt32 / ToUint32: truncate toward zero and wrap modulo 2^32; NaN and infinities give 0.
std::int32_t toInt32(double d);
std::uint32_t toUint32(double d);

}  // namespace rt
