// Buttons, gauges and icons, drawn in chalk like the rest. Icons tinted by the
// game are white with little grain, so that the tint stays clean.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

namespace {

// A chalk button body, outlined with the track's own line.
void button_body(Image& img, Rng& rng, const Sdf& shape, Color c) {
    chalk_body(img, rng, shape, c, 0.92f, track_line());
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
    // A soft dark rim keeps the white arrow apart from a glowing button.
    Image rim(110, 110);
    L.resolve(rim, rgb(0x10223a), 1.0f, 0.0f);
    soft_fill(rim, polygon_sdf(head), rgb(0x10223a), 1.0f);
    rim.blur(3.0f);
    Image arrow = f[0];
    f[0] = Image(110, 110);
    f[0].draw(rim, 0, 0, 0.75f);
    f[0].draw(arrow, 0, 0);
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
    // 1: the level map: a little hopscotch of numbered squares.
    {
        ChalkLayer L(80, 80, std::uint32_t(rng.next()));
        Stroke sq = icon_line(5);
        L.loop(rng, {{29, 52}, {51, 52}, {51, 74}, {29, 74}}, sq, 4);
        L.loop(rng, {{17, 28}, {39, 28}, {39, 50}, {17, 50}}, sq, 4);
        L.loop(rng, {{41, 28}, {63, 28}, {63, 50}, {41, 50}}, sq, 4);
        L.loop(rng, {{29, 4}, {51, 4}, {51, 26}, {29, 26}}, sq, 4);
        soft_fill(f[1], round_rect_sdf({40, 15}, {9, 9}, 2), rgb(0xffffff), 0.35f);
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

namespace ag {

namespace {

// The windows over the track: a pale slate in a chalk frame, a coloured line
// inside it and a few doodles in its corners.
void run_window(Image& img, Rng& rng, Color inner, Color star_a, Color star_b) {
    const int W = img.width(), H = img.height();
    Sdf shape = round_rect_sdf({W / 2.0f, H / 2.0f}, {W / 2.0f - 10, H / 2.0f - 10}, 40);
    std::uint32_t s = std::uint32_t(rng.next());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float d = shape(x + 0.5f, y + 0.5f);
            if (d > 1) continue;
            float n = 0.94f + 0.04f * fbm(x / 26.0f, y / 7.0f, s, 3) + 0.02f * hashf(x, y, s + 1);
            img.over(x, y, mix(rgb(0xe8e0d0), rgb(0xf9f5ea), n), clamp01(0.5f - d));
        }
    ChalkLayer L(W, H, std::uint32_t(rng.next()));
    for (auto& c : contours(shape, W, H)) L.loop(rng, c, track_line(), 18);
    L.resolve(img, rgb(0xffffff));
    ChalkLayer G(W, H, std::uint32_t(rng.next()));
    Stroke soft = doodle_line(4);
    for (auto& c : contours(sdf_offset(shape, -11), W, H)) G.loop(rng, c, soft, 12);
    G.resolve(img, inner, 0.75f);
    chalk_star(img, rng, {44, 42}, 14, star_a, mix(star_a, rgb(0xffffff), 0.4f), 3);
    chalk_star(img, rng, {W - 46.0f, 40}, 10, star_b, mix(star_b, rgb(0xffffff), 0.4f), 3);
}

}  // namespace

void draw_fenetre_start_niveau(Frames& f, Rng& rng) {
    run_window(f[0], rng, rgb(chalk::pink), rgb(chalk::gold), rgb(chalk::blue));
    // A little hopscotch in the lower left corner: her signature.
    ChalkLayer L(f[0].width(), f[0].height(), std::uint32_t(rng.next()));
    Stroke st = doodle_line(3.5f);
    const float x = 36, y = f[0].height() - 30.0f;
    L.loop(rng, quad_poly(wonky_square(rng, {x, y - 8}, 8, 1)), st, 4);
    L.loop(rng, quad_poly(wonky_square(rng, {x, y - 26}, 8, 1)), st, 4);
    L.loop(rng, quad_poly(wonky_square(rng, {x - 9, y - 44}, 8, 1)), st, 4);
    L.loop(rng, quad_poly(wonky_square(rng, {x + 9, y - 44}, 8, 1)), st, 4);
    L.resolve(f[0], rgb(0x9a7ad8), 0.8f);
}

void draw_fenetre_score(Frames& f, Rng& rng) {
    run_window(f[0], rng, rgb(chalk::gold), rgb(chalk::rose), rgb(chalk::green));
    // A dotted line under the scores, above the controls.
    ChalkLayer L(f[0].width(), f[0].height(), std::uint32_t(rng.next()));
    Stroke dash = doodle_line(3.5f);
    for (float x = 80; x < f[0].width() - 80; x += 26) L.side(rng, {x, 238}, {x + 12, 238}, dash, 0, 0.3f);
    L.resolve(f[0], rgb(0xc8b8e8), 0.7f);
}

// The icon controls of the score window: round chalk buttons, one colour each.
void draw_bouton_home(Frames& f, Rng& rng) {
    button_body(f[0], rng, circle_sdf({65, 63}, 54), rgb(0x8cc8ff));
    f[1] = pressed(f[0]);
}
void draw_bouton_menu_challenge(Frames& f, Rng& rng) {
    button_body(f[0], rng, circle_sdf({65, 63}, 54), rgb(0x9a7ad8));
    f[1] = pressed(f[0]);
}
void draw_bouton_rate(Frames& f, Rng& rng) {
    button_body(f[0], rng, circle_sdf({65, 63}, 54), rgb(0xff8fb0));
    f[1] = pressed(f[0]);
}

void draw_bouton_jaune(Frames& f, Rng&) {
    // The glow laid over LVL: a warm disc, brightest in the middle (drawn additively).
    Image& img = f[0];
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // A halo round the rim, faint in the middle, so that the icon stays clear.
            float d = length(Vec2{x + 0.5f - 65, y + 0.5f - 63}) / 60.0f;
            if (d >= 1.05f) continue;
            float ring = std::exp(-((d - 0.86f) / 0.13f) * ((d - 0.86f) / 0.13f));
            float a = clamp01(0.9f * ring + 0.12f * (1 - d));
            img.over(x, y, rgb(0xffd24a), a);
        }
}

void draw_pas_score(Frames& f, Rng& rng) {
    // The score's icon: a child's shoe print in chalk, toes up.
    Image& img = f[0];
    Sdf sole = sdf_smooth_union({ellipse_sdf({40, 30}, 17, 22), ellipse_sdf({40, 60}, 12, 13)}, 6);
    Sdf print = sdf_subtract(sole, round_rect_sdf({40, 47}, {20, 3}, 1));
    soft_fill(img, print, rgb(0x9a7ad8), 0.55f);
    scribble_fill(img, rng, print, rgb(0xd4b4ff), -0.8f, 5, 4, 0.8f, 2);
    ChalkLayer L(80, 80, std::uint32_t(rng.next()));
    for (auto& c : contours(sole, 80, 80)) L.loop(rng, c, icon_line(4), 8);
    L.resolve(img, rgb(0x6a4aa8), 0.95f, 0.3f);
}

void draw_compteur(Frames& f, Rng& rng) {
    // The countdown's figures 1, 2 and 3, in fat yellow chalk over a dark rim
    // that keeps them readable on the track and on the window.
    const Polyline one = {{104, 92}, {140, 56}, {140, 244}};
    const Polyline one_foot = {{104, 246}, {176, 246}};
    const Polyline two = spline({{86, 98}, {120, 58}, {170, 62}, {184, 108}, {160, 160}, {88, 244}, {190, 242}}, 12);
    const Polyline three_a = spline({{88, 82}, {136, 50}, {182, 76}, {174, 128}, {124, 144}}, 12);
    const Polyline three_b = spline({{124, 144}, {184, 160}, {188, 222}, {136, 252}, {84, 226}}, 12);
    const std::vector<std::vector<Polyline>> figures = {{one, one_foot}, {two}, {three_a, three_b}};
    for (std::size_t k = 0; k < 3; ++k) {
        Image& img = f[k];
        Rng r = rng.fork(k + 1);
        for (int pass = 0; pass < 2; ++pass) {
            ChalkLayer L(img.width(), img.height(), std::uint32_t(r.next()));
            Stroke st = icon_line(pass == 0 ? 44.0f : 30.0f);
            st.gaps = 0;
            for (const auto& line : figures[k]) {
                Polyline pl = line;
                if (pass == 0)
                    for (auto& p : pl) p = p + Vec2{3, 4};
                L.line(r, pl, st);
            }
            if (pass == 0) L.resolve(img, rgb(0x2a2340), 0.8f, 0.2f);
            else L.resolve(img, rgb(chalk::yellow), 1.0f, 0.45f);
        }
    }
}

void draw_main_tuto(Frames& f, Rng& rng) {
    // The tutorial hand, drawn in chalk like the rest of the ground: a child's
    // hand, the index finger pointing up and to the left at the box; pressed
    // (frame 1) the finger bends onto it. Peach chalk rubbed in and scribbled
    // over, a white outline, the creases in brown chalk, a sky-blue sleeve.
    const Color skin = rgb(0xffd2b0), crease = rgb(0xb07a58);
    for (std::size_t k = 0; k < 2; ++k) {
        Image& img = f[k];
        Rng r = rng.fork(k + 7);
        const bool pressed_down = k == 1;
        // The fingertip lands at the sprite's tap point: (50, 40) from the top left
        // is 30 left of and 130 above the origin at scale 0.6.
        const Vec2 tip = pressed_down ? Vec2{62, 62} : Vec2{50, 40};
        const Vec2 knuckle{104, 150};
        std::vector<Sdf> parts = {
            round_rect_sdf({142, 218}, {54, 62}, 30),          // palm
            capsule_sdf({knuckle, tip}, 17),                   // index
            capsule_sdf({{150, 160}, {150, 150}}, 19),         // folded fingers
            capsule_sdf({{180, 172}, {182, 164}}, 17),
            capsule_sdf({{196, 196}, {200, 190}}, 15),
            capsule_sdf({{96, 226}, {72, 196}}, 16),           // thumb
            round_rect_sdf({150, 282}, {44, 24}, 14),          // wrist
        };
        Sdf hand = sdf_smooth_union(parts, 8);
        Stroke outline = doodle_line(6.5f);
        outline.gaps = 0.03f;
        // Rubbed in lightly and scribbled over, so the chalk stays pale as skin.
        soft_fill(img, hand, scale(skin, 0.9f), 0.92f);
        scribble_fill(img, r, hand, mix(skin, rgb(0xffffff), 0.35f), -0.6f, 5, 5, 0.85f, 4);
        scribble_fill(img, r, hand, rgb(0xffffff), 0.8f, 9, 3.5f, 0.3f, 6);
        ChalkLayer O(img.width(), img.height(), std::uint32_t(r.next()));
        for (auto& line : contours(hand, img.width(), img.height())) O.loop(r, line, outline, 14);
        O.resolve(img, rgb(chalk::white));
        ChalkLayer L(img.width(), img.height(), std::uint32_t(r.next()));
        // The folded fingers' creases and a nail on the pointing finger.
        L.side(r, {132, 168}, {166, 172}, doodle_line(4), 0, 0.5f);
        L.side(r, {164, 186}, {192, 192}, doodle_line(4), 0, 0.5f);
        Vec2 d = normalize(tip - knuckle);
        L.loop(r, circle_points(tip - d * 8, 6, 6, 0, 2 * kPi, 14), doodle_line(3), 3);
        L.resolve(img, crease, 0.9f, 0.5f);
        // A sleeve in chalk, the girl's sky blue.
        chalk_body(img, r, round_rect_sdf({150, 300}, {56, 22}, 10), rgb(chalk::blue), 0.95f, outline);
    }
}

void draw_impact_main(Frames& f, Rng& rng) {
    // Where the hand's finger meets the box: a ring of chalk dust that opens.
    for (std::size_t k = 0; k < f.size(); ++k) {
        Image& img = f[k];
        Rng r = rng.fork(k + 3);
        const float rad = 7 + 4.0f * k;
        ChalkLayer L(48, 48, std::uint32_t(r.next()));
        Stroke st = icon_line(4.0f - 0.5f * k);
        for (int j = 0; j < 8; ++j) {
            float a = 2 * kPi * j / 8 + 0.2f;
            Vec2 u{std::cos(a), std::sin(a)};
            L.side(r, Vec2{24, 24} + u * rad, Vec2{24, 24} + u * (rad + 4), st, 0, 0.2f);
        }
        L.blot(r, {24, 24}, 5.0f - k, 0.8f);
        L.resolve(img, rgb(0xffffff), 1.0f - 0.15f * k, 0.3f);
    }
}

}  // namespace ag
