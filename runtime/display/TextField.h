#pragma once
// A text field: plain text with carriage returns as line breaks, or HTML text with <br>
// and the five entities. Layout and drawing come from the text layout hook (Pango on Cairo);
// without one the sizes are estimated from the font size.
#include <functional>
#include <string>

#include "display/Art.h"
#include "display/DisplayObject.h"

namespace rt {

struct TextFormat {
    double size = 12;
    Rgba color{0, 0, 0, 255};
    TextAlign align = TextAlign::Left;
    bool bold = false;
    std::string font;  // empty: the device's Japanese sans-serif
};

enum class AutoSize { None, Left, Center, Right };

class TextField : public DisplayObject {
public:
    TextField();

    bool isInteractive() const override { return true; }
    const char* kindName() const override { return "TextField"; }

    // The text with line breaks as "\r" (what the platform reports).
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    // Sets HTML text: <br> breaks a line, &amp; &quot; &#039; &lt; &gt; decode, other tags drop.
    void setHtmlText(const std::string& html);
    const std::string& htmlText() const { return html_; }
    void appendText(const std::string& t) { setText(text_ + t); }

    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f) { format_ = f; relayout(); }
    void setTextColor(std::uint32_t rgb);
    std::uint32_t textColor() const;

    bool multiline = false;
    bool selectable = true;
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w) { wordWrap_ = w; relayout(); }
    AutoSize autoSize() const { return autoSize_; }
    void setAutoSize(AutoSize a) { autoSize_ = a; relayout(); }

    // The field's box (its own size, not its scale).
    double fieldWidth() const { return width_; }
    double fieldHeight() const { return height_; }
    void setFieldSize(double w, double h) { width_ = w; height_ = h; relayout(); }

    // The laid-out text's size, without the 2 px gutters.
    double textWidth() const { return textWidth_; }
    double textHeight() const { return textHeight_; }
    int numLines() const { return numLines_; }

    // The lines as drawn: the text split at line breaks (wrapping is the layout's).
    std::vector<std::string> hardLines() const;

    // Measures a field's text; installed by the renderer. Returns width and height in px.
    struct Metrics { double width, height; int lines; };
    using Measurer = std::function<Metrics(const TextField&)>;
    static void setMeasurer(Measurer m);

    static constexpr double GUTTER = 2;

protected:
    Rectangle contentBoundsWith(const Matrix& m) const override;
    bool hitTestContent(Point local) const override;

private:
    void relayout();
    std::string text_, html_;
    TextFormat format_;
    bool wordWrap_ = false;
    AutoSize autoSize_ = AutoSize::None;
    double width_ = 100, height_ = 100;
    double textWidth_ = 0, textHeight_ = 0;
    int numLines_ = 1;
};

}  // namespace rt
