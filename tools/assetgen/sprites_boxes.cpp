// The boxes of the track. Every box is opaque all over its inside (a faint wash
// under the outline) because a press anywhere in it must hit.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

void draw_case(Frames& f, Rng& rng) {
    BoxArt art;
    for (int i = 0; i < 3; ++i) {
        Rng r = rng.fork(std::uint64_t(i));
        draw_box_pair(f[i], f[i + 3], r, art);
    }
}

namespace {
// Two chevrons pointing up the track: "go this way".
void start_marks(Image& img, Rng& rng, const Quad& q, bool done, const void* ctx) {
    const BoxArt& art = *static_cast<const BoxArt*>(ctx);
    Vec2 c = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    Stroke st = doodle_line(7);
    for (int k = 0; k < 2; ++k) {
        float y = c.y + 14 - k * 26.0f;
        Vec2 a{c.x - 26, y + 12}, tip{c.x, y - 10}, b{c.x + 26, y + 12};
        L.side(rng, a, tip, st, 1.5f, 1);
        L.side(rng, tip, b, st, 1.5f, 1);
    }
    L.resolve(img, done ? mix(art.accent, rgb(0x000000), 0.25f) : art.accent);
}
}  // namespace

void draw_case_start(Frames& f, Rng& rng) {
    // 0 and 1 for the Latin-alphabet languages, 2 in red for Chinese.
    const int accents[3] = {chalk::green, chalk::blue, chalk::red};
    for (int i = 0; i < 3; ++i) {
        BoxArt art;
        art.accent = rgb(accents[i]);
        art.accent_inner = true;
        art.fill = mix(rgb(chalk::cream), art.accent, 0.25f);
        Rng r = rng.fork(std::uint64_t(i < 2 ? i : 0));
        draw_box_pair(f[i], f[i + 3], r, art, start_marks, &art);
    }
}

void draw_case_etoile(Frames& f, Rng& rng) {
    BoxArt art;
    art.outline = rgb(chalk::gold);
    art.fill = rgb(chalk::yellow);
    art.accent = rgb(chalk::gold);
    art.accent_inner = true;
    draw_box_pair(f[0], f[1], rng, art);
}

void draw_etoile_case(Frames& f, Rng& rng) {
    chalk_star(f[0], rng, {45, 47}, 40, rgb(chalk::yellow), rgb(chalk::gold), 6);
}

namespace {
void two_stars(Image& img, Rng& rng, const Quad& q, bool done, const void*) {
    Vec2 c = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    Color line = done ? rgb(0xd89a20) : rgb(chalk::yellow);
    chalk_star(img, rng, c + Vec2{-22, -20}, 21, line, rgb(chalk::gold), 4.5f);
    chalk_star(img, rng, c + Vec2{22, 22}, 21, line, rgb(chalk::gold), 4.5f);
}
}  // namespace

void draw_case_etoile_1(Frames& f, Rng& rng) {
    BoxArt art;
    art.outline = rgb(chalk::gold);
    art.fill = rgb(chalk::yellow);
    draw_box_pair(f[0], f[1], rng, art, two_stars, nullptr);
}

namespace {
// Taps still needed: that many fat dots, like on a die.
void tap_dots(Image& img, Rng& rng, const Quad& q, bool done, const void* ctx) {
    int n = *static_cast<const int*>(ctx);
    Vec2 c = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    std::vector<Vec2> at;
    if (n == 1) at = {c};
    if (n == 2) at = {c + Vec2{-26, 26}, c + Vec2{26, -26}};
    if (n == 3) at = {c + Vec2{-32, 32}, c, c + Vec2{32, -32}};
    Color col = rgb(chalk::sky);
    for (Vec2 p : at) {
        float r = 17;
        Sdf dot = circle_sdf(p, r);
        scribble_fill(img, rng, dot, col, float(rng.range(-1.0, -0.5)), 3.5f, 5, 0.95f, 2.5f);
        Stroke st = doodle_line(5.5f);
        ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
        L.loop(rng, circle_points(p, r, r, 0, 2 * kPi, 40), st, 10);
        L.resolve(img, col);
    }
}
}  // namespace

void draw_case_x2(Frames& f, Rng& rng) {
    // The box that needs several taps has a double outline; each frame is the
    // same drawing with one dot per tap left, so the box can step down in place.
    Image empty(150, 150), done(150, 150);
    BoxArt art;
    art.accent = rgb(chalk::sky);
    art.accent_inner = true;
    draw_box_pair(empty, done, rng, art);
    static const int counts[3] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        f[k] = empty;
        Rng r = rng.fork(std::uint64_t(k));
        tap_dots(f[k], r, {Vec2{13, 13}, Vec2{137, 13}, Vec2{137, 137}, Vec2{13, 137}}, false, &counts[k]);
    }
}

