/*
 * Converts doubles to text and back, and wraps them to 32-bit integers, by ECMAScript's number
 * rules. Text output takes the shortest round-trip digits and then picks plain or exponent layout
 * by magnitude. Parsing checks the whole text before converting it, and answers NaN for malformed
 * input instead of throwing.
 */
#include "core/Convert.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

// Digits and decimal exponent of the shortest round-trip form of a positive finite d.
void shortestDigits(double d, std::string& digits, int& exponent) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string s(buf, res.ptr);
    auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    // 1500 prints as 1.5e+03, which leaves digits "15" and exponent 3.
    exponent = std::atoi(s.c_str() + e + 1);
    digits.clear();
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string numberToString(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    // Negative zero also ends here and loses its sign.
    if (d == 0) return "0";
    std::string digits;
    int e10 = 0;
    shortestDigits(std::fabs(d), digits, e10);
    int k = int(digits.size());
    int n = e10 + 1;  // position of the decimal point relative to the digits
    std::string out = d < 0 ? "-" : "";
    // Whole numbers are padded with zeros: 1500 has k = 2 and n = 4, so two are added.
    if (k <= n && n <= 21) {
        out.append(digits).append(std::size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, std::size_t(n)).append(1, '.').append(digits, std::size_t(n));
    } else if (-6 < n && n <= 0) {
        // 0.00015 has n = -3, so three zeros go between the point and "15".
        out.append("0.").append(std::size_t(-n), '0').append(digits);
    } else {
        // Reached from 1e21 upwards and below 1e-6; 1.5e-7 has n = -6 and prints as "1.5e-7".
        int exp = n - 1;
        out.append(digits, 0, 1);
        if (k > 1) out.append(1, '.').append(digits, 1);
        out.append(1, 'e').append(1, exp >= 0 ? '+' : '-').append(std::to_string(std::abs(exp)));
    }
    return out;
}

double stringToNumber(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    s = s.substr(b, e - b);
    // Empty or all-blank text counts as zero, not NaN.
    if (s.empty()) return 0;
    bool negative = false;
    std::string_view body = s;
    if (body[0] == '+' || body[0] == '-') {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") return negative ? -INFINITY : INFINITY;
    // A bare "0x" fails the size test and becomes NaN in the decimal scan below, which stops at
    // the x.
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        double v = 0;
        for (char c : body.substr(2)) {
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return std::nan("");
            v = v * 16 + digit;
        }
        return negative ? -v : v;
    }
    // Only decimal literals: digits, one point, an optional exponent.
    std::size_t i = 0;
    // Lets ".5" and "5." through but turns a lone "." into NaN.
    bool anyDigit = false;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; anyDigit = true; }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') { ++i; anyDigit = true; }
    }
    if (!anyDigit) return std::nan("");
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        std::size_t digitsStart = j;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9') ++j;
        if (j == digitsStart) return std::nan("");
        i = j;
    }
    if (i != body.size()) return std::nan("");
    // strtod needs a terminated string, which a view does not promise.
    std::string text(body);
    double v = std::strtod(text.c_str(), nullptr);
    return negative ? -v : v;
}

std::uint32_t toUint32(double d) {
    if (std::isnan(d) || std::isinf(d)) return 0;
    double t = std::trunc(d);
    // fmod keeps the sign of t, so negatives are shifted up by 2^32: -1 becomes 4294967295.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

std::int32_t toInt32(double d) {
    // The upper half wraps to negative: 4294967295 becomes -1.
    return static_cast<std::int32_t>(toUint32(d));
}

}  // namespace rt
