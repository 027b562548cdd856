// Pastel doodles children leave around a hopscotch, and the candy.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

namespace {

// Takes one number from rng to seed its own layer, then lets the loop take more, so adding,
// dropping or moving a call changes the look of everything the sprite draws after it. Each call
// resolves at once, so shapes stack in call order.
void outline(Image& img, Rng& rng, const Polyline& closed, Color c, float width, float overlap = 10) {
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    L.loop(rng, closed, doodle_line(width), overlap);
    L.resolve(img, c);
}

// The open-line twin of outline: same seeding and same immediate resolve, but the ends are not
// joined.
void stroke(Image& img, Rng& rng, const Polyline& line, Color c, float width) {
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    L.line(rng, line, doodle_line(width));
    L.resolve(img, c);
}

// Samples a closed parametric curve, with y negated because image rows grow downwards. At t = 0
// the curve gives y = 5, the notch; at t = pi it gives -17, the point. With c = (55, 53) and s =
// 2.7 that puts the notch at y 39.5, the point at 98.9 and the sides at x 11.8 and 98.2. The first
// point is not repeated at the end, so users must close the shape themselves.
Polyline heart_points(Vec2 c, float s) {
    Polyline p;
    for (int i = 0; i < 72; ++i) {
        float t = 2 * kPi * i / 72;
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        p.push_back({c.x + x * s, c.y - y * s});
    }
    return p;
}

}  // namespace

void draw_bonbon(Frames& f, Rng& rng) {
    Image& img = f[0];
    Vec2 c{50, 50};
    float turn = -0.35f;
    // Maps the sweet's own axes to the image, so every part below is laid out as if the sweet lay
    // level and then turns with it.
    auto P = [&](float x, float y) { return c + rotate(Vec2{x, y}, turn); };
    Polyline left = {P(-22, -4), P(-44, -20), P(-40, -2), P(-46, 16), P(-22, 6)};
    Polyline right = {P(22, -6), P(46, -18), P(41, 1), P(45, 19), P(22, 4)};
    // Undoes the turn of P, then scales the ellipse's radius into a rough distance: -20 at the
    // centre, 0 on the rim. It is exact on the short axis only; the value -2 lies 2 px inside
    // there but 2.7 px inside on the long one. It refers to c and turn by reference, so neither
    // body nor shape may outlive this call.
    Sdf body = [&](float x, float y) {
        Vec2 q = rotate(Vec2{x, y} - c, -turn);
        return (std::sqrt(q.x * q.x / (27.0f * 27) + q.y * q.y / (20.0f * 20)) - 1) * 20;
    };
    Sdf shape = sdf_union({body, polygon_sdf(left), polygon_sdf(right)});
    wash(img, sdf_offset(shape, 1.5f), rgb(chalk::pink), 0.16f, 0.3f, std::uint32_t(rng.next()));
    scribble_fill(img, rng, polygon_sdf(left), rgb(0xffc8dc), 1.2f, 4, 4.5f, 0.9f, 2.5f);
    scribble_fill(img, rng, polygon_sdf(right), rgb(0xffc8dc), 1.9f, 4, 4.5f, 0.9f, 2.5f);
    soft_fill(img, sdf_offset(body, -2), rgb(0xd85a86), 0.55f, 2);
    scribble_fill(img, rng, body, rgb(chalk::rose), -0.8f, 4.5f, 6, 0.95f, 3);
    // Stripes on the sweet.
    for (int k = -1; k <= 1; ++k)
        stroke(img, rng, {P(k * 12.0f - 6, 15), P(k * 12.0f + 6, -15)}, rgb(chalk::white), 4);
    outline(img, rng, left, rgb(chalk::pink), 4.5f, 6);
    outline(img, rng, right, rgb(chalk::pink), 4.5f, 6);
    Polyline ell;
    for (int i = 0; i < 48; ++i) {
        float a = 2 * kPi * i / 48;
        ell.push_back(P(27 * std::cos(a), 20 * std::sin(a)));
    }
    // Comes last to cover the stripe ends. The outer ones reach the rim: at (18, -15) the ellipse
    // sum is 0.44 + 0.56, about 1.
    outline(img, rng, ell, rgb(0xffd6e6), 5.5f, 12);
}

