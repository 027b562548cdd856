// Buttons, gauges and icons, drawn in chalk like the rest. Icons tinted by the
// game are white with little grain, so that the tint stays clean.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

namespace {

// The pressed look: pushed down a few units and in shadow.
Image pressed(const Image& up, int dy = 3) {
    Image img = up.shifted(0, dy);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float* p = img.at(x, y);
            for (int c = 0; c < 3; ++c) p[c] *= 0.72f;
        }
    return img;
}

// A chalk button body: solid colour under scribbled chalk, white outline.
void button_body(Image& img, Rng& rng, const Sdf& shape, Color c) {
    soft_fill(img, shape, scale(c, 0.62f), 0.92f);
    scribble_fill(img, rng, shape, c, -0.6f, 5, 5.5f, 0.85f, 4);
    scribble_fill(img, rng, shape, mix(c, rgb(0xffffff), 0.4f), 0.8f, 9, 4, 0.35f, 6);
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    for (auto& line : contours(shape, img.width(), img.height())) L.loop(rng, line, track_line(), 14);
    L.resolve(img, rgb(chalk::white));
}

Stroke icon_line(float w) {
    Stroke s = doodle_line(w);
    s.gaps = 0;
    s.wobble = 0.5f;
    s.taper = 0.1f;
    return s;
}

void white_lines(Image& img, ChalkLayer& L) { L.resolve(img, rgb(0xffffff), 1.0f, 0.35f); }

}  // namespace

void draw_bouton_start(Frames& f, Rng& rng) {
    Sdf shape = round_rect_sdf({70, 38}, {63, 32}, 24);
    Image plain(140, 80);
    // A deep green, so that the glow drawn over it brightens it without washing
    // the white word out.
    button_body(plain, rng, shape, rgb(0x4fbf62));
    Image marked = plain;
    // The play triangle and the word, in chalk, over a dark shadow of the same
    // strokes that keeps them apart from the body at the glow's brightest.
    Polyline tri = {{24, 24}, {44, 38}, {24, 52}};
    const Rng strokes = rng.fork(41);
    for (int pass = 0; pass < 2; ++pass) {
        Rng r = strokes;
        ChalkLayer L(140, 80, std::uint32_t(r.next()));
        Stroke st = icon_line(pass == 0 ? 11.0f : 6.0f);
        Vec2 o = pass == 0 ? Vec2{1, 1.5f} : Vec2{0, 0};
        auto P = [&](Polyline pl) {
            for (auto& p : pl) p = p + o;
            return pl;
        };
        if (pass == 0) soft_fill(marked, sdf_offset(polygon_sdf(P(tri)), 3), rgb(0x123d1c), 0.9f);
        else soft_fill(marked, polygon_sdf(tri), rgb(0xffffff), 0.95f);
        L.loop(r, P(tri), st, 4);
        L.line(r, P(circle_points({74, 38}, 14, 15, -0.75f, -2 * kPi + 0.05f, 28)), st);
        L.side(r, Vec2{88, 39} + o, Vec2{76, 39} + o, st, 1, 0.3f);
        L.side(r, Vec2{87, 39} + o, Vec2{86, 49} + o, st, 0.5f, 0.3f);
        L.loop(r, P(circle_points({107, 38}, 12, 15, 0, 2 * kPi, 28)), st, 6);
        if (pass == 0) L.resolve(marked, rgb(0x123d1c), 0.85f, 0.2f);
        else white_lines(marked, L);
    }
    f[0] = marked;
    f[1] = pressed(marked);
    f[2] = plain;
    f[3] = pressed(plain);
}

void draw_bouton_fleche_bas(Frames& f, Rng& rng) {
    button_body(f[0], rng, circle_sdf({85, 83}, 74), rgb(0x8cc8ff));
    f[1] = pressed(f[0]);
}

