// Baked font atlases and the text layout the game draws with: wrapped lines,
// centred horizontally and vertically on the text's point.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/named_list.h"

namespace eng {

class draw_backend;

struct glyph {
    int x = 0, y = 0, w = 0, h = 0;
    double xoff = 0, yoff = 0, advance = 0;
};

struct font {
    std::string name;
    double pixel_size = 0, ascent = 0, descent = 0, line_gap = 0;
    int texture = -1;
    std::unordered_map<char32_t, glyph> glyphs;
    double line_height() const { return ascent - descent + line_gap; }
    const glyph* find(char32_t c) const;
};

// One placed glyph of a laid-out text, relative to the text's centre.
struct placed_glyph {
    const glyph* g;
    double x, y;  // pen position on the baseline
};

std::u32string utf8_decode(std::string_view s);

class font_registry {
public:
    std::string load(const std::string& asset_dir, const std::string& name, draw_backend* textures);
    int add(font f);
    int find(const std::string& name) const { return fonts_.find(name); }
    const font& get(int id) const { return fonts_[id]; }
    bool valid(int id) const { return fonts_.valid(id); }

    // Breaks the text into lines: at CR LF (or a lone LF), and where a line would
    // pass wrap_width (unscaled units, <= 0: no wrapping), between words, or
    // between any two CJK characters. Line spacing sep <= 0 takes the font's.
    std::vector<placed_glyph> layout(int font_id, std::string_view utf8, double sep, double wrap_width,
                                     double* width = nullptr, double* height = nullptr) const;

    // Changes whenever a font is added or replaced: what a kept layout is good for.
    std::uint64_t stamp() const { return stamp_; }

private:
    std::uint64_t stamp_ = 0;
    named_list<font> fonts_;
};

}  // namespace eng
