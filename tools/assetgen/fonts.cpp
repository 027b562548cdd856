/*
 * Turns TrueType files into packed glyph atlases, each saved as a PNG whose alpha is the glyph
 * coverage and a text file of metrics. scan_sources gathers the non-ASCII characters of the given
 * files, wanted_codepoints adds the fixed sets, build_font rasterises and packs the result, and
 * write_font saves it. The preview draws from finished atlases, so it comes after build_font.
 * Builds share only the constant font table and write to their own output.
 */
#include "fonts.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "canvas.h"
#include "draw.h"

namespace ag {

namespace {
// The preview's sample lines; their characters are always in the atlases, so the
// preview shows the real thing even before the game has any text.
const char* const kSamples[] = {"Va jusqu'au bout de la case!", "you missed a tile !", "这些格子要一起踩才行!",
                                "你输啦！：）"};

// A file that cannot be opened gives an empty vector, which build_font tests for.
std::vector<unsigned char> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void chalk_grain(FontAtlas& a) {
    // The stick skips over the pits of the ground: coverage thinned in small
    // grains and faint streaks, never below about half, so every stroke still
    // reads whole at the game's scales.
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            std::uint8_t& c = a.coverage[std::size_t(y) * a.width + x];
            if (!c) continue;
            // The noise is sampled at atlas positions, so a glyph's grain changes when the packing
            // moves it. The streak varies slowly in x and fast in y, so it runs horizontally.
            const float grain = fbm(x * 0.38f, y * 0.38f, 0x6a11u, 3);
            const float streak = vnoise(x * 0.06f, y * 0.5f, 0x6a12u);
            // Grain and streak both at 0.5 give 1.3 - 0.2375 - 0.15 = 0.9125, so coverage 240
            // becomes 219. Both at 1 would give 0.05, which the clamp raises to 0.5.
            const float keep = std::clamp(1.3f - 0.95f * grain * grain - 0.3f * streak, 0.5f, 1.0f);
            c = std::uint8_t(std::lround(c * keep));
        }
}
}  // namespace

const std::vector<FontDef>& font_defs() {
    static const std::vector<FontDef> defs = {
        // CabinSketch is drawn as a sketch already. The Chinese text and the
        // partner's address take LXGW WenKai's bold brush, broken by the grain
        // like the chalk beside it.
        {"font_craie", "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf", 64, true, false, false},
        {"font_chinoise", "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf", 64, false, true, true},
    };
    return defs;
}

// Drops what is not valid UTF-8 instead of failing, so any bytes can be passed in; empty input
// gives an empty list.
std::vector<std::uint32_t> decode_utf8(std::string_view s) {
    std::vector<std::uint32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length; a stray continuation byte (10xxxxxx)
        // gets 0 and is skipped.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;  // not UTF-8 here: skip the byte
            continue;
        }
        // The mask keeps the lead's payload bits, 0x0f for three bytes. E2 80 99 starts at 2,
        // becomes 0x80, then 0x2019.
        std::uint32_t cp = len == 1 ? c : c & (0xff >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3f);
        }
        // Smallest value each length may carry, indexed by length. Anything lower is an overlong
        // form, such as C0 80 for zero.
        static const std::uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp < 0xe000)) {
            // Only one byte is skipped, because a valid character may start inside the broken
            // sequence.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Whole files are decoded, comments included. A path that cannot be read adds nothing.
FontText scan_sources(const std::vector<std::string>& paths) {
    FontText t;
    for (auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::uint32_t cp : decode_utf8(s))
            if (cp >= 128) t.codepoints.insert(cp);
    }
    return t;
}

