/*
 * Lays out, measures and paints text with Pango, for text fields and for text items in vector art.
 * Both are reduced to a TextStyle, the key under which layoutFor finds a finished layout or builds
 * one, so measuring and painting the same field use the same layout. Recent layouts sit in a list
 * ordered by last use, with an index into it by style; the two must change together. Fields reach
 * the measuring code through the hook that installTextLayout sets.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/ArtPainter.h"

namespace rt {

namespace {

constexpr const char* FALLBACK_FAMILIES = "Noto Sans CJK JP,sans-serif";

// Pango counts in 1/1024 of a unit: 1536 becomes 1.5.
double pangoToPx(int units) { return double(units) / PANGO_SCALE; }

Rectangle pxRect(const PangoRectangle& r) {
    return {pangoToPx(r.x), pangoToPx(r.y), pangoToPx(r.width), pangoToPx(r.height)};
}

PangoAlignment pangoAlignment(TextAlign a) {
    switch (a) {
        case TextAlign::Center: return PANGO_ALIGN_CENTER;
        case TextAlign::Right: return PANGO_ALIGN_RIGHT;
        case TextAlign::Left: break;
    }
    return PANGO_ALIGN_LEFT;
}

// The share of the spare room that goes to the left of the text.
double alignShare(TextAlign a) {
    return a == TextAlign::Center ? 0.5 : a == TextAlign::Right ? 1.0 : 0.0;
}

// The fallback families follow the style's own font, so glyphs it lacks can still be found. The
// absolute size keeps the text independent of the font map's resolution. The layout copies the
// description, which is therefore freed here.
void setFont(PangoLayout* layout, const TextStyle& style) {
    std::string family = style.font.empty() ? FALLBACK_FAMILIES : style.font + "," + FALLBACK_FAMILIES;
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
}

// Pango refuses invalid UTF-8 outright; text from the network or a table may carry some.
void setValidText(PangoLayout* layout, const std::string& text) {
    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
        pango_layout_set_text(layout, text.data(), int(text.size()));
        return;
    }
    // The repaired copy is newly allocated and ends in a null, hence the length of -1 and the
    // g_free.
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
}

// Written as a negated comparison so that a NaN size counts as nothing to draw too.
bool drawsNothing(const TextField& field) { return field.text().empty() || !(field.format().size > 0); }

}  // namespace

TextLayout& TextLayout::shared() {
    static TextLayout layouts;
    return layouts;
}

TextLayout::TextLayout() : context_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    // Unhinted metrics keep a layout's size the same at every scale it is drawn at.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

TextLayout::~TextLayout() {
    // Each list entry owns one reference to its layout, given back here or in evictOldest.
    for (auto& e : recent_) g_object_unref(e.laid.layout);
    g_object_unref(context_);
    // The font map's caches hold fontconfig patterns; let them go with the last layout.
    pango_cairo_font_map_set_default(nullptr);
}

std::size_t TextLayout::StyleHash::operator()(const TextStyle& s) const {
    std::size_t h = std::hash<std::string>{}(s.text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>{}(s.font));
    mix(std::hash<double>{}(s.size));
    mix(std::hash<double>{}(s.wrapWidth));
    // Bold takes bit 0 and the alignment the bits above it, so the two cannot overlap.
    mix(std::size_t(s.bold) | std::size_t(s.align) << 1);
    return h;
}

// A wrap width of -1 stands for no wrapping. A wrapping field narrower than its two gutters gets 1
// rather than a negative width, which would turn wrapping off.
TextStyle TextLayout::styleOf(const TextField& field) {
    const TextFormat& f = field.format();
    double wrap = field.wordWrap() ? std::max(1.0, field.fieldWidth() - 2 * TextField::GUTTER) : -1;
    return {field.text(), f.font, f.size, f.bold, f.align, wrap};
}

TextLayout::Laid TextLayout::build(const TextStyle& style) const {
    Laid laid;
    laid.layout = pango_layout_new(context_);
    setFont(laid.layout, style);
    setValidText(laid.layout, style.text);
    if (style.wrapWidth >= 0) {
        // A width of 100.5 becomes 102912 Pango units. WORD_CHAR lets a word too long for the line
        // break between characters.
        pango_layout_set_width(laid.layout, std::max(1, int(std::lround(style.wrapWidth * PANGO_SCALE))));
        pango_layout_set_wrap(laid.layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(laid.layout, pangoAlignment(style.align));
    PangoRectangle ink, logical;
    pango_layout_get_extents(laid.layout, &ink, &logical);
    laid.ink = pxRect(ink);
    laid.logical = pxRect(logical);
    laid.lines = pango_layout_get_line_count(laid.layout);
    return laid;
}

// The reference returned holds only until its entry is evicted, which a later call with another
// style can cause, so use it before asking for more layouts.
const TextLayout::Laid& TextLayout::layoutFor(const TextStyle& style) {
    auto found = index_.find(style);
    if (found != index_.end()) {
        // Splicing moves the entry to the front without invalidating iterators, so the index stays
        // right.
        recent_.splice(recent_.begin(), recent_, found->second);
        return found->second->laid;
    }
    recent_.push_front({style, build(style)});
    index_.emplace(style, recent_.begin());
    if (recent_.size() > CAPACITY) evictOldest();
    return recent_.front().laid;
}

void TextLayout::evictOldest() {
    Entry& oldest = recent_.back();
    g_object_unref(oldest.laid.layout);
    // The index entry goes first, while the style that serves as its key still exists in the list.
    index_.erase(oldest.style);
    recent_.pop_back();
}

TextField::Metrics TextLayout::measure(const TextField& field) {
    // An empty field has no line height of its own on the platform: it autosizes to the gutters.
    if (drawsNothing(field)) return {0, 0, 1};
    const Laid& laid = layoutFor(styleOf(field));
    return {laid.logical.width, laid.logical.height, laid.lines};
}

// With 60 of room and text 40 wide, centring shifts by 10 and right alignment by 20. Text wider
// than the room gives a negative shift, so centred text sticks out on both sides. Subtracting
// `logical.x` cancels the offset Pango puts before the text.
Point TextLayout::fieldOrigin(const TextField& field, const Laid& laid) {
    double g = TextField::GUTTER;
    if (field.wordWrap()) return {g, g};  // Pango aligns within the wrap width itself
    // Without a wrap width Pango aligns to the widest line; the field's box decides the rest.
    double room = field.fieldWidth() - 2 * g;
    double shift = (room - laid.logical.width) * alignShare(field.format().align);
    return {g + shift - laid.logical.x, g};
}

void TextLayout::paintField(cairo_t* cr, const TextField& field, const ColorTransform& ct) {
    if (drawsNothing(field)) return;
    const Laid& laid = layoutFor(styleOf(field));
    Point at = fieldOrigin(field, laid);
    Rectangle box{0, 0, field.fieldWidth(), field.fieldHeight()};
    Rectangle ink{laid.ink.x + at.x, laid.ink.y + at.y, laid.ink.width, laid.ink.height};
    cairo_save(cr);
    // Only ink that sticks out of the field's box brings in a clip; text that fits is drawn
    // unclipped.
    if (box.intersection(ink) != ink) {
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
    }
    setSourceColour(cr, field.format().color, ct);
    cairo_move_to(cr, at.x, at.y);
    pango_cairo_show_layout(cr, laid.layout);
    cairo_restore(cr);
}

// The empty font leaves only the fallback families, and a width of zero or less means no wrapping.
TextStyle TextLayout::artStyle(const ArtItem& item) {
    return {item.text, "", item.size, item.bold, item.align, item.w > 0 ? item.w : -1};
}

void TextLayout::paintArtText(cairo_t* cr, const ArtItem& item, const ColorTransform& ct) {
    if (item.text.empty() || !(item.size > 0)) return;
    const Laid& laid = layoutFor(artStyle(item));
    setSourceColour(cr, item.color, ct);
    cairo_move_to(cr, item.x, item.y);
    pango_cairo_show_layout(cr, laid.layout);
}

// Uses the same style and origin as paintArtText, so the box matches what is painted there; an
// item that draws nothing gives an empty rectangle.
Rectangle TextLayout::artTextInk(const ArtItem& item) {
    if (item.text.empty() || !(item.size > 0)) return {};
    Rectangle ink = layoutFor(artStyle(item)).ink;
    return {ink.x + item.x, ink.y + item.y, ink.width, ink.height};
}

int TextLayout::missingGlyphs(const TextStyle& style) {
    return pango_layout_get_unknown_glyphs_count(layoutFor(style).layout);
}

// Fontconfig keeps allocations from parsing its configuration that nothing frees and nothing
// points to; LeakSanitizer (sanitizer builds) would fail every run that lays out text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The shared layouts are first created when a field is measured or painted, not here; setting the
// hook again just installs the same function.
void installTextLayout() {
    TextField::setMeasurer([](const TextField& field) { return TextLayout::shared().measure(field); });
}

}  // namespace rt
