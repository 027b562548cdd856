// The level map's art: the eleven chapter tiles, laid around the very places
// where the game puts the level buttons; the small stars under each button;
// the difficulty button's three pieces; the drawing girl and her arm; her
// welcome window and her bust.
#include <algorithm>
#include <array>
#include <cmath>

#include "draw.h"
#include "../../screens/map_layout.h"

namespace ag {

namespace map = marelle::map;

namespace {

// One pastel per chapter, bright enough to read on the dark asphalt.
constexpr int tile_colours[map::chapters + 1] = {0,        chalk::yellow, chalk::pink, chalk::mint,
                                                 chalk::sky, chalk::orange, chalk::lilac, chalk::green,
                                                 chalk::rose, chalk::blue, chalk::gold, chalk::red};

const Color kSkin = rgb(0xffd9bd);
const Color kDress = rgb(0xff6f91);

Stroke soft_line(float w) {
    Stroke s = doodle_line(w);
    s.gaps = 0.03f;
    return s;
}

}  // namespace

void draw_tile(Image& img, Rng& rng, int k) {
    const auto& t = map::tiles[k];
    const float ox = float(t.x0) - kTileMargin, oy = float(t.y0) - kTileMargin;
    auto local = [&](map::point p) { return Vec2{float(p.x) - ox, float(p.y) - oy}; };
    const Color c = rgb(tile_colours[k]);
    const float x0 = kTileMargin, y0 = kTileMargin, x1 = float(t.w()) + kTileMargin, y1 = float(t.h()) + kTileMargin;

    // A wonky rounded slab, as a child draws a big box on the ground.
    Polyline corners;
    const float r = 22;
    auto jit = [&] { return float(rng.range(-5, 5)); };
    corners.push_back({x0 + r + jit(), y0 + jit()});
    corners.push_back({x1 - r + jit(), y0 + jit()});
    corners.push_back({x1 + jit() * 0.4f, y0 + r + jit()});
    corners.push_back({x1 + jit() * 0.4f, y1 - r + jit()});
    corners.push_back({x1 - r + jit(), y1 + jit() * 0.4f});
    corners.push_back({x0 + r + jit(), y1 + jit() * 0.4f});
    corners.push_back({x0 + jit() * 0.4f, y1 - r + jit()});
    corners.push_back({x0 + jit() * 0.4f, y0 + r + jit()});
    for (auto& p : corners) {
        p.x = std::clamp(p.x, 4.0f, float(img.width()) - 4);
        p.y = std::clamp(p.y, 4.0f, float(img.height()) - 4);
    }
    Polyline outline = spline(corners, 10, true);
    Sdf shape = bake(polygon_sdf(outline), img.width(), img.height());

    wash(img, shape, mix(c, rgb(chalk::dust), 0.35f), 0.16f, 0.28f, std::uint32_t(rng.next()), 0.5f);
    scribble_fill(img, rng, sdf_offset(shape, 6), mix(c, rgb(0xffffff), 0.2f), float(rng.range(-0.9, -0.5)), 13, 4,
                  0.22f, 6);

    // The path the levels are played in: chalk dashes from one cell to the next.
    const int first = map::first_level(k), last = map::last_level(k);
    ChalkLayer P(img.width(), img.height(), std::uint32_t(rng.next()));
    for (int l = first; l < last; ++l) {
        Vec2 a = local(map::level_spot[l]), b = local(map::level_spot[l + 1]);
        Vec2 d = normalize(b - a);
        float len = length(b - a) - 2 * 58;
        Vec2 s = a + d * 58;
        for (float u = 0; u + 10 <= len; u += 20) P.side(rng, s + d * u, s + d * (u + 10), soft_line(5), 0, 0.3f);
    }
    P.resolve(img, mix(c, rgb(0xffffff), 0.5f), 0.85f, 0.6f);

    // A chalk ring round each button's place, a little larger than the button.
    ChalkLayer R(img.width(), img.height(), std::uint32_t(rng.next()));
    for (int l = first; l <= last; ++l) {
        Vec2 p = local(map::level_spot[l]);
        const float a0 = float(rng.range(0, 6.28));
        R.loop(rng, circle_points(p, 53, 52, a0, a0 + 2 * kPi, 40), soft_line(4.5f), 10);
    }
    R.resolve(img, c, 0.9f, 0.6f);

    // A few doodles where no button stands.
    for (int tries = 0, placed = 0; tries < 60 && placed < 3; ++tries) {
        Vec2 p{float(rng.range(x0 + 22, x1 - 22)), float(rng.range(y0 + 22, y1 - 22))};
        bool clear = true;
        for (int l = first; l <= last; ++l)
            if (length(p - local(map::level_spot[l])) < 80) clear = false;
        if (!clear) continue;
        if (placed % 2 == 0) chalk_star(img, rng, p, float(rng.range(8, 13)), mix(c, rgb(0xffffff), 0.4f), c, 2.5f);
        else {
            ChalkLayer D(img.width(), img.height(), std::uint32_t(rng.next()));
            D.loop(rng, circle_points(p, 7, 7, 0, 2 * kPi, 14), soft_line(3), 4);
            D.resolve(img, mix(c, rgb(0xffffff), 0.3f), 0.8f);
        }
        ++placed;
    }

    // The outline last: a firm line in the chapter's colour over a white one.
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    L.loop(rng, outline, track_line(), 18);
    L.resolve(img, mix(c, rgb(0xffffff), 0.55f));
    ChalkLayer I(img.width(), img.height(), std::uint32_t(rng.next()));
    Polyline inner;
    for (auto& p : resample(outline, 6, true)) {
        Vec2 centre{(x0 + x1) / 2, (y0 + y1) / 2};
        inner.push_back(p + normalize(centre - p) * 9);
    }
    I.loop(rng, inner, soft_line(3.5f), 10);
    I.resolve(img, c, 0.7f, 0.8f);
}

void draw_petite_etoile(Frames& f, Rng& rng) {
    const Vec2 c{13, 14};
    Polyline pts = star_points(c, 12, 5.4f, 5, 0);
    soft_fill(f[0], polygon_sdf(pts), rgb(0x2a2838), 0.55f);
    ChalkLayer L(26, 26, std::uint32_t(rng.next()));
    Stroke st = doodle_line(2.4f);
    st.gaps = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) L.side(rng, pts[i], pts[(i + 1) % pts.size()], st, 0.5f, 0.2f);
    L.resolve(f[0], rgb(0xd8d8e0), 0.9f, 0.3f);
    soft_fill(f[1], polygon_sdf(pts), rgb(0xffc640), 1.0f);
    ChalkLayer G(26, 26, std::uint32_t(rng.next()));
    for (std::size_t i = 0; i < pts.size(); ++i) G.side(rng, pts[i], pts[(i + 1) % pts.size()], st, 0.5f, 0.2f);
    G.resolve(f[1], rgb(0xfff4b0), 1.0f, 0.2f);
}