void draw_demi_case(Frames& f, Rng& rng) {
    // Pieces of one long box, stacked 160 apart: the sides meet the next piece at
    // the same x, so that the joints disappear.
    const float xl = 13, xr = 137;
    const float closed_bottom = 143, closed_top = 17;
    for (int k = 0; k < 3; ++k) {
        Image& img = f[k];
        Rng r = rng.fork(std::uint64_t(k));
        float top = k == 2 ? closed_top : 0.0f;
        float bottom = k == 0 ? closed_bottom : 160.0f;
        Polyline inside = {{xl, top}, {xr, top}, {xr, bottom}, {xl, bottom}};
        wash(img, sdf_offset(polygon_sdf(inside), 1.5f), rgb(chalk::dust), 0.14f, 0.3f, std::uint32_t(r.next()), 1.2f);
        ChalkLayer L(150, 160, std::uint32_t(r.next()));
        Stroke st = track_line();
        // Sides: drawn past the piece's ends where they run on into the next one.
        auto side_line = [&](float x) {
            float y0 = top > 0 ? top - 5 : -6, y1 = bottom < 160 ? bottom + 5 : 166;
            Polyline p;
            for (int i = 0; i <= 8; ++i) {
                float t = float(i) / 8;
                float y = y0 + (y1 - y0) * t;
                float bulge = std::sin(t * kPi) * float(r.range(-1.2, 1.2));
                p.push_back({x + bulge, y});
            }
            Stroke s2 = st;
            s2.taper = 0.05f;
            L.line(r, spline(p, 4), s2);
        };
        side_line(xl);
        side_line(xr);
        if (k == 0) L.side(r, {xl, bottom}, {xr, bottom}, st, 5, 1.5f);
        if (k == 2) L.side(r, {xl, top}, {xr, top}, st, 5, 1.5f);
        L.resolve(img, rgb(chalk::white));
    }
}

namespace {
Sdf cloud_shape(Rng& rng, std::vector<std::pair<Vec2, float>>& puffs) {
    puffs = {{{70, 108}, 42}, {{120, 78}, 50}, {{180, 72}, 52}, {{232, 102}, 42}, {{150, 122}, 42},
             {{100, 128}, 30}, {{205, 128}, 32}};
    std::vector<Sdf> parts;
    for (auto& [c, r] : puffs) {
        c = c + Vec2{float(rng.range(-3, 3)), float(rng.range(-3, 3))};
        r += float(rng.range(-3, 3));
        parts.push_back(circle_sdf(c, r));
    }
    return sdf_union(parts);
}
}  // namespace

void draw_nuage(Frames& f, Rng& rng) {
    std::vector<std::pair<Vec2, float>> puffs;
    Sdf shape = cloud_shape(rng, puffs);
    std::uint32_t s = std::uint32_t(rng.next());
    wash(f[0], sdf_offset(shape, 1.5f), rgb(chalk::sky), 0.16f, 0.3f, s, 0.2f);
    wash(f[1], sdf_offset(shape, 1.5f), rgb(chalk::cream), 0.35f, 0.5f, s, 0.2f);
    {
        Rng r = rng.fork(3);
        scribble_fill(f[1], r, shape, rgb(chalk::cream), -0.5f, 6.5f, 6.5f, 0.9f, 5);
        scribble_fill(f[1], r, shape, rgb(0xffffff), 0.9f, 10.0f, 6, 0.6f, 8);
    }
    // Outline: the visible arc of each puff, drawn puff by puff.
    ChalkLayer L(300, 180, std::uint32_t(rng.next()));
    Stroke st = track_line();
    for (std::size_t i = 0; i < puffs.size(); ++i) {
        auto [c, r] = puffs[i];
        Polyline run;
        for (int k = 0; k <= 96; ++k) {
            float a = 2 * kPi * k / 96;
            Vec2 p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
            bool hidden = false;
            for (std::size_t j = 0; j < puffs.size(); ++j)
                if (j != i && length(p - puffs[j].first) < puffs[j].second - 1) hidden = true;
            if (!hidden) run.push_back(p);
            if ((hidden || k == 96) && run.size() > 1) {
                // Run a touch past each end, as the hand does.
                Vec2 d0 = normalize(run[0] - run[1]), d1 = normalize(run.back() - run[run.size() - 2]);
                run.insert(run.begin(), run[0] + d0 * 4);
                run.push_back(run.back() + d1 * 4);
                L.line(rng, run, st);
                run.clear();
            } else if (hidden) {
                run.clear();
            }
        }
    }
    L.resolve(f[0], rgb(chalk::white));
    L.resolve(f[1], rgb(chalk::white));
}

void draw_masque_lateral(Frames& f, Rng&) {
    // Never drawn: only the shape counts. Cells the size of the drawn boxes (to the
    // outer edge of their chalk), and the joints between them filled, so that a
    // finger sliding along the box never drops out of it.
    Image& img = f[0];
    const float inset = 9;
    Sdf s = round_rect_sdf({img.width() * 0.5f, img.height() * 0.5f},
                           {img.width() * 0.5f - inset, img.height() * 0.5f - inset}, 6);
    soft_fill(img, s, rgb(0xffffff), 1.0f);
}

}  // namespace ag
