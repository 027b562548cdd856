// The menu, the options window, the language flags, the text buttons and the
// quit and end screens: chalk on the schoolyard, like the track.
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "draw.h"
#include "fonts.h"

namespace ag {

namespace {

// The menu's buttons: outlined with a thinner, steadier line than the track's.
void menu_body(Image& img, Rng& rng, const Sdf& shape, Color c, float line) {
    Stroke st = doodle_line(line);
    st.gaps = 0.04f;
    chalk_body(img, rng, shape, c, 0.94f, st);
}

// Text written in chalk with the game's own fonts: the glyphs' coverage,
// broken by the grain of the ground, over a soft dusty shadow.
void chalk_text(Image& img, int font, const char* utf8, float px, Vec2 centre, Color c, std::uint32_t seed) {
    static std::vector<unsigned char> ttf[2];
    if (ttf[font].empty()) {
        std::ifstream in(font_defs()[std::size_t(font)].file, std::ios::binary);
        ttf[font] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    if (ttf[font].empty()) return;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf[font].data(), stbtt_GetFontOffsetForIndex(ttf[font].data(), 0))) return;
    const float k = stbtt_ScaleForPixelHeight(&info, px);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    std::vector<std::uint32_t> cps = decode_utf8(utf8);
    float width = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, int(cps[i]), &adv, &lsb);
        width += adv * k;
        if (i + 1 < cps.size()) width += k * stbtt_GetCodepointKernAdvance(&info, int(cps[i]), int(cps[i + 1]));
    }
    Image cov(img.width(), img.height());
    float pen = centre.x - width / 2;
    const float base = centre.y + (ascent + descent) * k / 2;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* bm = stbtt_GetCodepointBitmap(&info, k, k, int(cps[i]), &w, &h, &xo, &yo);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int X = int(std::lround(pen)) + xo + x, Y = int(std::lround(base)) + yo + y;
                if (cov.inside(X, Y)) cov.at(X, Y)[3] = std::max(cov.at(X, Y)[3], bm[y * w + x] / 255.0f);
            }
        stbtt_FreeBitmap(bm, nullptr);
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, int(cps[i]), &adv, &lsb);
        pen += adv * k;
        if (i + 1 < cps.size()) pen += k * stbtt_GetCodepointKernAdvance(&info, int(cps[i]), int(cps[i + 1]));
    }
    Image shadow = cov;
    shadow.blur(px * 0.06f);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float s = shadow.alpha(std::max(0, x - 3), std::max(0, y - 4));
            if (s > 0) img.over(x, y, rgb(0x1c1f26), 0.45f * s);
        }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float a = cov.alpha(x, y);
            if (a <= 0) continue;
            float grain = fbm(x * 0.35f, y * 0.35f, seed, 3);
            float streak = vnoise(x * 0.05f, y * 0.6f, seed + 7);
            float keep = clamp01(1.25f - 0.9f * grain * grain - 0.25f * streak);
            img.over(x, y, mix(c, rgb(0xffffff), 0.15f * grain), a * keep);
        }
}

Polyline wavy_rect(Rng& rng, Vec2 c, Vec2 half, float jitter) {
    Polyline p;
    const int n = 48;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / n;
        Vec2 q;
        if (t < 0.25f) q = {c.x - half.x + 8 * half.x * t, c.y - half.y};
        else if (t < 0.5f) q = {c.x + half.x, c.y - half.y + 8 * half.y * (t - 0.25f)};
        else if (t < 0.75f) q = {c.x + half.x - 8 * half.x * (t - 0.5f), c.y + half.y};
        else q = {c.x - half.x, c.y + half.y - 8 * half.y * (t - 0.75f)};
        q.x += float(rng.range(-jitter, jitter));
        q.y += float(rng.range(-jitter, jitter));
        p.push_back(q);
    }
    return p;
}

}  // namespace

