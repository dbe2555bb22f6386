/*
 * Measures, draws, tints and walks display objects and turns numbers and times into text, with
 * nothing kept between calls. The two timeline walkers recurse over a copied child list at each
 * level. The duration texts are put together from the TimeGet functions, which cut to whole
 * milliseconds before dividing, so the fields of one text agree with each other. Grouped numbers
 * are first rounded by toFixed on their exact decimal digits and only then given commas.
 */
#include "app/MyFuncs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "common/MyUtil.h"
#include "core/Convert.h"
#include "display/Bitmap.h"
#include "display/MovieClip.h"

namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;
constexpr std::int64_t MS_PER_MINUTE = 60 * MS_PER_SECOND;
constexpr std::int64_t MS_PER_HOUR = 60 * MS_PER_MINUTE;

// Floors before any division, so 59999.9 ms counts as 59999 and still shows 59 seconds, not 60.
std::int64_t wholeMs(double ms) { return std::int64_t(std::floor(ms)); }

// Pads but never cuts: 7 becomes "07", while 123 stays "123".
std::string twoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

// The children of a container, copied so that frame scripts run by a goto may change the list.
std::vector<rt::DisplayObjectContainer::Ptr> childClips(const rt::DisplayObjectContainer& clip) {
    std::vector<rt::DisplayObjectContainer::Ptr> clips;
    for (const auto& child : clip.children())
        if (child->asMovieClip()) clips.push_back(child);
    return clips;
}

}  // namespace

bool MyFuncs::hitTestMCPoint(const rt::DisplayObject& clip, int x, int y) {
    rt::Rectangle b = clip.getBounds(&clip);
    // Each edge is truncated after the position is added, so a clip at x 10.7 with its own left
    // edge at 0 is hit from x 10 on.
    std::int32_t left = rt::toInt32(clip.x() + b.left());
    std::int32_t right = rt::toInt32(clip.x() + b.right());
    std::int32_t top = rt::toInt32(clip.y() + b.top());
    std::int32_t bottom = rt::toInt32(clip.y() + b.bottom());
    return left <= x && x <= right && top <= y && y <= bottom;
}

std::shared_ptr<rt::BitmapData> MyFuncs::movieClipToBitmapData(const rt::DisplayObject& clip, double x, double y,
                                                               double width, double height, double scale,
                                                               bool transparent) {
    // No caller asks for less than a pixel; one pixel keeps the bitmap drawable.
    int w = std::max(1, int(rt::toInt32(width * scale)));
    // The size is truncated, not rounded: a height of 15 at scale 0.7 gives 10 pixels.
    int h = std::max(1, int(rt::toInt32(height * scale)));
    auto bitmap = std::make_shared<rt::BitmapData>(w, h, transparent, transparent ? 0x00FFFFFFu : 0xFF000000u);
    // The clip's point (x, y) goes to the origin, then everything is scaled.
    rt::Matrix toBitmap = rt::Matrix::scaling(scale, scale) * rt::Matrix::translation(-x, -y);
    // With scale 2 and x 10, a point at 15 in the clip lands on pixel column 10, which is (15 -
    // 10) * 2.
    bitmap->draw(clip, toBitmap, nullptr, nullptr, false);
    return bitmap;
}

rt::ColorTransform& MyFuncs::setLightness(rt::ColorTransform& transform, double v) {
    // Meant for v from -1 to 1. At -0.25 the channels keep 0.75 of their value; at 0.5 they keep
    // half and gain 127.5, so 100 becomes 177.5. At -1 the result is black, at 1 white.
    double multiplier = v < 0 ? 1 + v : 1 - v;
    double offset = v < 0 ? 0 : 255 * v;
    transform.redMultiplier = transform.greenMultiplier = transform.blueMultiplier = multiplier;
    transform.redOffset = transform.greenOffset = transform.blueOffset = offset;
    return transform;
}

std::string MyFuncs::replaceAll(const std::string& text, const std::string& search, const std::string& replacement) {
    // An empty search text would match everywhere without advancing; nothing asks for it.
    if (search.empty()) return text;
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
        out.append(text, from, at - from);
        out += replacement;
        // Continuing behind the match keeps matches from overlapping: "aaa" with "aa" replaced by
        // "b" gives "ba", the last "a" being copied by the append after the loop.
        from = at + search.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

void MyFuncs::childStop(rt::DisplayObjectContainer& clip) {
    for (const auto& child : childClips(clip)) {
        rt::MovieClip* mc = child->asMovieClip();
        mc->stop();
        childStop(*mc);
    }
}

void MyFuncs::childStart(rt::DisplayObjectContainer& clip) {
    for (const auto& child : childClips(clip)) {
        rt::MovieClip* mc = child->asMovieClip();
        mc->gotoAndPlay(2);
        // The recursion comes after the goto, so it lists the children the clip has on frame 2,
        // not those of the frame it left.
        childStart(*mc);
    }
}

// The logarithm is truncated before the 1 is added: 999 gives 2.99 and so 3 digits, 1000 gives 3
// and so 4.
int MyFuncs::getDigit(double n) { return rt::toInt32(std::log10(std::fabs(n))) + 1; }

std::string MyFuncs::TimeGetHourMinutesString(double ms) {
    std::time_t seconds = std::time_t(std::floor(ms / 1000));
    std::tm local{};
    // The text follows the device's time zone; localtime_r fills the local struct instead of a
    // buffer shared by the whole process.
    localtime_r(&seconds, &local);
    return twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min);
}