void draw_icon_fleche(Frames& f, Rng& rng) {
    // Retry: a circle that chases its own tail.
    ChalkLayer L(110, 110, std::uint32_t(rng.next()));
    Stroke st = icon_line(11);
    Vec2 c{55, 57};
    float r = 32;
    float a0 = -kPi / 2 + 0.45f, a1 = a0 + 2 * kPi - 1.1f;
    L.line(rng, circle_points(c, r, r, a0, a1, 48), st);
    // Arrowhead at the end of the arc, pointing along it.
    Vec2 end = c + Vec2{std::cos(a1), std::sin(a1)} * r;
    Vec2 t{-std::sin(a1), std::cos(a1)};
    Vec2 n = perp(t);
    Vec2 tip = end + t * 14;
    Polyline head = {tip, end - t * 4 + n * 15, end - t * 4 - n * 15};
    soft_fill(f[0], polygon_sdf(head), rgb(0xffffff), 1.0f);
    L.loop(rng, head, icon_line(5), 4);
    white_lines(f[0], L);
}

void draw_bouton_pause(Frames& f, Rng& rng) {
    button_body(f[0], rng, circle_sdf({55, 54}, 48), rgb(0x8cc8ff));
    ChalkLayer L(110, 110, std::uint32_t(rng.next()));
    Stroke st = icon_line(11);
    L.side(rng, {43, 36}, {43, 72}, st, 0, 0.5f);
    L.side(rng, {67, 36}, {67, 72}, st, 0, 0.5f);
    white_lines(f[0], L);
    f[1] = pressed(f[0]);
}

void draw_timeline(Frames& f, Rng& rng) {
    Image& img = f[0];
    Sdf bar = round_rect_sdf({20, 401}, {11, 392}, 10);
    wash(img, bar, rgb(chalk::dust), 0.16f, 0.3f, std::uint32_t(rng.next()), 1.57f);
    ChalkLayer L(40, 800, std::uint32_t(rng.next()));
    for (auto& c : contours(bar, 40, 800)) L.loop(rng, c, doodle_line(6), 20);
    Stroke tick = doodle_line(4);
    for (int k = 1; k < 8; ++k) {
        float y = 800 - k * 100.0f;
        L.side(rng, {10, y}, {k % 2 ? 20.0f : 26.0f, y}, tick, 0.5f, 0.3f);
    }
    L.resolve(img, rgb(chalk::white));
}

void draw_curseur_timeline(Frames& f, Rng& rng) {
    // Her head in profile, looking up the track (to the right; mirrored in game).
    Image& img = f[0];
    const Color skin = rgb(0xffd9bd), hair_c = rgb(0x8a5634);
    Sdf tail = [](float x, float y) {
        Vec2 q = rotate(Vec2{x - 9, y - 38}, -0.5f);
        return (std::sqrt(q.x * q.x / 49 + q.y * q.y / 121) - 1) * 7;
    };
    Sdf head = sdf_smooth_union({circle_sdf({29, 32}, 16), circle_sdf({45, 34}, 3.2f)}, 3);
    // Hair over the back and the top of the head, cut at the face with a fringe.
    Sdf hair = [](float x, float y) {
        float cap = length(Vec2{x, y} - Vec2{26, 29}) - 18;
        float face = std::min(x - 30 - 2 * std::sin(y * 0.9f), y - 21 - 1.5f * std::sin(x * 1.1f));
        return std::max(cap, face);
    };
    soft_fill(img, tail, hair_c, 1);
    soft_fill(img, head, skin, 1);
    soft_fill(img, hair, hair_c, 1);
    soft_fill(img, polygon_sdf({{14, 28}, {8, 22}, {7, 32}}), rgb(0x6fb4ff), 1);
    soft_fill(img, polygon_sdf({{14, 28}, {21, 22}, {21, 32}}), rgb(0x6fb4ff), 1);
    ChalkLayer L(60, 60, std::uint32_t(rng.next()));
    Stroke st = doodle_line(3.2f);
    st.gaps = 0;
    for (auto& c : contours(sdf_union({head, hair, tail}), 60, 60)) L.loop(rng, c, st, 6);
    L.resolve(img, rgb(chalk::white), 0.95f, 0.5f);
    soft_fill(img, ellipse_sdf({38, 29}, 2.2f, 2.8f), rgb(0x3b2626), 1);
    soft_fill(img, ellipse_sdf({36, 38}, 3.5f, 2.2f), rgb(0xff9aa8), 0.7f, 2);
    ChalkLayer M(60, 60, std::uint32_t(rng.next()));
    Stroke ms = doodle_line(2);
    ms.gaps = 0;
    M.line(rng, circle_points({40, 38}, 4, 3, 0.2f, 1.9f, 8), ms);
    M.resolve(img, rgb(0x3b2626), 1, 0.3f);
}

