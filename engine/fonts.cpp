/*
 * Reads baked fonts from a text file of metrics and a matching image, and turns UTF-8 text into
 * glyph positions around a centre point. layout decodes the text, splits it at hard breaks, wraps
 * each paragraph, evens out its lines and then places the glyphs. The placed glyphs point into the
 * registry's own fonts, so they last only as long as the font does; stamp_ moves with each add so
 * that a kept layout can be told to be stale.
 */
#include "engine/fonts.h"

#include <fstream>
#include <sstream>

#include "engine/draw_backend.h"

namespace eng {

// A missing character is shown as '?'; null comes back only when the font lacks that too, so
// callers must check.
const glyph* font::find(char32_t c) const {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return &it->second;
    it = glyphs.find(U'?');
    return it == glyphs.end() ? nullptr : &it->second;
}

// The lead byte tells how many bytes follow, each adding six bits: C3 A9 gives 3, then 3 * 64 + 41
// = 233, U+00E9.
std::u32string utf8_decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) { cp = c; }
        else if ((c >> 5) == 6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 14) { cp = c & 0x0F; extra = 2; }
        else if ((c >> 3) == 30) { cp = c & 0x07; extra = 3; }
        else { out += U'?'; ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= s.size()) { ok = false; break; }
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 2) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is given up, so what follows a broken sequence is still read: E2 41
        // becomes '?' and 'A'.
        if (!ok) { out += U'?'; ++i; continue; }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Returns an error text, or an empty string once the font is added. On failure nothing is added,
// so the stamp stays.
std::string font_registry::load(const std::string& asset_dir, const std::string& name, draw_backend* textures) {
    const std::string path = asset_dir + "/fonts/" + name + ".txt";
    std::ifstream in(path);
    if (!in) return "cannot read the font " + path;
    font f;
    std::string word;
    if (!(in >> word >> f.name >> f.pixel_size >> f.ascent >> f.descent >> f.line_gap) || word != "font")
        return "malformed font header in " + path;
    std::string line;
    // The first line read is the rest of the header's line; like other lines that don't start with
    // "glyph", it is skipped.
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        unsigned long cp = 0;
        glyph g;
        if (!(ls >> word) || word != "glyph") continue;
        // A glyph line with a number missing is dropped whole, not stored half filled.
        if (ls >> cp >> g.x >> g.y >> g.w >> g.h >> g.xoff >> g.yoff >> g.advance)
            f.glyphs[static_cast<char32_t>(cp)] = g;
    }
    f.name = name;
    // Without a backend the texture stays -1; the metrics alone are enough for layout.
    if (textures) {
        const std::string png = asset_dir + "/fonts/" + name + ".png";
        f.texture = textures->load_texture(png);
        if (f.texture < 0) return "cannot read the image " + png;
    }
    add(std::move(f));
    return {};
}

int font_registry::add(font f) {
    ++stamp_;
    return fonts_.add(std::move(f));
}

// Characters that may be broken between without a space. Hangul syllables lie outside these ranges
// and wrap as words.
static bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