namespace {
// The whole wide button, drawn once and cut into its three pieces.
Image wide_button(int w, int h) {
    Image img(w, h);
    Rng rng(name_seed("wide_button"));
    Sdf shape = round_rect_sdf({w / 2.0f, h / 2.0f - 2}, {w / 2.0f - 4, h / 2.0f - 8}, h / 2.0f - 8);
    const Color c = rgb(0x7fb8f0);
    soft_fill(img, shape, scale(c, 0.6f), 0.94f);
    scribble_fill(img, rng, shape, c, 0.0f, 5, 5.5f, 0.8f, 4);  // strokes along the button stretch cleanly
    ChalkLayer L(w, h, std::uint32_t(rng.next()));
    for (auto& line : contours(shape, w, h)) L.loop(rng, line, track_line(), 14);
    L.resolve(img, rgb(chalk::white));
    return img;
}
Image crop(const Image& src, int x, int w) {
    Image out(w, src.height());
    out.draw(src, -x, 0);
    return out;
}
constexpr int kWideW = 400, kWideH = 90, kCap = 34, kMiddle = 40;
// How far into a cap, from its inner edge, its drawing fades into the middle's.
constexpr int kBlend = 14;

// The middle is stretched in game: each of its rows is one colour, the mean of
// the wide button's row across the middle, so that stretching shows no edge.
// A cap's columns next to the middle turn into those same rows, so that the
// joint shows no seam either.
std::vector<std::array<float, 4>> middle_rows(const Image& wide) {
    std::vector<std::array<float, 4>> rows(std::size_t(wide.height()), {0, 0, 0, 0});
    const int x0 = kCap, x1 = kWideW - kCap;
    for (int y = 0; y < wide.height(); ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) rows[std::size_t(y)][std::size_t(c)] += wide.at(x, y)[c] / float(x1 - x0);
    return rows;
}
Image seamless_piece(int which) {  // 0 left cap, 1 middle, 2 right cap
    const Image wide = wide_button(kWideW, kWideH);
    const auto rows = middle_rows(wide);
    Image out = which == 0 ? crop(wide, 0, kCap) : which == 2 ? crop(wide, kWideW - kCap, kCap) : Image(kMiddle, kWideH);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            // 1 at the joint with the middle (and all over the middle), 0 from kBlend in.
            const int in = which == 0 ? kCap - 1 - x : which == 2 ? x : 0;
            const float t = which == 1 ? 1.0f : clamp01(1.0f - float(in) / kBlend);
            float* p = out.at(x, y);
            for (int c = 0; c < 4; ++c) p[c] = p[c] * (1 - t) + rows[std::size_t(y)][std::size_t(c)] * t;
        }
    return out;
}
}  // namespace