void draw_decor_c(Frames& f, Rng& rng) {
    // Sun.
    Image& img = f[0];
    Vec2 c{55, 55};
    scribble_fill(img, rng, circle_sdf(c, 22), rgb(chalk::yellow), -0.7f, 4.5f, 5, 0.85f, 3);
    outline(img, rng, circle_points(c, 23, 23, 0, 2 * kPi, 40), rgb(chalk::orange), 5);
    for (int k = 0; k < 10; ++k) {
        // Rays sit 0.63 rad apart and each strays by at most 0.08, so neighbours stay at least
        // 0.46 apart and cannot cross.
        float a = 2 * kPi * k / 10 + float(rng.range(-0.08, 0.08));
        float r0 = 31, r1 = k % 2 ? 44 : 50;
        stroke(img, rng, {c + Vec2{std::cos(a), std::sin(a)} * r0, c + Vec2{std::cos(a), std::sin(a)} * r1},
               rgb(chalk::yellow), 5);
    }
    ChalkLayer L(110, 110, std::uint32_t(rng.next()));
    L.blot(rng, c + Vec2{-8, -5}, 2.6f);
    L.blot(rng, c + Vec2{8, -5}, 2.6f);
    L.line(rng, circle_points(c + Vec2{0, 1}, 11, 9, 0.5f, kPi - 0.5f, 12), doodle_line(3.5f));
    L.resolve(img, rgb(0xd07020));
}

void draw_decor_d(Frames& f, Rng& rng) {
    Image& img = f[0];
    Polyline h = heart_points({55, 53}, 2.7f);
    scribble_fill(img, rng, polygon_sdf(h), rgb(chalk::rose), -0.6f, 5, 5.5f, 0.85f, 3);
    outline(img, rng, h, rgb(chalk::pink), 6, 14);
}

void draw_decor_e(Frames& f, Rng& rng) {
    // Flower.
    Image& img = f[0];
    Vec2 c{55, 42};
    stroke(img, rng, spline({{55, 60}, {52, 78}, {56, 104}}), rgb(chalk::green), 5);
    Polyline leaf = {{54, 86}, {66, 76}, {80, 78}, {70, 90}};
    scribble_fill(img, rng, polygon_sdf(leaf), rgb(chalk::green), 0.4f, 4, 4, 0.8f, 1.5f);
    outline(img, rng, spline(leaf, 6, true), rgb(chalk::mint), 3.5f, 4);
    int n = 6;
    // Petals repeat every 1.05 rad, so a turn between 0 and 1 covers nearly every distinct
    // position of the flower.
    float rot = float(rng.range(0, 1));
    for (int k = 0; k < n; ++k) {
        float a = rot + 2 * kPi * k / n;
        Vec2 pc = c + Vec2{std::cos(a), std::sin(a)} * 19;
        Polyline petal;
        for (int i = 0; i < 24; ++i) {
            float t = 2 * kPi * i / 24;
            petal.push_back(pc + rotate(Vec2{13 * std::cos(t), 8.5f * std::sin(t)}, a));
        }
        scribble_fill(img, rng, polygon_sdf(petal), rgb(chalk::lilac), a + 1.4f, 4, 4, 0.7f, 2);
        outline(img, rng, petal, rgb(0xe8d4ff), 4, 5);
    }
    // Goes on after the petals to hide where they meet: each reaches in to 19 - 13 = 6 px from the
    // centre, under this disc of radius 9.
    scribble_fill(img, rng, circle_sdf(c, 9), rgb(chalk::yellow), 0.3f, 3, 4, 0.95f, 1.5f);
    outline(img, rng, circle_points(c, 9, 9, 0, 2 * kPi, 20), rgb(chalk::orange), 4, 4);
}

