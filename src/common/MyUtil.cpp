/*
 * A set of independent helpers for numbers, texts, bitmaps and links out of the game. The link
 * openers build an address, with message text passed through encodeQuery(), and hand it to
 * webOpen(), which hides failures. The table readers trim a field's text, cut it with split() and
 * shift the entries with fromStart(), so that indexes can begin at 1. Text is handled byte by byte
 * as UTF-8, which works because the bytes of a multi-byte character never look like ASCII digits,
 * letters or blanks.
 */
#include "device/Capabilities.h"
#include "display/Bitmap.h"
#include "net/NavigateToURL.h"
#include "common/MyUtil.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Main.h"
#include "app/MyFuncs.h"
#include "core/Convert.h"
#include "core/Random.h"

namespace {

// Tabs are not blanks here, so trim() leaves them in place.
bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Pads but never cuts: 5 becomes "05" and 125 stays "125".
std::string atLeastTwoDigits(double v) {
    std::string s = rt::numberToString(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string serverAddress(const Main& main) { return "http://" + main.domain; }

}  // namespace

int MyUtil::xGetRandom(int min, int max) {
    if (min > max) std::swap(min, max);
    double span = double(max) - double(min) + 1;  // in double: max - min may not fit an int
    // The added 1 in the span makes max reachable: with bounds 1 and 3 the span is 3, and a draw
    // of 0.99 gives floor(2.97) + 1 = 3.
    return int(std::floor(rt::random() * span) + min);
}

// In a text of blanks alone, first runs up to last and the result is empty.
std::string MyUtil::trim(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

void MyUtil::webOpen(const std::string& address) {
    // An opener that fails does so silently: nothing is shown to the player.
    try {
        rt::navigateToURL(address);
    } catch (...) {
    }
}

std::string MyUtil::numberFormat(double number) { return insertCommas(rt::numberToString(number)); }

std::string MyUtil::insertCommas(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end])) ++end;
        for (std::size_t k = i; k < end; ++k) {
            out += text[k];
            // The number of digits still to come in this run decides the comma. In "1234567" six
            // remain after the 1 and three after the 4, which gives "1,234,567".
            std::size_t after = end - k - 1;
            if (after > 0 && after % 3 == 0) out += ',';
        }
        i = end;
    }
    return out;
}

rt::Point MyUtil::getGlobalPoint(const rt::DisplayObject& obj) { return obj.localToGlobal({0, 0}); }

void MyUtil::_review() { webOpen(reviewURL()); }

void MyUtil::_line(const std::string& message) {
    // Without an application object there is no domain or app name to build the link from, so
    // nothing opens.
    if (const Main* main = Main::getInstance()) webOpen(lineURL(*main, message));
}

void MyUtil::_fb(const std::string& message) {
    if (const Main* main = Main::getInstance()) webOpen(fbURL(*main, message));
}

std::string MyUtil::reviewURL() { return "itms-apps://" + storeHost + "/app/id" + storeAppID; }

std::string MyUtil::lineURL(const Main& main, const std::string& message) {
    std::string appLink = serverAddress(main) + "/qx-" + main.appPrefix;
    std::string text = main.appName + "\n" + message + "\n" + "アプリ→" + appLink;
    return serverAddress(main) + "/api_v1/line_ver2.php?in_msg=" + encodeQuery(text);
}

std::string MyUtil::fbURL(const Main& main, const std::string& message) {
    return serverAddress(main) + "/api_v1/fb.php?app_id=" + std::to_string(main.appID) +
           "&fb_ins=1&in_msg=" + encodeQuery(message);
}

// A space becomes %20, and ア, three bytes in UTF-8, becomes %E3%82%A2.
std::string MyUtil::encodeQuery(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        if (isAsciiAlnum(c)) {
            out += c;
            continue;
        }
        // Bytes above 0x7F may be negative as plain char; unsigned, both halves stay within 0 to
        // 15 and index the table correctly.
        auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += HEX[byte >> 4];
        out += HEX[byte & 0xF];
    }
    return out;
}

std::shared_ptr<rt::BitmapData> MyUtil::createReSizeBitmapData(const std::shared_ptr<rt::BitmapData>& source,
                                                               double scale) {
    // Sizes are cut to whole pixels but kept at 1 or more, so a width of 3 at scale 0.1 still
    // gives a bitmap one pixel wide.
    int w = std::max(1, int(rt::toInt32(source->width() * scale)));
    int h = std::max(1, int(rt::toInt32(source->height() * scale)));
    // The fill has alpha 0, so whatever the drawing leaves uncovered stays transparent.
    auto resized = std::make_shared<rt::BitmapData>(w, h, true, 0x00FFFFFFu);
    resized->draw(*std::make_shared<rt::Bitmap>(source), rt::Matrix::scaling(scale, scale));
    return resized;
}

std::shared_ptr<rt::BitmapData> MyUtil::movieClipToBitmapData(const rt::DisplayObject& clip, double x, double y,
                                                              double width, double height, double scale) {
    return MyFuncs::movieClipToBitmapData(clip, x, y, width, height, scale, false);
}