std::vector<placed_glyph> font_registry::layout(int font_id, std::string_view utf8, double sep, double wrap_width,
                                                double* width, double* height) const {
    std::vector<placed_glyph> out;
    // An unknown font returns before width and height are written, so the caller's values stay.
    if (!valid(font_id)) return out;
    const font& f = get(font_id);
    const double line_h = sep > 0 ? sep : f.line_height();
    std::u32string text = utf8_decode(utf8);

    auto adv = [&](char32_t c) {
        const glyph* g = f.find(c);
        return g ? g->advance : 0.0;
    };
    // One paragraph (no hard breaks) wrapped greedily at `limit`.
    auto wrap_para = [&](const std::u32string& para, double limit, std::vector<std::u32string>& into) {
        std::u32string cur;
        double cur_w = 0;
        auto flush = [&] {
            while (!cur.empty() && cur.back() == U' ') cur.pop_back();
            into.push_back(cur);
            cur.clear();
            cur_w = 0;
        };
        std::size_t i = 0;
        while (i < para.size()) {
            char32_t c = para[i];
            // The next unit: a run of non-space, non-CJK characters, or one CJK
            // character, or one space.
            std::size_t j = i + 1;
            if (c != U' ' && !is_cjk(c))
                while (j < para.size() && para[j] != U' ' && !is_cjk(para[j])) ++j;
            double w = 0;
            for (std::size_t k = i; k < j; ++k) w += adv(para[k]);
            const bool space = c == U' ';
            // A line is never broken while empty, so a unit wider than the limit gets a line of
            // its own. Spaces never cause a break; those left at a line's end are trimmed by flush
            // and don't shift its centring.
            if (limit > 0 && !cur.empty() && !space && cur_w + w > limit) flush();
            // A space that would open a line is dropped once into holds a line.
            if (!(cur.empty() && space && !into.empty())) {
                cur.append(para, i, j - i);
                cur_w += w;
            }
            i = j;
        }
        flush();
    };
    // How many lines wrap_para would make of a paragraph at a limit, from its
    // units' widths worked out once (the trials below only count).
    struct unit {
        double w;
        bool space;
    };
    std::vector<unit> units;
    auto units_of = [&](const std::u32string& para) {
        units.clear();
        std::size_t i = 0;
        while (i < para.size()) {
            const char32_t c = para[i];
            std::size_t j = i + 1;
            if (c != U' ' && !is_cjk(c))
                while (j < para.size() && para[j] != U' ' && !is_cjk(para[j])) ++j;
            double w = 0;
            for (std::size_t k = i; k < j; ++k) w += adv(para[k]);
            units.push_back({w, c == U' '});
            i = j;
        }
    };
    auto lines_at = [&](double limit) {
        std::size_t n = 0;
        bool cur = false;
        double cur_w = 0;
        for (const unit& u : units) {
            // This test must stay in step with the one in wrap_para, or the limit found below
            // would give another number of lines.
            if (limit > 0 && cur && !u.space && cur_w + u.w > limit) {
                ++n;
                cur = false;
                cur_w = 0;
            }
            if (!(!cur && u.space && n > 0)) {
                cur = true;
                cur_w += u.w;
            }
        }
        // The line still open at the end counts too, as wrap_para flushes it even when empty.
        return n + 1;
    };
    // Lines of codepoints: hard breaks first, then each paragraph wrapped so that
    // its lines come out as even as the same number of lines allows (no word
    // left alone on a last line when the lines above could give it company).
    std::vector<std::u32string> lines;
    std::size_t i = 0;
    // With <= an empty text still makes one line, and a break at the very end adds an empty one.
    while (i <= text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] != U'\r' && text[j] != U'\n') ++j;
        const std::u32string para = text.substr(i, j - i);
        const std::size_t first = lines.size();
        wrap_para(para, wrap_width, lines);
        const std::size_t n = lines.size() - first;
        if (wrap_width > 0 && n > 1) {
            units_of(para);
            // Halves towards the narrowest limit that needs no more than n lines; hi only takes
            // limits that pass. Four words of 30 with spaces of 10 in a width of 110 first wrap as
            // three and one; the search closes in on 70, which gives two and two. After 14 steps
            // the gap is wrap_width / 16384.
            double lo = 0, hi = wrap_width;
            for (int step = 0; step < 14; ++step) {
                const double mid = 0.5 * (lo + hi);
                (lines_at(mid) <= n ? hi : lo) = mid;
            }
            lines.resize(first);
            wrap_para(para, hi, lines);
        }
        if (j >= text.size()) break;
        // CR LF is one break, so both characters are stepped over together.
        i = j + ((text[j] == U'\r' && j + 1 < text.size() && text[j + 1] == U'\n') ? 2 : 1);
    }

    double total_h = line_h * static_cast<double>(lines.size());
    double max_w = 0;
    // Vertical centring: the block of lines is centred, each line's baseline
    // sits where the font's ascent places it inside its line box.
    double top = -total_h / 2;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        double w = 0;
        for (char32_t u : lines[l]) w += adv(u);
        max_w = std::max(max_w, w);
        double pen_x = -w / 2;
        // descent counts as negative below the baseline. With line_h 20, ascent 12 and descent -4
        // the letters take 16, 2 are left above them, and the baseline lies 14 below the top of
        // the line's box.
        double baseline = top + line_h * static_cast<double>(l) + (line_h - (f.ascent - f.descent)) / 2 + f.ascent;
        for (char32_t u : lines[l]) {
            const glyph* g = f.find(u);
            if (!g) continue;
            // A glyph without an area, such as a space, draws nothing but still moves the pen.
            if (g->w > 0 && g->h > 0) out.push_back({g, pen_x, baseline});
            pen_x += g->advance;
        }
    }
    if (width) *width = max_w;
    if (height) *height = total_h;
    return out;
}

}  // namespace eng
