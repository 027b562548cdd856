// A text its drawer keeps laid out: changed only when its words do, so that
// a figure drawn frame after frame (a score) is formed and laid out once per
// value, and drawn from its glyphs without a look-up.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fonts.h"

namespace eng {

class laid_text {
public:
    // The words and their font; the same again changes nothing.
    void set(int font, std::string_view utf8, double sep = -1, double wrap = -1) {
        if (font == font_ && sep == sep_ && wrap == wrap_ && utf8 == text_) return;
        font_ = font;
        sep_ = sep;
        wrap_ = wrap;
        text_.assign(utf8);
        stamp_ = 0;
    }
    int font() const { return font_; }
    const std::string& text() const { return text_; }
    // How many times it was laid out (the renderer does it when drawn).
    long layouts() const { return layouts_; }

private:
    friend class renderer;
    int font_ = -1;
    double sep_ = -1, wrap_ = -1;
    std::string text_;
    std::vector<placed_glyph> glyphs_;
    std::uint64_t stamp_ = 0;  // the fonts' stamp it was laid out under; 0: not yet
    long layouts_ = 0;
};

}  // namespace eng
