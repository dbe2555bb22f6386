/*
 * Checks that an address is absolute http or https, then passes it to the system browser opener.
 */
#include "common/WebAddress.h"

#include <cctype>

#include "common/MyUtil.h"

namespace {

// Only the text is lowercased, so the prefix must be given in lower case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool WebAddress::isWeb(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    std::size_t hostStart;
    if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return false;
    return hostStart < url.size() && url[hostStart] != '/';
}

bool WebAddress::open(const std::string& url) {
    if (!isWeb(url)) return false;
    MyUtil::webOpen(url);
    // True means the address was handed on; webOpen() swallows a failure of the opener itself.
    return true;
}