std::string MyFuncs::TimeGetTimeString(double ms, int mode) {
    std::string minutesSeconds = twoDigits(TimeGetMinutes(ms)) + ":" + twoDigits(TimeGetSeconds(ms));
    if (mode == 1) return minutesSeconds;
    // Hours are neither padded nor wrapped at a day: 3725000 ms gives "1:02:05", and 25 hours give
    // "25:00:00".
    return std::to_string(TimeGetHour(ms)) + ":" + minutesSeconds;
}

std::string MyFuncs::TimeGetMilliSecString(double ms, int digits) {
    std::int64_t fraction = wholeMs(ms) % MS_PER_SECOND;  // thousandths
    std::string thousandths = std::to_string(fraction);
    thousandths = std::string(3 - thousandths.size(), '0') + thousandths;
    // Digits are cut, not rounded, so the text never runs ahead of the time: 65432 ms with 2
    // digits gives "01:05.43". Beyond 3 digits zeros follow, as the source has no finer part.
    std::string shown = digits <= 3 ? thousandths.substr(0, std::max(0, digits))
                                    : thousandths + std::string(std::size_t(digits - 3), '0');
    return twoDigits(TimeGetMinutes(ms)) + ":" + twoDigits(TimeGetSeconds(ms)) + "." + shown;
}

int MyFuncs::TimeGetHour(double ms) { return int(wholeMs(ms) / MS_PER_HOUR); }
int MyFuncs::TimeGetHours(double ms) { return TimeGetHour(ms) % 24; }
// The remainder drops the whole hours first: 3725000 leaves 125000, which is 2 minutes.
int MyFuncs::TimeGetMinutes(double ms) { return int(wholeMs(ms) % MS_PER_HOUR / MS_PER_MINUTE); }
int MyFuncs::TimeGetSeconds(double ms) { return int(wholeMs(ms) % MS_PER_MINUTE / MS_PER_SECOND); }

std::string MyFuncs::transNumberCommaStr(double n, int decimals) {
    return MyUtil::insertCommas(toFixed(n, decimals));
}

std::string MyFuncs::toFixed(double n, int decimals) {
    decimals = std::clamp(decimals, 0, 20);
    if (std::isnan(n)) return "NaN";
    if (std::fabs(n) >= 1e21) return rt::numberToString(n);
    // Rounding works on the magnitude, so a tie moves away from zero on both sides: -2.5 without
    // decimals becomes "-3".
    if (n < 0) return toFixed(-n, decimals).insert(0, 1, '-');
    // Every double has a finite decimal expansion of at most 1074 fractional digits, so this
    // prints the exact value and the rounding below is done on it.
    constexpr int EXACT = 1080;
    // Below 1e21 there are at most 21 integer digits, so 32 extra bytes hold them with the point
    // and the end mark.
    char buffer[EXACT + 32];
    std::snprintf(buffer, sizeof buffer, "%.*f", EXACT, n);
    std::string exact(buffer);
    std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, std::size_t(decimals));
    // The first dropped digit decides alone because the digits are exact: 0.125 to 2 decimals
    // becomes "0.13", while 1.005, stored slightly below that, becomes "1.00".
    bool roundUp = exact[point + 1 + std::size_t(decimals)] >= '5';
    for (std::size_t i = digits.size(); roundUp && i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            roundUp = false;
        }
    }
    // A carry left after the loop means all digits were 9: 9.96 to 1 decimal turns "99" into "00"
    // and then "100".
    if (roundUp) digits.insert(digits.begin(), '1');
    // Counted from the end, since the carry may have added an integer digit: "100" with 1 decimal
    // splits into "10.0".
    std::size_t intDigits = digits.size() - std::size_t(decimals);
    return decimals == 0 ? digits : digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

rt::Value MyFuncs::clone(const rt::Value& value) { return value.deepCopy(); }

double MyFuncs::_absXY(rt::Point a, rt::Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool MyFuncs::hitTestPointAlpha(const rt::DisplayObjectContainer& clip, double x, double y,
                                const rt::DisplayObject* space) {
    rt::Rectangle bounds = clip.getBounds(space);
    for (const auto& child : clip.children()) {
        auto* bitmap = dynamic_cast<const rt::Bitmap*>(child.get());
        if (!bitmap || !bitmap->bitmapData()) continue;
        if (bitmap->bitmapData()->hitTest({bounds.x, bounds.y}, 0, {x, y})) return true;
    }
    return false;
}