void draw_best_timeline(Frames& f, Rng& rng) {
    ChalkLayer L(60, 24, std::uint32_t(rng.next()));
    Stroke st = doodle_line(6);
    st.gaps = 0;
    L.side(rng, {6, 12}, {54, 12}, st, 0, 1);
    L.resolve(f[0], rgb(chalk::gold));
    chalk_star(f[0], rng, {30, 12}, 10, rgb(chalk::yellow), rgb(chalk::gold), 2.5f);
}

void draw_etoiles(Frames& f, Rng& rng) {
    Polyline pts = star_points({40, 42}, 36, 16, 5, 0);
    wash(f[0], polygon_sdf(pts), rgb(chalk::dust), 0.1f, 0.2f, std::uint32_t(rng.next()));
    ChalkLayer L(80, 80, std::uint32_t(rng.next()));
    Stroke st = doodle_line(5.5f);
    for (std::size_t i = 0; i < pts.size(); ++i) L.side(rng, pts[i], pts[(i + 1) % pts.size()], st, 2, 0.5f);
    L.resolve(f[0], rgb(chalk::white));
    soft_fill(f[1], polygon_sdf(pts), rgb(0xe8a020), 0.9f);
    chalk_star(f[1], rng, {40, 42}, 36, rgb(0xfff0a0), rgb(chalk::yellow), 5.5f);
}

void draw_bouton_lvl(Frames& f, Rng& rng) {
    // A rosette: scalloped edge, ring inside, room for the number.
    Vec2 c{65, 65};
    std::vector<Sdf> bumps = {circle_sdf(c, 50)};
    for (int k = 0; k < 12; ++k) {
        float a = 2 * kPi * k / 12;
        bumps.push_back(circle_sdf(c + Vec2{std::cos(a), std::sin(a)} * 48, 12));
    }
    Sdf shape = sdf_union(bumps);
    button_body(f[0], rng, shape, rgb(0xc9a6ff));
    ChalkLayer L(130, 130, std::uint32_t(rng.next()));
    L.loop(rng, circle_points(c, 38, 38, 0, 2 * kPi, 50), doodle_line(4.5f), 14);
    L.resolve(f[0], rgb(0xf4ecff));
}

