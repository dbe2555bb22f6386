/*
 * Converts text to and from percent-encoding one byte at a time. Both encoders share one loop and
 * differ only in the test for bytes to keep. The decoder does not check that its bytes form valid
 * UTF-8.
 */
#include "net/UrlEncoding.h"

namespace rt {

namespace {

constexpr const char* kHex = "0123456789ABCDEF";

bool isAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

template <class KeepFn>
std::string encode(std::string_view text, KeepFn keep) {
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a negative char would index outside kHex; 0xC3 gives 12 and 3, written
    // "%C3".
    for (unsigned char c : text) {
        if (keep(c)) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string escapeMultiByte(std::string_view utf8) {
    return encode(utf8, [](unsigned char c) {
        return isAlnum(c) || c == '@' || c == '-' || c == '_' || c == '.' || c == '*' || c == '+' || c == '/';
    });
}

std::string encodeQueryComponent(std::string_view utf8) {
    return encode(utf8, [](unsigned char c) { return isAlnum(c) || c == '-' || c == '_' || c == '.' || c == '~'; });
}

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must lie inside the text, so "%4" at the end is copied unchanged.
        if (c == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += char(hi * 16 + lo);
                i += 2;
                // Skips the plus rule below, so "%2B" decodes to '+' and not to a space.
                continue;
            }
        }
        out += (plusIsSpace && c == '+') ? ' ' : c;
    }
    return out;
}

}  // namespace rt