void draw_logo(Frames& f, Rng& rng) {
    // The title as the girl wrote it, one frame per language: English, French,
    // Chinese; a little hopscotch runs under it.
    const char* titles[3] = {"Hopscotch", "Marelle", "跳房子"};
    const int fonts[3] = {0, 0, 1};
    const float sizes[3] = {150, 170, 160};
    for (int k = 0; k < 3; ++k) {
        Image& img = f[std::size_t(k)];
        Rng r = rng.fork(std::uint64_t(k));
        ChalkLayer L(img.width(), img.height(), std::uint32_t(r.next()));
        // The track under the title: seven boxes, two of them side by side.
        const float y0 = 252;
        Stroke st = doodle_line(6);
        float x = 118;
        for (int b = 0; b < 6; ++b) {
            bool pair = b == 2 || b == 4;
            if (pair) {
                L.loop(r, quad_poly(wonky_square(r, {x + 22, y0 - 22}, 20, 2)), st, 8);
                L.loop(r, quad_poly(wonky_square(r, {x + 22, y0 + 22}, 20, 2)), st, 8);
            } else {
                L.loop(r, quad_poly(wonky_square(r, {x + 22, y0}, 22, 2)), st, 8);
            }
            x += 64;
        }
        L.resolve(img, rgb(chalk::yellow), 0.9f);
        chalk_text(img, fonts[k], titles[k], sizes[k], {300, 118}, rgb(chalk::white), std::uint32_t(r.next()));
        // A sun-coloured scribble of a heart over the end of the track.
        ChalkLayer H(img.width(), img.height(), std::uint32_t(r.next()));
        Polyline heart;
        for (int i = 0; i <= 40; ++i) {
            float t = kPi * 2 * i / 40;
            heart.push_back({float(510 + 16 * std::pow(std::sin(t), 3) * 1.2f),
                             float(250 - (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) * 1.2f)});
        }
        H.line(r, heart, doodle_line(6));
        H.resolve(img, rgb(chalk::rose), 0.95f);
    }
}

void draw_bouton_challenge_mode(Frames& f, Rng& rng) {
    // PLAY: a big box of the track, in the start box's green.
    menu_body(f[0], rng, round_rect_sdf({170, 90}, {150, 72}, 18), rgb(0x5cc46a), 10);
}

void draw_bouton_normal_mode(Frames& f, Rng& rng) {
    menu_body(f[0], rng, round_rect_sdf({140, 45}, {126, 33}, 14), rgb(0x6aa8e8), 7);
}

void draw_bouton_child_mode(Frames& f, Rng& rng) {
    menu_body(f[0], rng, round_rect_sdf({160, 62}, {146, 50}, 22), rgb(0xf0a040), 8);
}

void draw_bouton_options(Frames& f, Rng& rng) {
    // A chalk gear on a lilac disc.
    Image& img = f[0];
    menu_body(img, rng, circle_sdf({60, 60}, 50), rgb(0x9a7ad8), 7);
    std::vector<Sdf> parts = {circle_sdf({60, 60}, 24)};
    for (int k = 0; k < 8; ++k) {
        float a = 2 * kPi * k / 8;
        Vec2 d{std::cos(a), std::sin(a)};
        parts.push_back(capsule_sdf({Vec2{60, 60} + d * 24, Vec2{60, 60} + d * 33}, 6));
    }
    Sdf gear = sdf_subtract(sdf_union(parts), circle_sdf({60, 60}, 10));
    soft_fill(img, gear, rgb(0xffffff), 0.85f);
}

void draw_bouton_icone(Frames& f, Rng& rng) {
    // The round body of an icon control; the icon is drawn over it in game.
    menu_body(f[0], rng, circle_sdf({65, 64}, 56), rgb(0xe26a7a), 8);
    f[1] = pressed(f[0]);
}

void draw_bouton_milieu(Frames& f, Rng& rng) {
    // The middle of the text buttons, cut from the same wide button as the
    // caps spr_bouton_gauche and spr_bouton_droite. One frame: a second one
    // would bleed into its edges when stretched; the game shades it pressed.
    Frames both(2, Image(f[0].width(), f[0].height()));
    draw_bouton_difficulte(both, rng);
    f[0] = both[0];
}