void draw_bouton_difficulte(Frames& f, Rng&) {
    f[0] = seamless_piece(1);
    f[1] = pressed(f[0]);
}
void draw_bouton_gauche(Frames& f, Rng&) {
    f[0] = seamless_piece(0);
    f[1] = pressed(f[0]);
}
void draw_bouton_droite(Frames& f, Rng&) {
    f[0] = seamless_piece(2);
    f[1] = pressed(f[0]);
}

void draw_rebord_carte(Frames& f, Rng& rng) {
    // The kerb the map's bottom controls stand on: a stone slab a little
    // lighter than the tar, rubbed with chalk dust, its edge drawn in white
    // with a yellow line under it, and a soft shadow where the map slides
    // under it. The origin is 4 units above its bottom left corner, at the
    // view's bottom, so that no filtered edge shows there.
    Image& img = f[0];
    const int W = img.width(), H = img.height();
    constexpr float edge = 34;  // where the slab begins, under its shadow
    const std::uint32_t seed = std::uint32_t(rng.next());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float fy = float(y) + 0.5f;
            // The slab's top wavers a little, as a kerb laid by hand.
            const float top = edge + 3 * (vnoise(x * 0.012f, 0.5f, seed + 1) - 0.5f);
            if (fy < top) {
                const float t = clamp01((fy - (top - 26)) / 26);
                if (t > 0) img.over(x, y, rgb(0x14161b), 0.55f * t * t);
                continue;
            }
            const float grain = fbm(x * 0.08f, y * 0.08f, seed + 2, 4);
            const float speck = vnoise(x * 0.7f, y * 0.7f, seed + 3);
            Color c = mix(rgb(0x3f4550), rgb(0x565d6a), grain);
            c = mix(c, rgb(0x2a2e36), speck > 0.8f ? (speck - 0.8f) * 3 : 0.0f);
            img.over(x, y, c, 0.97f);
        }
    // Chalk dust rubbed along the slab, thinning downwards.
    scribble_fill(img, rng, round_rect_sdf({W / 2.0f, edge + 40}, {W / 2.0f + 20, 26}, 4), rgb(chalk::dust), 0.05f,
                  9, 5, 0.16f, 0);
    // The edge: a firm white line the whole width, a broken yellow one under it.
    ChalkLayer L(W, H, std::uint32_t(rng.next()));
    Stroke firm = track_line();
    firm.gaps = 0.02f;
    for (float x = -20; x < W; x += 260) L.side(rng, {x, edge + 2}, {x + 290, edge + 1}, firm, 8, 1.5f);
    L.resolve(img, rgb(chalk::white), 0.95f, 0.6f);
    ChalkLayer Y(W, H, std::uint32_t(rng.next()));
    Stroke thin = doodle_line(4);
    thin.gaps = 0.2f;
    Y.side(rng, {-10, edge + 16}, {W + 10.0f, edge + 15}, thin, 4, 1);
    Y.resolve(img, rgb(chalk::yellow), 0.7f, 0.8f);
    // A star and a heart doodled in the gaps between the controls.
    chalk_star(img, rng, {236, edge + 96}, 16, rgb(chalk::yellow), rgb(chalk::gold), 3.5f);
    ChalkLayer Hh(W, H, std::uint32_t(rng.next()));
    Polyline heart;
    for (int i = 0; i <= 40; ++i) {
        const float t = kPi * 2 * i / 40;
        heart.push_back({float(712 + 16 * std::pow(std::sin(t), 3)),
                         float(edge + 100 - (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)))});
    }
    Hh.line(rng, heart, doodle_line(4));
    Hh.resolve(img, rgb(chalk::rose), 0.9f);
}

