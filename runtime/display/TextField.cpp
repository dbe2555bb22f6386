/*
 * Stores plain or HTML text with its line breaks and keeps the field's measured size in step.
 * Setters for text, colour or box store their values first and then run relayout, which hands the
 * field itself to the installed measurer, or to estimate when there is none. The result sets the
 * text metrics and resizes an autosizing field. Bounds and hit tests use that box, not the glyphs.
 */
#include "display/TextField.h"

#include <algorithm>

namespace rt {

namespace {

// A function-local static exists from its first use, so a field built during static initialisation
// can already ask for it.
TextField::Measurer& measurer() {
    static TextField::Measurer m;
    return m;
}

// Code points are counted from UTF-8 lead bytes; wide (non-ASCII) ones count as one em.
TextField::Metrics estimate(const TextField& tf) {
    double size = tf.format().size;
    double widest = 0;
    int lines = 0;
    for (auto& line : tf.hardLines()) {
        double w = 0;
        for (unsigned char c : line) {
            if (c < 0x80) w += size * 0.55;
            else if (c >= 0xC0) w += size;
        }
        // The 4 px are the two gutters. In a field 104 wide, a line of 12 wide characters at size
        // 20 measures 240: int(240 / 100) adds 2 wraps to the line itself, so it counts as 3
        // lines, 100 px wide.
        if (tf.wordWrap() && w > tf.fieldWidth() - 4 && tf.fieldWidth() > 4) {
            int wraps = int(w / (tf.fieldWidth() - 4));
            lines += wraps;
            w = tf.fieldWidth() - 4;
        }
        widest = std::max(widest, w);
        ++lines;
    }
    return {widest, lines * size * 1.25, lines};
}

// One pass whose output is not scanned again, so "&amp;lt;" yields "&lt;" and is not decoded
// further. An ampersand that starts none of the listed entities is copied as it is.
std::string decodeEntities(const std::string& s) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&amp;", "&"}, {"&quot;", "\""}, {"&#039;", "'"}, {"&#39;", "'"}, {"&apos;", "'"},
        {"&lt;", "<"},  {"&gt;", ">"},    {"&nbsp;", " "}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        bool matched = false;
        if (s[i] == '&') {
            for (auto& [from, to] : entities) {
                std::size_t n = std::char_traits<char>::length(from);
                if (s.compare(i, n, from) == 0) {
                    out += to;
                    i += n;
                    matched = true;
                    break;
                }
            }
        }
        if (!matched) out += s[i++];
    }
    return out;
}

}  // namespace

TextField::TextField() { relayout(); }

void TextField::setMeasurer(Measurer m) { measurer() = std::move(m); }

void TextField::setText(const std::string& t) {
    std::string out;
    out.reserve(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') continue;  // CR LF is one break
        out += t[i] == '\n' ? '\r' : t[i];
    }
    text_ = std::move(out);
    html_ = text_;
    relayout();
}

void TextField::setHtmlText(const std::string& html) {
    std::string plain;
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '<') {
            std::size_t end = html.find('>', i);
            if (end == std::string::npos) {
                // An opening bracket that is never closed is kept as text, with everything after
                // it.
                plain += html.substr(i);
                break;
            }
            std::string tag = html.substr(i + 1, end - i - 1);
            std::string lower;
            for (char c : tag) lower += char(std::tolower(static_cast<unsigned char>(c)));
            if (lower == "br" || lower == "br/" || lower == "br /") plain += '\r';
            if (lower == "/p") plain += '\r';
            i = end + 1;
        } else {
            plain += html[i++];
        }
    }
    // Entities are decoded only after the tags are gone, so "&lt;b&gt;" ends up as visible text
    // instead of being dropped as a tag.
    text_ = decodeEntities(plain);
    html_ = html;
    relayout();
}

void TextField::setTextColor(std::uint32_t rgb) {
    format_.color = Rgba::fromHex(rgb);
    relayout();
}

std::uint32_t TextField::textColor() const {
    return (std::uint32_t(format_.color.r) << 16) | (std::uint32_t(format_.color.g) << 8) | format_.color.b;
}

std::vector<std::string> TextField::hardLines() const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The loop runs at least once, so empty text gives one empty line, and a trailing break gives
    // an empty last line.
    while (true) {
        std::size_t br = text_.find('\r', start);
        lines.push_back(text_.substr(start, br == std::string::npos ? std::string::npos : br - start));
        if (br == std::string::npos) break;
        start = br + 1;
    }
    return lines;
}

void TextField::relayout() {
    Metrics m = measurer() ? measurer()(*this) : estimate(*this);
    textWidth_ = m.width;
    textHeight_ = m.height;
    numLines_ = m.lines;
    if (autoSize_ == AutoSize::None) return;
    double newWidth = wordWrap_ ? width_ : textWidth_ + 2 * GUTTER;
    // The shifts below need the width from before it is overwritten. With x 10 and a width going
    // from 100 to 60 at scale 1, Right moves x to 50 and Center moves it to 30.
    double oldWidth = width_;
    // Autosizing keeps the left edge, the right edge or the centre where it was.
    if (autoSize_ == AutoSize::Right) setTimelineTransform(x() + oldWidth - newWidth, y(), scaleX(), scaleY(), rotation(), alpha());
    if (autoSize_ == AutoSize::Center) setTimelineTransform(x() + (oldWidth - newWidth) / 2, y(), scaleX(), scaleY(), rotation(), alpha());
    width_ = newWidth;
    height_ = textHeight_ + 2 * GUTTER;
}

Rectangle TextField::contentBoundsWith(const Matrix& m) const { return m.transformBox({0, 0, width_, height_}); }

bool TextField::hitTestContent(Point local) const { return Rectangle{0, 0, width_, height_}.contains(local.x, local.y); }

}  // namespace rt