// The set removes duplicates and sorts, and build_font keeps that order, so the glyphs come out by
// codepoint.
std::set<std::uint32_t> wanted_codepoints(const FontDef& def, const FontText& text) {
    std::set<std::uint32_t> cps;
    for (std::uint32_t c = 32; c <= 126; ++c) cps.insert(c);
    if (def.latin_extras) {
        for (std::uint32_t c = 160; c <= 255; ++c) cps.insert(c);
        for (std::uint32_t c : {0x152u, 0x153u, 0x2019u, 0x201cu, 0x201du, 0x2026u, 0xabu, 0xbbu}) cps.insert(c);
    }
    if (def.cjk_extras)
        for (std::uint32_t c : decode_utf8("！？：，。（）～、")) cps.insert(c);
    for (auto* s : kSamples)
        for (std::uint32_t c : decode_utf8(s)) cps.insert(c);
    // Scanned characters go to every font whatever its flags; those a font lacks end up in its
    // missing list.
    cps.insert(text.codepoints.begin(), text.codepoints.end());
    return cps;
}

// On failure returns false with err set. If the packing fails, out already holds the metrics and
// the missing list but no glyphs.
bool build_font(const FontDef& def, const FontText& text, FontAtlas& out, std::string& err) {
    std::vector<unsigned char> ttf = read_all(def.file);
    stbtt_fontinfo info;
    // The empty test comes first because stb reads the header through the pointer. info points
    // into ttf without copying, so ttf must outlive it.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        err = std::string("cannot read font ") + def.file;
        return false;
    }
    std::vector<int> cps;
    out = FontAtlas{};
    out.name = def.name;
    for (std::uint32_t c : wanted_codepoints(def, text)) {
        // Index 0 is the font's own "no such glyph" shape; packing it would hide the gap.
        if (stbtt_FindGlyphIndex(&info, int(c)) != 0) cps.push_back(int(c));
        else out.missing.push_back(c);
    }
    // The scale fits ascender to descender into pixel_size. Descent is normally negative, as it
    // lies below the baseline.
    float scale = stbtt_ScaleForPixelHeight(&info, float(def.pixel_size));
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    out.pixel_size = def.pixel_size;
    out.ascent = int(std::lround(asc * scale));
    out.descent = int(std::lround(desc * scale));
    out.line_gap = int(std::lround(gap * scale));

    std::vector<stbtt_packedchar> packed(cps.size());
    // Tries 256x256, 512x256, 512x512 and so on up to 8192x4096, and keeps the first size that
    // holds every glyph.
    for (int side = 8; side <= 12; ++side) {
        for (int wide = 0; wide <= 1; ++wide) {
            int w = 1 << (side + wide), h = 1 << side;
            std::vector<unsigned char> px(std::size_t(w) * h, 0);
            stbtt_pack_context pc;
            // Two pixels of padding keep neighbouring glyphs from bleeding into each other under
            // texture filtering.
            if (!stbtt_PackBegin(&pc, px.data(), w, h, 0, 2, nullptr)) continue;
            stbtt_PackSetOversampling(&pc, 1, 1);
            stbtt_pack_range range{};
            // A positive size means pixel height to stb, the same measure as scale above, so
            // glyphs and line metrics agree.
            range.font_size = float(def.pixel_size);
            range.array_of_unicode_codepoints = cps.data();
            range.num_chars = int(cps.size());
            range.chardata_for_range = packed.data();
            int ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, &range, 1);
            stbtt_PackEnd(&pc);
            if (!ok) continue;
            out.width = w;
            out.height = h;
            out.coverage = std::move(px);
            for (std::size_t i = 0; i < cps.size(); ++i) {
                const stbtt_packedchar& p = packed[i];
                // packed[i] belongs to cps[i]. The offsets run from the pen on the baseline to the
                // box's top left corner, with y down, so y_offset is negative for ink above the
                // baseline.
                out.glyphs.push_back({std::uint32_t(cps[i]), p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0,
                                      int(std::lround(p.xoff)), int(std::lround(p.yoff)),
                                      int(std::lround(p.xadvance))});
            }
            if (def.chalk_grain) chalk_grain(out);
            return true;
        }
    }
    err = std::string("glyphs of ") + def.name + " do not fit a 4096 atlas";
    return false;
}