namespace {
// Her head and shoulders as the run shows her, with a friendly wink.
Image girl_head(int expression) {
    Frames body(1, Image(200, 300)), faces(6, Image(200, 300));
    Rng a(name_seed("spr_fille")), b(name_seed("spr_expressions_fille"));
    draw_fille(body, a);
    draw_expressions_fille(faces, b);
    body[0].draw(faces[std::size_t(expression)], 0, 0);
    body[0].clamp();
    return body[0];
}
}  // namespace

void draw_gamine_crayonne(Frames& f, Rng& rng) {
    // Kneeling on the ground, leaning to her right (the viewer's left), where
    // her arm, drawn apart, swings the chalk. The origin is that shoulder.
    Image& img = f[0];
    const int W = img.width(), H = img.height();
    ChalkLayer L(W, H, std::uint32_t(rng.next()));
    Stroke st = soft_line(4.5f);
    // The skirt spread on the ground, knees and shoes peeping out.
    for (float sx : {95.0f, 165.0f}) {
        Sdf shoe = ellipse_sdf({sx + (sx < 130 ? -18.0f : 18.0f), 292}, 17, 9);
        soft_fill(img, shoe, rgb(0xc0304a), 0.95f);
        L.loop(rng, circle_points({sx + (sx < 130 ? -18.0f : 18.0f), 292}, 17, 9, 0, 2 * kPi, 24), st, 6);
    }
    Polyline skirt = spline({{92, 150}, {150, 148}, {168, 200}, {206, 268}, {130, 286}, {52, 270}, {78, 200}}, 8, true);
    soft_fill(img, polygon_sdf(skirt), kDress, 1.0f);
    scribble_fill(img, rng, polygon_sdf(skirt), mix(kDress, rgb(0xffffff), 0.35f), -0.7f, 5.5f, 4.5f, 0.45f, 3);
    for (Vec2 d : {Vec2{100, 230}, Vec2{130, 255}, Vec2{160, 226}, Vec2{120, 200}, Vec2{80, 256}, Vec2{176, 258}}) {
        ChalkLayer D(W, H, std::uint32_t(rng.next()));
        D.blot(rng, d, 4.2f);
        D.resolve(img, rgb(0xffe0ea), 0.9f, 0.6f);
    }
    L.loop(rng, skirt, st, 12);
    // Her left arm rests on her knee.
    Polyline rest = {{158, 160}, {176, 204}, {150, 236}};
    soft_fill(img, capsule_sdf(spline(rest, 6), 7.5f), kSkin, 0.95f);
    L.line(rng, spline({{152, 166}, {168, 206}, {146, 232}}, 6), st);
    L.line(rng, spline({{166, 156}, {184, 204}, {156, 240}}, 6), st);
    soft_fill(img, circle_sdf({148, 238}, 8.5f), kSkin, 0.95f);
    L.loop(rng, circle_points({148, 238}, 8.5f, 8.5f, 0, 2 * kPi, 20), st, 4);
    L.resolve(img, rgb(0xf4f2ea), 0.95f, 0.7f);
    // Her head, as the run shows her, over the collar.
    Image head = girl_head(5);
    Image top(200, 140);
    top.draw(head, 0, 0);
    img.draw(top, 30, 12);
}