void draw_interface_haut(Frames& f, Rng& rng) {
    // A wide band of blue chalk swept across the top, wavy lower edge, a white
    // line under it, and a few doodles.
    Image& img = f[0];
    int w = 768, h = 150;
    std::uint32_t s = std::uint32_t(rng.next());
    auto edge = [s](float x) { return 112 + 9 * noise1(x / 70, s) + 3 * noise1(x / 17, s + 1); };
    Sdf band = [edge](float x, float y) { return y - edge(x); };
    soft_fill(img, band, rgb(0x1c2c44), 0.55f);
    ChalkLayer B(w, h, s + 2);
    for (int k = 0; k < 3; ++k) {
        float y = 22 + k * 36.0f + float(rng.range(-4, 4));
        Polyline p;
        for (int i = 0; i <= 8; ++i) p.push_back({-40 + i * 106.0f, y + float(rng.range(-5, 5))});
        B.broad(rng, spline(p, 8), 52, 0.9f);
    }
    // The band's colour must stop at its edge.
    Image sweep(w, h);
    B.resolve(sweep, rgb(chalk::sky), 0.6f, 1.0f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float k = clamp01(edge(float(x)) - 4 - y);
            float* p = sweep.at(x, y);
            for (int c = 0; c < 4; ++c) p[c] *= k;
        }
    img.draw(sweep, 0, 0);
    ChalkLayer L(w, h, s + 3);
    Polyline line;
    for (int x = -6; x <= w + 6; x += 4) line.push_back({float(x), edge(float(x))});
    L.line(rng, line, track_line());
    L.resolve(img, rgb(chalk::white));
    for (int k = 0; k < 7; ++k) {
        Vec2 c{60 + k * 108.0f + float(rng.range(-20, 20)), edge(60 + k * 108.0f) + 18 + float(rng.range(-3, 5))};
        if (k % 2 == 0) chalk_star(img, rng, c, 8, rgb(chalk::yellow), rgb(chalk::yellow), 2.5f);
        else {
            ChalkLayer D(w, h, std::uint32_t(rng.next()));
            D.blot(rng, c, 3.5f);
            D.resolve(img, rgb(k % 3 ? chalk::pink : chalk::mint));
        }
    }
}

void draw_icons(Frames& f, Rng& rng) {
    Stroke st = icon_line(7);
    // 0: exit: a door ajar and an arrow leaving through it.
    {
        ChalkLayer L(80, 80, std::uint32_t(rng.next()));
        L.loop(rng, {{14, 10}, {44, 10}, {44, 70}, {14, 70}}, st, 6);
        L.blot(rng, {37, 42}, 3);
        L.side(rng, {36, 40}, {70, 40}, st, 0, 0.3f);
        L.side(rng, {58, 28}, {71, 40}, st, 1, 0.2f);
        L.side(rng, {71, 40}, {58, 52}, st, 1, 0.2f);
        white_lines(f[0], L);
    }
    // 1: gear.
    {
        std::vector<Sdf> parts = {circle_sdf({40, 40}, 22)};
        for (int k = 0; k < 8; ++k) {
            float a = 2 * kPi * k / 8;
            Vec2 d{std::cos(a), std::sin(a)};
            parts.push_back(capsule_sdf({Vec2{40, 40} + d * 22, Vec2{40, 40} + d * 30}, 5.5f));
        }
        Sdf gear = sdf_subtract(sdf_union(parts), circle_sdf({40, 40}, 9));
        soft_fill(f[1], gear, rgb(0xffffff), 0.35f);
        ChalkLayer L(80, 80, std::uint32_t(rng.next()));
        for (auto& c : contours(gear, 80, 80)) L.loop(rng, c, icon_line(5.5f), 6);
        white_lines(f[1], L);
    }
    // 2: home.
    {
        ChalkLayer L(80, 80, std::uint32_t(rng.next()));
        L.side(rng, {8, 40}, {40, 10}, st, 2, 0.3f);
        L.side(rng, {40, 10}, {72, 40}, st, 2, 0.3f);
        L.line(rng, {{17, 36}, {17, 70}, {63, 70}, {63, 36}}, st);
        L.line(rng, {{33, 70}, {33, 50}, {47, 50}, {47, 70}}, icon_line(5.5f));
        white_lines(f[2], L);
    }
    // 3: star.
    {
        Polyline pts = star_points({40, 42}, 34, 15, 5, 0);
        soft_fill(f[3], polygon_sdf(pts), rgb(0xffffff), 0.35f);
        ChalkLayer L(80, 80, std::uint32_t(rng.next()));
        for (std::size_t i = 0; i < pts.size(); ++i) L.side(rng, pts[i], pts[(i + 1) % pts.size()], icon_line(6), 1.5f, 0.3f);
        white_lines(f[3], L);
    }
}

}  // namespace ag
