// Texts drawn again and again are laid out once: what is drawn stays what a
// fresh layout gives, for each font, spacing and width, and follows a font
// that is replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fonts.h"
#include "engine/renderer.h"
#include "engine/sprites.h"

namespace {

struct recording_draw : eng::draw_backend {
    std::vector<eng::quad> quads;
    int load_texture(const std::string&) override { return 0; }
    void begin_frame(const eng::view&) override {}
    void draw_quad(const eng::quad& q) override { quads.push_back(q); }
    void fill_rect(double, double, double, double, eng::rgb, double) override {}
    void set_blend(eng::blend) override {}
    void end_frame() override {}
};

eng::font make_font(const char* name, double advance) {
    eng::font f;
    f.name = name;
    f.ascent = 10;
    f.descent = -2;
    for (char32_t c : std::u32string(U"ab ")) f.glyphs[c] = eng::glyph{int(c), 0, 4, 4, 0, -8, advance};
    return f;
}

std::vector<double> xs(const recording_draw& d) {
    std::vector<double> out;
    for (const auto& q : d.quads) out.push_back(q.x);
    return out;
}

// Two fonts of different widths and a renderer drawing into a recording.
struct kept_text_layout : ::testing::Test {
    eng::sprite_registry sprites;
    eng::font_registry fonts;
    const int narrow = fonts.add(make_font("narrow", 5)), wide = fonts.add(make_font("wide", 9));
    eng::renderer r{sprites, fonts};
    recording_draw d;
    void SetUp() override { r.set_backend(&d); }
};

TEST_F(kept_text_layout, kept_layouts_draw_as_fresh_ones_and_follow_a_replaced_font) {
    struct case_ {
        int font;
        const char* text;
        double wrap;
    } cases[] = {{narrow, "ab ab", -1}, {wide, "ab ab", -1}, {narrow, "ab ab", 12}, {narrow, "ba", -1}};
    for (const auto& c : cases) {
        // What a renderer that has never drawn it draws.
        eng::renderer first(sprites, fonts);
        recording_draw fresh;
        first.set_backend(&fresh);
        first.text(c.font, c.text, 0, 0, 1, 1, 0, eng::c_white, 1, -1, c.wrap);
        ASSERT_FALSE(fresh.quads.empty()) << c.text;
        for (int round = 0; round < 3; ++round)  // interleaved, so each is kept and found again
            for (const auto& other : cases) {
                d.quads.clear();
                r.text(other.font, other.text, 0, 0, 1, 1, 0, eng::c_white, 1, -1, other.wrap);
                if (&other != &c) continue;
                ASSERT_EQ(d.quads.size(), fresh.quads.size()) << c.text;
                for (std::size_t i = 0; i < d.quads.size(); ++i) {
                    EXPECT_EQ(d.quads[i].x, fresh.quads[i].x) << c.text << " glyph " << i;
                    EXPECT_EQ(d.quads[i].y, fresh.quads[i].y) << c.text << " glyph " << i;
                    EXPECT_EQ(d.quads[i].sx, fresh.quads[i].sx) << c.text << " glyph " << i;
                }
            }
    }
    // The same text, drawn before and after its font is replaced by a wider one.
    d.quads.clear();
    r.text(narrow, "ab", 0, 0);
    const auto before = xs(d);
    fonts.add(make_font("narrow", 20));
    d.quads.clear();
    r.text(narrow, "ab", 0, 0);
    const auto after = xs(d);
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_NEAR(before[1] - before[0], 5, 1e-9);
    EXPECT_NEAR(after[1] - after[0], 20, 1e-9);
}

// A text its drawer keeps is laid out when its words, its font or the fonts
// change, and not when it is only drawn again; it draws what the renderer's
// own look-up draws.
TEST_F(kept_text_layout, a_kept_text_is_laid_out_again_only_when_it_changes) {
    eng::laid_text t;
    struct step {
        int font;
        const char* text;
        bool replace_font;  // the narrow font replaced before this draw
        long layouts;       // laid out so far, after the draw
    } steps[] = {{narrow, "ab", false, 1}, {narrow, "ab", false, 1}, {narrow, "ab a", false, 2},
                 {wide, "ab a", false, 3},  {wide, "ab a", false, 3}, {wide, "ab a", true, 4}};
    for (const auto& s : steps) {
        if (s.replace_font) fonts.add(make_font("narrow", 7));
        t.set(s.font, s.text);
        d.quads.clear();
        r.text(t, 3, 4, 2, 2, 0, eng::c_white, 1);
        EXPECT_EQ(t.layouts(), s.layouts) << s.text;
        const auto kept = xs(d);
        d.quads.clear();
        r.text(s.font, s.text, 3, 4, 2, 2, 0, eng::c_white, 1);
        EXPECT_EQ(kept, xs(d)) << s.text;
    }
}

}  // namespace

// What the contrast measurement asks of the renderer: the texts it saw, where
// their glyphs lie, and frames without the texts (their rims kept) or with
// the texts alone.
TEST(text_layout, watched_texts_and_the_layers_of_a_frame) {
    eng::sprite_registry sprites;
    eng::font_registry fonts;
    eng::font f = make_font("f", 5);
    f.pixel_size = 64;
    const int font = fonts.add(f);
    eng::renderer r(sprites, fonts);
    recording_draw d;
    r.set_backend(&d);
    std::vector<eng::renderer::text_seen> seen;
    r.watch_texts(&seen);
    struct case_ {
        eng::renderer::layers layers;
        std::size_t quads;  // a rim of two glyphs in 8 directions, then the two glyphs
    };
    const case_ cases[] = {{eng::renderer::layers::all, 18},
                           {eng::renderer::layers::no_texts, 16},
                           {eng::renderer::layers::texts_only, 2}};
    for (const auto& c : cases) {
        d.quads.clear();
        seen.clear();
        r.set_layers(c.layers);
        r.text_rim(font, "ab", 100, 50, 2, 2, 0, 0x102030, 1, 3);
        r.text(font, "ab", 100, 50, 2, 2, 0, 0xffffff, 0.5);
        EXPECT_EQ(d.quads.size(), c.quads);
        // The rim is not a text of its own; the text is seen even when left out.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "ab");
        EXPECT_EQ(seen[0].colour, 0xffffffu);
        EXPECT_DOUBLE_EQ(seen[0].alpha, 0.5);
        EXPECT_DOUBLE_EQ(seen[0].size, 128);
        // Two glyphs 4 wide, 5 apart, from 8 above the baseline, at twice the size.
        EXPECT_NEAR(seen[0].x2 - seen[0].x1, 2 * (5 + 4), 1e-9);
        EXPECT_NEAR(seen[0].y2 - seen[0].y1, 2 * 4, 1e-9);
    }
    r.watch_texts(nullptr);
    r.text(font, "ab", 0, 0);
    EXPECT_EQ(seen.size(), 1u);
}