void draw_fenetre_options(Frames& f, Rng& rng) {
    // A slate drawn lying on its side: the game turns it a quarter turn.
    Image& img = f[0];
    Sdf slate = round_rect_sdf({440, 320}, {420, 300}, 40);
    soft_fill(img, slate, rgb(0x2c4a3e), 0.97f);
    wash(img, slate, rgb(chalk::dust), 0.05f, 0.16f, std::uint32_t(rng.next()), 0.3f);
    ChalkLayer L(880, 640, std::uint32_t(rng.next()));
    for (auto& l : contours(round_rect_sdf({440, 320}, {404, 284}, 30), 880, 640)) L.loop(rng, l, track_line(), 20);
    L.resolve(img, rgb(chalk::white));
    ChalkLayer W(880, 640, std::uint32_t(rng.next()));
    for (auto& l : contours(slate, 880, 640)) W.loop(rng, l, doodle_line(14), 20);
    W.resolve(img, rgb(0xb07a48), 1.0f, 0.4f);
}

void draw_drapeau(Frames& f, Rng& rng, int which) {
    // 0 English, 1 French, 2 Chinese; frame 1 glows: the chosen language. All
    // three alike: every colour rubbed in and scribbled over in chalk, the
    // flag cut to its shape in both frames, a chalk line round it.
    for (int k = 0; k < 2; ++k) {
        Image& img = f[std::size_t(k)];
        Rng r = rng.fork(std::uint64_t(k));
        const Vec2 c{90, 64};
        Sdf flag = round_rect_sdf(c, {72, 48}, 6);
        Image cloth(img.width(), img.height());
        // One colour of the flag: rubbed in, then scribbled along the cloth.
        auto region = [&](const Sdf& s, int hex, float margin) {
            const Color col = rgb(hex);
            soft_fill(cloth, s, scale(col, 0.82f), 0.97f);
            scribble_fill(cloth, r, s, col, 0.5f, 3.2f, 4.0f, 0.95f, margin);
            scribble_fill(cloth, r, s, mix(col, rgb(0xffffff), 0.3f), -0.9f, 7, 2.5f, 0.3f, margin + 1);
        };
        if (which == 1) {
            region(round_rect_sdf({c.x - 48, c.y}, {24, 48}, 1), 0x3a62d8, 1);
            region(round_rect_sdf({c.x, c.y}, {24, 48}, 1), 0xf2f2f2, 1);
            region(round_rect_sdf({c.x + 48, c.y}, {24, 48}, 1), 0xe84a4a, 1);
        } else if (which == 2) {
            region(flag, 0xe0402f, 1);
            region(polygon_sdf(star_points({c.x - 44, c.y - 22}, 16, 6.5f, 5, 0)), 0xffd84a, 0);
            const Vec2 small[4] = {{-20, -38}, {-12, -28}, {-12, -14}, {-20, -4}};
            for (auto d : small) soft_fill(cloth, polygon_sdf(star_points(c + d, 6, 2.5f, 5, 0.3f)), rgb(0xffd84a), 1.0f);
        } else {
            region(flag, 0x2e4296, 1);
            auto bar = [&](Vec2 a, Vec2 b, float w, int hex) { region(capsule_sdf({a, b}, w), hex, 0); };
            // The diagonals run past the corners; the cut below trims them.
            const Vec2 tl{c.x - 84, c.y - 56}, br{c.x + 84, c.y + 56}, tr{c.x + 84, c.y - 56}, bl{c.x - 84, c.y + 56};
            bar(tl, br, 10, 0xf2f2f2);
            bar(tr, bl, 10, 0xf2f2f2);
            bar(tl, br, 4, 0xd83a3a);
            bar(tr, bl, 4, 0xd83a3a);
            bar({c.x, c.y - 60}, {c.x, c.y + 60}, 15, 0xf2f2f2);
            bar({c.x - 84, c.y}, {c.x + 84, c.y}, 15, 0xf2f2f2);
            bar({c.x, c.y - 60}, {c.x, c.y + 60}, 8, 0xd83a3a);
            bar({c.x - 84, c.y}, {c.x + 84, c.y}, 8, 0xd83a3a);
        }
        // Cut to the flag's shape: nothing of the cloth sticks out past its edge.
        for (int y = 0; y < cloth.height(); ++y)
            for (int x = 0; x < cloth.width(); ++x) {
                const float keep = clamp01(1.0f - flag(x + 0.5f, y + 0.5f));
                float* p = cloth.at(x, y);
                for (int ch = 0; ch < 4; ++ch) p[ch] *= keep;
            }
        if (k == 1) {
            Image glow(img.width(), img.height());
            soft_fill(glow, round_rect_sdf(c, {82, 58}, 14), rgb(chalk::yellow), 1.0f, 8);
            glow.blur(7);
            img.draw(glow, 0, 0, 0.9f);
        }
        img.draw(cloth, 0, 0);
        ChalkLayer L(img.width(), img.height(), std::uint32_t(r.next()));
        L.loop(r, wavy_rect(r, c, {72, 48}, 1.5f), doodle_line(k == 1 ? 8 : 6), 10);
        L.resolve(img, rgb(k == 1 ? chalk::yellow : chalk::white));
    }
}
void draw_drapeau_anglais(Frames& f, Rng& rng) { draw_drapeau(f, rng, 0); }
void draw_drapeau_francais(Frames& f, Rng& rng) { draw_drapeau(f, rng, 1); }
void draw_drapeau_chinois(Frames& f, Rng& rng) { draw_drapeau(f, rng, 2); }