std::string font_metrics_text(const FontAtlas& a) {
    std::string s;
    // The longest glyph line is 6 + 10 + 7 * 12 + 1 = 101 characters, so it fits.
    char line[160];
    std::snprintf(line, sizeof line, "font %s %d %d %d %d\n", a.name.c_str(), a.pixel_size, a.ascent, a.descent,
                  a.line_gap);
    s += line;
    for (auto& g : a.glyphs) {
        std::snprintf(line, sizeof line, "glyph %u %d %d %d %d %d %d %d\n", unsigned(g.codepoint), g.x, g.y, g.w, g.h,
                      g.x_offset, g.y_offset, g.advance);
        s += line;
    }
    return s;
}

bool write_font(const FontAtlas& a, const std::filesystem::path& dir) {
    std::vector<std::uint8_t> rgba(std::size_t(a.width) * a.height * 4);
    for (std::size_t i = 0; i < a.coverage.size(); ++i) {
        // Colour is full white wherever there is ink and only alpha carries the coverage: 128
        // gives 255, 255, 255, 128. The edges therefore stay free of dark fringes when the glyph
        // is blended with straight alpha.
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = a.coverage[i] ? 255 : 0;
        rgba[i * 4 + 3] = a.coverage[i];
    }
    if (!write_png((dir / (a.name + ".png")).string().c_str(), a.width, a.height, rgba)) return false;
    std::ofstream out(dir / (a.name + ".txt"), std::ios::binary);
    out << font_metrics_text(a);
    return bool(out);
}

namespace {
// Lays the text on one line from x, without kerning or wrapping.
void print(Image& img, const FontAtlas& a, int x, int baseline, const char* text, Color c) {
    int pen = x;
    for (std::uint32_t cp : decode_utf8(text)) {
        auto it = std::find_if(a.glyphs.begin(), a.glyphs.end(), [cp](const Glyph& g) { return g.codepoint == cp; });
        if (it == a.glyphs.end()) {
            // Missing: an empty box, so that the gap is seen.
            for (int t = 0; t < 30; ++t) {
                img.over(pen + t, baseline - 40, rgb(0xff4040), 1);
                img.over(pen + t, baseline, rgb(0xff4040), 1);
            }
            // The mark is 30 pixels wide, plus a gap of 4.
            pen += 34;
            continue;
        }
        for (int yy = 0; yy < it->h; ++yy)
            for (int xx = 0; xx < it->w; ++xx) {
                float cov = a.coverage[std::size_t(it->y + yy) * a.width + it->x + xx] / 255.0f;
                img.over(pen + it->x_offset + xx, baseline + it->y_offset + yy, c, cov);
            }
        pen += it->advance;
    }
}
}  // namespace

bool write_font_preview(const std::vector<FontAtlas>& atlases, const std::string& path) {
    const int line_h = 84;
    int lines = 0;
    for (std::size_t i = 0; i < atlases.size(); ++i) lines += 3;
    // Two atlases take six lines: 6 * 84 + 40 = 544 pixels, with 20 above the first line.
    Image img = asphalt(1280, lines * line_h + 40, 5, false);
    int y = 20;
    const char* extras = "« Œuvre déjà vue… » “ça” l’été ÀÉÎÕÜ ñ ß ©";
    for (auto& a : atlases) {
        // The name must match the entry in font_defs, or the atlas gets the French samples.
        bool cjk = a.name == "font_chinoise";
        const char* l1 = cjk ? kSamples[2] : kSamples[0];
        const char* l2 = cjk ? kSamples[3] : kSamples[1];
        const char* l3 = cjk ? "ABC xyz 0123456789 ！？：，。（）～、" : extras;
        // Adding the ascent turns the top of a line into the baseline that print expects.
        print(img, a, 24, y + a.ascent, l1, rgb(chalk::white));
        print(img, a, 24, y + line_h + a.ascent, l2, rgb(chalk::yellow));
        print(img, a, 24, y + 2 * line_h + a.ascent, l3, rgb(chalk::pink));
        y += 3 * line_h;
    }
    img.clamp();
    return write_png(path.c_str(), img.width(), img.height(), img.rgba8());
}

}  // namespace ag
