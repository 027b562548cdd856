// Glyph atlases for the two fonts the game writes with.
#pragma once
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ag {

struct FontDef {
    const char* name;
    const char* file;
    int pixel_size;
    bool latin_extras;  // Latin-1 and French typography
    bool cjk_extras;    // full-width punctuation
    bool chalk_grain;   // the glyphs broken by the ground's grain, as chalk writes
};
const std::vector<FontDef>& font_defs();

// Characters the game's own text needs, collected from its sources.
struct FontText {
    std::set<std::uint32_t> codepoints;  // every codepoint >= 128 found
};
std::vector<std::uint32_t> decode_utf8(std::string_view s);
FontText scan_sources(const std::vector<std::string>& paths);

struct Glyph {
    std::uint32_t codepoint;
    int x, y, w, h, x_offset, y_offset, advance;
};
struct FontAtlas {
    std::string name;
    int pixel_size = 0, ascent = 0, descent = 0, line_gap = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // width*height
    std::vector<Glyph> glyphs;           // by codepoint
    std::vector<std::uint32_t> missing;  // wanted but not in the font
};
// The codepoints a font is asked for, before checking which ones it has.
std::set<std::uint32_t> wanted_codepoints(const FontDef& def, const FontText& text);
bool build_font(const FontDef& def, const FontText& text, FontAtlas& out, std::string& err);
bool write_font(const FontAtlas& atlas, const std::filesystem::path& dir);
std::string font_metrics_text(const FontAtlas& atlas);
bool write_font_preview(const std::vector<FontAtlas>& atlases, const std::string& path);

}  // namespace ag