void draw_bouton_link_partner(Frames& f, Rng& rng) {
    // The partner's plate: a little sky-blue sign the link is written under.
    menu_body(f[0], rng, round_rect_sdf({130, 40}, {118, 30}, 26), rgb(0x4aa0c8), 6);
}

void draw_logo_partner(Frames& f, Rng& rng) {
    // The partner's mark: a paper plane leaving a dotted trail.
    Image& img = f[0];
    Rng r = rng.fork(3);
    ChalkLayer L(img.width(), img.height(), std::uint32_t(r.next()));
    Stroke st = doodle_line(5);
    L.loop(r, {{20, 40}, {100, 14}, {58, 64}}, st, 6);
    L.side(r, {100, 14}, {50, 44}, st, 1, 0.3f);
    L.side(r, {50, 44}, {58, 64}, st, 1, 0.3f);
    L.resolve(img, rgb(chalk::white));
    for (int i = 0; i < 6; ++i) {
        ChalkLayer D(img.width(), img.height(), std::uint32_t(r.next()));
        D.blot(r, {float(108 + i * 14), float(20 + i * 5)}, 3);
        D.resolve(img, rgb(chalk::sky));
    }
}

void draw_decor_menu(Frames& f, Rng& rng) {
    // What the girl left on the ground around the menu: a skipping rope, a ball,
    // chalk sticks and a few stars.
    Image& img = f[0];
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    Polyline rope;
    for (int i = 0; i <= 60; ++i) {
        float t = float(i) / 60;
        rope.push_back({40 + 560 * t, 90 + 40 * std::sin(t * 7.5f) + 30 * t});
    }
    L.line(rng, rope, doodle_line(7));
    L.resolve(img, rgb(chalk::pink));
    for (int k = 0; k < 5; ++k) {
        const Polyline pts = star_points({float(rng.range(60, 580)), float(rng.range(20, 60))}, 14, 6, 5, 0.2f);
        ChalkLayer S(img.width(), img.height(), std::uint32_t(rng.next()));
        for (std::size_t i = 0; i < pts.size(); ++i) S.side(rng, pts[i], pts[(i + 1) % pts.size()], doodle_line(4), 1, 0.3f);
        S.resolve(img, rgb(chalk::yellow));
    }
}

}  // namespace ag