void draw_decor_f(Frames& f, Rng& rng) {
    // An arrow curling up: "this way!".
    Image& img = f[0];
    Polyline shaft = spline({{14, 96}, {38, 90}, {62, 72}, {76, 46}, {80, 22}});
    stroke(img, rng, shaft, rgb(chalk::blue), 9);
    // The shaft ends at (80, 22), inside the head, so the head must be drawn after it to hide the
    // joint.
    Vec2 tip{81, 10};
    Polyline head = {tip, {100, 36}, {62, 34}};
    scribble_fill(img, rng, polygon_sdf(head), rgb(chalk::blue), 0.3f, 4, 5, 0.9f, 2);
    outline(img, rng, head, rgb(chalk::sky), 5, 4);
    // Little speed dashes along it.
    stroke(img, rng, {{10, 78}, {28, 74}}, rgb(chalk::sky), 4.5f);
    stroke(img, rng, {{26, 104}, {44, 98}}, rgb(chalk::sky), 4.5f);
}

void draw_decor_g(Frames& f, Rng& rng) { chalk_star(f[0], rng, {55, 58}, 48, rgb(chalk::yellow), rgb(0xffe9a0), 6); }

void draw_decor_h(Frames& f, Rng& rng) {
    // Smiley.
    Image& img = f[0];
    Vec2 c{55, 55};
    scribble_fill(img, rng, circle_sdf(c, 42), rgb(0xfff0a0), -0.6f, 5, 5.5f, 0.8f, 4);
    outline(img, rng, circle_points(c, 43, 42, 0, 2 * kPi, 60), rgb(chalk::yellow), 6, 16);
    ChalkLayer L(110, 110, std::uint32_t(rng.next()));
    Stroke st = doodle_line(7);
    L.blot(rng, c + Vec2{-15, -12}, 6.5f);
    L.blot(rng, c + Vec2{15, -12}, 6.5f);
    L.line(rng, circle_points(c + Vec2{0, 2}, 24, 20, 0.45f, kPi - 0.45f, 20), st);
    // These ticks cross the ends of the mouth, which fall about 21.6 px to each side of c and 10.7
    // below it. Moving the mouth means moving them too.
    L.side(rng, c + Vec2{-26, 8}, c + Vec2{-20, 13}, doodle_line(5), 0, 0);
    L.side(rng, c + Vec2{26, 8}, c + Vec2{20, 13}, doodle_line(5), 0, 0);
    L.resolve(img, rgb(0xd0482a));
}

void draw_decor_i(Frames& f, Rng& rng) {
    // Snail: a spiral shell on a long soft body, with feelers.
    Image& img = f[0];
    Polyline body = spline({{14, 88}, {40, 90}, {78, 90}, {96, 84}, {100, 72}, {92, 66}});
    {
        ChalkLayer L(110, 110, std::uint32_t(rng.next()));
        Stroke st = doodle_line(5);
        L.line(rng, body, st);
        L.line(rng, {{90, 68}, {94, 50}, {92, 42}}, doodle_line(3.5f));
        L.line(rng, {{96, 68}, {104, 52}, {106, 44}}, doodle_line(3.5f));
        L.blot(rng, {92, 41}, 3);
        L.blot(rng, {106, 43}, 3);
        L.resolve(img, rgb(chalk::green));
    }
    Vec2 c{50, 56};
    scribble_fill(img, rng, circle_sdf(c, 31), rgb(chalk::lilac), -0.5f, 6, 4.5f, 0.45f, 3);
    Polyline spiral;
    for (int i = 0; i <= 160; ++i) {
        // The radius grows from 2 to 33 over 2.6 turns, about 12 px a turn, which leaves clear
        // gaps between the windings of a 5.5 wide line.
        float t = float(i) / 160;
        float a = -kPi / 2 + t * 2.6f * 2 * kPi;
        float r = 2 + 31 * t;
        spiral.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    // Turned round so that the stroke starts at the rim, near (31, 83) just above the body, and
    // winds in to the centre.
    std::reverse(spiral.begin(), spiral.end());
    stroke(img, rng, spiral, rgb(0xe6d2ff), 5.5f);
}

}  // namespace ag
