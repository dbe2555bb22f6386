#pragma once
// Text laid out by Pango (Japanese and Chinese through Noto Sans CJK). Layouts of recent texts
// are kept: game screens draw the same fields every frame, and laying out is the dear part.
#include <pango/pangocairo.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "core/ColorTransform.h"
#include "core/Geometry.h"
#include "display/Art.h"
#include "display/TextField.h"

namespace rt {

// Everything a layout depends on. The colour is not among it: that is chosen when drawing.
struct TextStyle {
    std::string text;
    std::string font;  // empty: the Japanese sans-serif
    double size = 12;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    double wrapWidth = -1;  // below 0: lines break only at line breaks
    bool operator==(const TextStyle&) const = default;
};

class TextLayout {
public:
    // The layouts every renderer and measurer shares.
    static TextLayout& shared();

    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The laid-out size of a field's text, without the gutters.
    TextField::Metrics measure(const TextField& field);
    // Draws a field's text in the field's own coordinates, clipped to its box as the platform does.
    void paintField(cairo_t* cr, const TextField& field, const ColorTransform& ct);
    // Draws text art from the item's corner, wrapped at the item's width when it has one.
    void paintArtText(cairo_t* cr, const ArtItem& item, const ColorTransform& ct);
    // The box text art inks, in its owner's coordinates.
    Rectangle artTextInk(const ArtItem& item);

    static TextStyle styleOf(const TextField& field);
    // How many characters of the text no installed font can show (they draw as boxes).
    int missingGlyphs(const TextStyle& style);
    std::size_t cachedCount() const { return recent_.size(); }

    static constexpr std::size_t CAPACITY = 512;

private:
    struct Laid {
        PangoLayout* layout = nullptr;
        Rectangle logical, ink;  // px, from the layout's origin
        int lines = 1;
    };
    struct Entry {
        TextStyle style;
        Laid laid;
    };
    static TextStyle artStyle(const ArtItem& item);
    struct StyleHash {
        std::size_t operator()(const TextStyle& s) const;
    };

    const Laid& layoutFor(const TextStyle& style);
    Laid build(const TextStyle& style) const;
    void evictOldest();
    static Point fieldOrigin(const TextField& field, const Laid& laid);

    PangoContext* context_;
    std::list<Entry> recent_;  // most recently used first
    std::unordered_map<TextStyle, std::list<Entry>::iterator, StyleHash> index_;
};

// Makes text fields measure their text with Pango, as they are drawn. Safe to call any number
// of times; a field laid out before it keeps its estimated size until its next change.
void installTextLayout();

}  // namespace rt