std::vector<std::string> MyUtil::split(const std::string& text, const std::string& separator) {
    // An empty separator would be found again at the same place without end, so the text comes
    // back whole.
    if (separator.empty()) return {text};
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    // The rest after the last separator is always added, even when empty: "a,b," split at commas
    // gives "a", "b" and "".
    parts.push_back(text.substr(from));
    return parts;
}

// With start 1, the entries "a", "b", "", "c" become "", "a", "b": one empty place in front, and
// nothing from the first empty entry on. A negative start counts as 0.
std::vector<std::string> MyUtil::fromStart(const std::vector<std::string>& entries, int start) {
    std::vector<std::string> out(std::size_t(std::max(0, start)));
    for (const std::string& e : entries) {
        if (e.empty()) break;
        out.push_back(e);
    }
    return out;
}

std::vector<std::string> MyUtil::textFieldToArray(const rt::TextField& field, const std::string& separator,
                                                  int start) {
    std::vector<std::string> parts = split(trim(field.text()), separator);
    // Only a start of 0 keeps empty entries and what follows them.
    return start == 0 ? parts : fromStart(parts, start);
}

// Rows before start stay as empty vectors, so with start 1 the first cell is out[1][1]. Unlike
// textFieldToArray(), a start of 0 still stops at the first empty row or entry, because
// fromStart() runs in both directions.
std::vector<std::vector<std::string>> MyUtil::textFieldToArrayArray(const rt::TextField& field,
                                                                    const std::string& separator, int start) {
    std::vector<std::string> rows = fromStart(split(trim(field.text()), "\r"), start);
    std::vector<std::vector<std::string>> out(rows.size());
    for (std::size_t r = std::size_t(std::max(0, start)); r < rows.size(); ++r)
        out[r] = fromStart(split(rows[r], separator), start);
    return out;
}

bool MyUtil::checkJP() {
    return rt::Capabilities::language() == "ja";
}

// The sign is taken off first and put back last, so it does not count as a digit: -7.5 with 3
// digits gives "-007.5". A whole part that is too long loses its front, so 1234 with 2 digits
// gives "34".
std::string MyUtil::formatZero(double number, int digits) {
    std::string text = rt::numberToString(std::fabs(number));
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point);
    std::size_t width = std::size_t(std::max(0, digits));
    whole = whole.size() < width ? std::string(width - whole.size(), '0') + whole
                                 : whole.substr(whole.size() - width);
    return (number < 0 ? "-" : "") + whole + fraction;
}

std::string MyUtil::numberFormatJP(double number) {
    // Seventeen digits and more are shown as the largest sixteen-digit number, unmarked.
    if (std::fabs(number) >= 1e16) return "9999999999999999";
    static const char* const MARKS[] = {"万", "億", "兆", "京", "垓"};
    double whole = std::trunc(number);
    std::string digits = rt::numberToString(std::fabs(whole));
    std::string out;
    std::size_t group = 0;
    // Works from the right, four digits at a time, putting each group's mark between it and the
    // text so far: 123456789 gives "6789", then "2345万6789", then "1億2345万6789". Groups of zeros
    // are written out, so 100000000 gives "1億0000万0000".
    for (std::size_t end = digits.size(); end > 0; ++group) {
        std::size_t begin = end >= 4 ? end - 4 : 0;
        std::string part = digits.substr(begin, end - begin);
        out = group == 0 ? part : part + MARKS[group - 1] + out;
        end = begin;
    }
    return (whole < 0 ? "-" : "") + out;
}

void MyUtil::meidoChange(rt::DisplayObject& clip, double v) {
    // Alpha is read before the fresh colour transform replaces the old one, and is set again
    // afterwards, so the clip keeps its transparency.
    double alpha = clip.alpha();
    rt::ColorTransform transform;
    clip.setColorTransform(MyFuncs::setLightness(transform, v));
    clip.setAlpha(alpha);
}

std::string MyUtil::Han2Zen(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (!isDigit(c)) {
            out += c;
            continue;
        }
        // U+FF10 + digit in UTF-8: EF BC 90..99.
        out += "\xEF\xBC";
        // The last byte carries the digit: 7 gives 0x97.
        out += char(0x90 + (c - '0'));
    }
    return out;
}

std::vector<std::string> MyUtil::secToArray(double seconds) {
    // Written as a negated test so that NaN is caught along with zero and negative times.
    if (!(seconds > 0)) return {"00", "00", "00"};
    // 3725.9 seconds give 1 hour, 125.9 left for 2 minutes, and 5 seconds: "01", "02", "05". Hours
    // are not wrapped into days, so 360000 gives "100".
    double hours = std::floor(seconds / 3600);
    double minutes = std::floor(std::fmod(seconds, 3600) / 60);
    double secs = std::floor(std::fmod(seconds, 60));
    return {atLeastTwoDigits(hours), atLeastTwoDigits(minutes), atLeastTwoDigits(secs)};
}