void draw_gamine_crayonne_bras(Frames& f, Rng& rng) {
    // From the shoulder (the origin) down to the hand at (-80, +180) with the chalk.
    Image& img = f[0];
    const Vec2 shoulder{118, 16}, elbow{86, 104}, hand{38, 196};
    Polyline arm = spline({shoulder, elbow, hand}, 10);
    soft_fill(img, capsule_sdf(arm, 8), kSkin, 0.95f);
    soft_fill(img, capsule_sdf({shoulder, shoulder + (elbow - shoulder) * 0.35f}, 12), kDress, 1.0f);
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    Stroke st = soft_line(4.5f);
    Vec2 n = perp(normalize(hand - shoulder));
    Polyline a1, a2;
    for (auto& p : arm) {
        a1.push_back(p + n * 8);
        a2.push_back(p - n * 8);
    }
    L.line(rng, a1, st);
    L.line(rng, a2, st);
    // The stick of yellow chalk, pressed to the ground.
    Sdf stick = capsule_sdf({hand + Vec2{-2, 4}, hand + Vec2{-10, 24}}, 4.5f);
    soft_fill(img, stick, rgb(chalk::yellow), 1.0f);
    soft_fill(img, circle_sdf(hand, 9.5f), kSkin, 1.0f);
    L.loop(rng, circle_points(hand, 9.5f, 9.5f, 0, 2 * kPi, 20), st, 4);
    L.resolve(img, rgb(0xf4f2ea), 0.95f, 0.7f);
}

void draw_fenetre_premier_niveau(Frames& f, Rng& rng) {
    // A light slate with a chalk frame, a few doodles in its corners.
    Image& img = f[0];
    const int W = img.width(), H = img.height();
    Sdf shape = round_rect_sdf({W / 2.0f, H / 2.0f}, {W / 2.0f - 10, H / 2.0f - 10}, 36);
    std::uint32_t s = std::uint32_t(rng.next());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float d = shape(x + 0.5f, y + 0.5f);
            if (d > 1) continue;
            float n = 0.9f + 0.04f * fbm(x / 24.0f, y / 6.0f, s, 3) + 0.02f * hashf(x, y, s + 1);
            img.over(x, y, rgb(0xf7f2e6), clamp01(0.5f - d) * n);
        }
    ChalkLayer L(W, H, std::uint32_t(rng.next()));
    for (auto& c : contours(shape, W, H)) L.loop(rng, c, track_line(), 18);
    L.resolve(img, rgb(0xffffff));
    ChalkLayer G(W, H, std::uint32_t(rng.next()));
    for (auto& c : contours(sdf_offset(shape, -9), W, H)) G.loop(rng, c, soft_line(3), 12);
    G.resolve(img, rgb(0xffa8c8), 0.7f);
    chalk_star(img, rng, {40, 40}, 13, rgb(0xffc640), rgb(0xffe27a), 3);
    chalk_star(img, rng, {W - 44.0f, 38}, 10, rgb(0x9cd0ff), rgb(0xb8e4ff), 3);
    chalk_star(img, rng, {36, H - 40.0f}, 9, rgb(0x9fe8a0), rgb(0xb8f0d8), 3);
}

void draw_girl_buste(Frames& f, Rng&) {
    Image head = girl_head(5);
    f[0].draw(head, 0, 0);
}

}  // namespace ag
