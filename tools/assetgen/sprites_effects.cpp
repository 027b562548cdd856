// Marks left by feet and hands, and the light and dust of the effects.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

namespace {

// Chalk dust pressed onto the ground by something shaped `shape`, printed
// through `pattern` (1 = touching). The smear drags dust along the slide: `smear`
// is the direction and length of the drag (0 for a plain tap).
void dust_print(Image& img, Rng& rng, const Sdf& shape, float (*pattern)(Vec2, std::uint32_t), Vec2 smear,
                float opacity) {
    int w = img.width(), h = img.height();
    // This seed serves the layer, the pattern and, plus one, the contact noise. A second seed is
    // taken further down only when there is a drag, so a plain tap uses fewer numbers from rng.
    std::uint32_t s = std::uint32_t(rng.next());
    ChalkLayer L(w, h, s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float d = shape(p.x, p.y);
            // Only saves work: the edge term below is already 0 from d = 0.5 outwards.
            if (d > 1) continue;
            // Uneven contact: some of the sole takes more dust than the rest.
            float contact = smoothstep(0.2f, 0.7f, fbm(p.x / 9, p.y / 9, s + 1, 3));
            // The first factor is a soft edge one pixel wide: full at d = -0.5, half on the
            // outline, nothing at 0.5. Poor contact halves the dust but never removes it; only the
            // pattern can do that inside the shape.
            float k = clamp01(0.5f - d) * pattern(p, s) * (0.5f + 0.5f * contact);
            if (k > 0) L.dab(p, 1.0f, k);
        }
    float len = length(smear);
    // A zero drag must skip this block, since the direction is found by dividing by len.
    if (len > 0) {
        // The drag: the print dragged along, fading, in streaks that run with it.
        Vec2 dir = smear * (1 / len), n = perp(dir);
        std::uint32_t ls = std::uint32_t(rng.next());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float best = 0;
                // Walks back against the drag until it lands inside the print. The first hit is
                // the nearest and so the strongest: with a drag of 40, a hit at t = 10 gives 0.75,
                // and one at t = len gives nothing. Pixels within the print mostly hit at t = 2,
                // so the drag also adds dust to the print itself.
                for (float t = 2; t <= len; t += 2) {
                    Vec2 q = p - dir * t;
                    if (shape(q.x, q.y) < 0) {
                        best = std::max(best, 1 - t / len);
                    }
                }
                if (best <= 0) continue;
                // The noise depends only on the position across the drag, so it is constant along
                // it and forms streaks; the hash then adds grain pixel by pixel.
                float lane = smoothstep(-0.3f, 0.6f, noise1(dot(p, n) / 2.2f + 30, ls));
                float k = best * lane * 0.9f * (0.6f + 0.4f * hashf(x, y, ls + 1));
                L.dab(p, 1.0f, k);
            }
    }
    L.resolve(img, rgb(chalk::white), opacity, 1.0f);
}

// The zigzag is a triangle wave 14 px long that shifts the bars by 3.5 px: full shift at x = 0,
// none at x = 7. Bars repeat every 7 px, 4.2 of them solid and the rest faint specks. The added
// 100s keep fmod's argument positive near the left and top edges, where a negative remainder would
// always count as solid.
float tread(Vec2 p, std::uint32_t s) {
    // Zigzag bars across the sole, as on a sneaker.
    float zig = std::fabs(std::fmod(p.x / 7.0f + 100, 2.0f) - 1) * 3.5f;
    float bar = std::fmod(p.y + zig + 100, 7.0f);
    return bar < 4.2f ? 1.0f : 0.15f * hashf(int(p.x), int(p.y), s);
}
// The product of waves is near 0 along the creases, where the result falls to 0.55. Elsewhere it
// is at least 0.55 + 0.45 * 0.7, about 0.87, so a palm has no bare gaps as a sole does.
float palm(Vec2 p, std::uint32_t s) {
    // Skin creases print as pale lines.
    float crease = std::fabs(std::sin(p.x * 0.12f + p.y * 0.05f) * std::cos(p.y * 0.09f));
    return 0.55f + 0.45f * smoothstep(0.05f, 0.3f, crease) * (0.7f + 0.3f * hashf(int(p.x), int(p.y), s));
}

// A large ellipse for the front and a smaller one for the heel, blended into one outline. The turn
// moves only their centres and leaves the ellipses upright, which suits the small angles passed
// in.
Sdf sole(Vec2 c, float turn) {
    auto local = [c, turn](float x, float y) { return c + rotate(Vec2{x, y}, turn); };
    return sdf_smooth_union({ellipse_sdf(local(0, -18), 19, 24), ellipse_sdf(local(1, 20), 14, 17)}, 10);
}

// Built around c with the fingers towards smaller y and the thumb at positive x; left mirrors x
// before the turn. Finger tips take 1.25 times their x and the bases 0.9, so the fingers fan out:
// the first runs from -13.5 to -18.75.
Sdf hand(Vec2 c, float turn, bool left) {
    float m = left ? -1.0f : 1.0f;
    auto P = [c, turn, m](float x, float y) { return c + rotate(Vec2{x * m, y}, turn); };
    std::vector<Sdf> parts = {ellipse_sdf(P(0, 14), 23, 25)};
    const float fx[4] = {-15, -5, 6, 16}, len[4] = {24, 30, 28, 21};
    for (int i = 0; i < 4; ++i)
        parts.push_back(capsule_sdf({P(fx[i] * 0.9f, -2), P(fx[i] * 1.25f, -4 - len[i])}, 5.2f));
    parts.push_back(capsule_sdf({P(20, 18), P(34, 2)}, 6.0f));
    return sdf_smooth_union(parts, 4);
}

}  // namespace

void draw_trace(Frames& f, Rng& rng) {
    // 0: end of a slide, the dust dragged in from the heel side (below);
    // 1: a plain tap; 2: start of a slide, dust dragged on past the toe (above).
    const float cy[3] = {44, 55, 66};
    // The sign follows the image's downward y: +40 trails dust below the print, -40 above it. The
    // centres in cy move the other way to leave room for the trail, so the two arrays must change
    // together.
    const float sm[3] = {40, 0, -40};
    for (int k = 0; k < 3; ++k) {
        Rng r = rng.fork(std::uint64_t(k));
        float turn = float(r.range(-0.12, 0.12));
        dust_print(f[k], r, sole({35, cy[k]}, turn), tread, {0, sm[k]}, 0.95f);
    }
}

void draw_trace_main(Frames& f, Rng& rng) {
    const float cy[3] = {50, 62, 72};
    const float sm[3] = {34, 0, -34};
    for (int k = 0; k < 3; ++k) {
        Rng r = rng.fork(std::uint64_t(k));
        // The narrow range leans mostly to the negative side, so the hands are not all turned
        // evenly about upright.
        dust_print(f[k], r, hand({52, cy[k]}, float(r.range(-0.15, 0.1)), false), palm, {0, sm[k]}, 0.9f);
    }
}

void draw_trace_frottement(Frames& f, Rng& rng) {
    ChalkLayer L(60, 60, std::uint32_t(rng.next()));
    float ang = float(rng.range(-0.5, 0.5)) - kPi / 2;
    Vec2 d{std::cos(ang), std::sin(ang)}, n = perp(d);
    for (int k = 0; k < 60; ++k) {
        float off = float(rng.gauss()) * 10;
        // Strokes shorten away from the middle to give a rounded patch: half length at off = 17,
        // none at 34. Further out the factor turns negative, which merely swaps the two ends of a
        // short stroke.
        float len = float(rng.range(22, 46)) * (1 - std::fabs(off) / 34);
        Vec2 c = Vec2{30, 30} + n * off + d * float(rng.range(-5, 5));
        Stroke st = doodle_line(float(rng.range(4, 8)));
        st.pressure = float(rng.range(0.3, 0.7));
        st.taper = 0.8f;
        st.gaps = 0.2f;
        L.line(rng, {c - d * (len * 0.5f), c + d * (len * 0.5f)}, st);
    }
    Image soft(60, 60);
    L.resolve(soft, rgb(chalk::white), 0.7f, 1.0f);
    // The blur works in place, so it needs a copy. The blurred marks go down first as a haze and
    // the sharp ones over them, which keeps the grain visible.
    Image blurred = soft;
    blurred.blur(2.5f);
    f[0].draw(blurred, 0, 0, 0.8f);
    f[0].draw(soft, 0, 0, 0.7f);
}

void draw_pointeur_perdu(Frames& f, Rng& rng) {
    ChalkLayer L(110, 110, std::uint32_t(rng.next()));
    Stroke st = track_line();
    st.width = 8;
    L.loop(rng, circle_points({55, 55}, 44, 42, 0, 2 * kPi, 60), st, 24);
    // The cross ends about 30 px from the centre, well inside the ring's 42 to 44. Its two strokes
    // differ by a pixel at each end so that it looks drawn by hand.
    L.side(rng, {34, 34}, {76, 76}, st, 4, 2);
    L.side(rng, {77, 33}, {33, 77}, st, 4, 2);
    L.resolve(f[0], rgb(chalk::red));
}

// A replay's finger: a small chalk ring in white, tinted per finger when drawn.
void draw_doigt_replay(Frames& f, Rng& rng) {
    ChalkLayer L(84, 84, std::uint32_t(rng.next()));
    Stroke st = doodle_line(7);
    st.gaps = 0.04f;
    L.loop(rng, circle_points({42, 42}, 32, 31, 0, 2 * kPi, 44), st, 14);
    L.resolve(f[0], rgb(chalk::white));
}

void draw_fleche_perdu(Frames& f, Rng& rng) {
    ChalkLayer L(60, 90, std::uint32_t(rng.next()));
    Stroke st = track_line();
    st.width = 8;
    st.gaps = 0;
    // The shaft stops 6 px short of the point at (30, 84), where the two head strokes meet.
    L.side(rng, {30, 8}, {30, 78}, st, 0, 1.5f);
    L.side(rng, {10, 58}, {30, 84}, st, 2, 1);
    L.side(rng, {30, 84}, {50, 58}, st, 2, 1);
    L.resolve(f[0], rgb(chalk::red));
}

namespace {
// Glows are made for additive drawing: colour fades to warm, alpha to nothing.
void glow(Image& img, Vec2 c, float core, float halo, float strength) {
    Color white = rgb(0xffffff), warm = rgb(0xffd873);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float r = length(Vec2{x + 0.5f, y + 0.5f} - c);
            // At the centre the two bells add up to 1.45 times strength, which the clamp below
            // flattens into a solid bright core when strength is 1.
            float a = strength * (0.9f * std::exp(-(r * r) / (core * core)) + 0.55f * std::exp(-(r * r) / (halo * halo)));
            // Brings the alpha to 0 at half the shorter side, so no square border shows. The
            // distance is measured from c, so this holds only when c is the middle of the image.
            float edge = smoothstep(float(std::min(img.width(), img.height())) * 0.5f, 0.0f, r);
            img.over(x, y, mix(white, warm, smoothstep(core * 0.5f, halo, r)), clamp01(a * edge));
        }
}
void sparkle(Image& img, Vec2 c, float reach, float thick, float rot, float strength) {
    Color white = rgb(0xffffff), warm = rgb(0xffe08a);
    Vec2 a{std::cos(rot), std::sin(rot)}, b = perp(a);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Vec2 q = Vec2{x + 0.5f, y + 0.5f} - c;
            float best = 0;
            for (Vec2 ax : {a, b}) {
                float along = std::fabs(dot(q, ax)), across = std::fabs(cross(ax, q));
                // Each arm narrows and dims together: halfway along it is half as wide and half as
                // bright. At reach the width is 0, and skipping it avoids a division by zero.
                float w = thick * std::max(0.0f, 1 - along / reach);
                if (w <= 0) continue;
                best = std::max(best, std::exp(-(across * across) / (w * w)) * (1 - along / reach));
            }
            float r = length(q);
            // A round core twice as wide as the arms fills the corners where they cross. Taking
            // the larger value instead of a sum keeps the crossing from flaring.
            float centre = std::exp(-(r * r) / (thick * thick * 4));
            float v = clamp01(strength * std::max(best, centre));
            img.over(x, y, mix(white, warm, smoothstep(0, reach * 0.7f, r)), v);
        }
}
}  // namespace

void draw_impact(Frames& f, Rng&) { glow(f[0], {16, 16}, 3.6f, 10.5f, 1.0f); }

void draw_fumee(Frames& f, Rng& rng) {
    Image& img = f[0];
    std::vector<std::pair<Vec2, float>> puffs;
    for (int k = 0; k < 9; ++k) {
        float a = float(rng.range(0, 2 * kPi)), d = float(rng.range(0, 18));
        // The 0.8 flattens the ring of puff centres, so the cloud is a little wider than tall.
        puffs.push_back({Vec2{45, 47} + Vec2{std::cos(a), std::sin(a) * 0.8f} * d, float(rng.range(11, 20))});
    }
    std::uint32_t s = std::uint32_t(rng.next());
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float dens = 0;
            for (auto& [c, r] : puffs) {
                float q = length(p - c) / r;
                dens += std::exp(-q * q * 1.6f);
            }
            float n = fbm(p.x / 9, p.y / 9, s, 3);
            float grain = 0.65f + 0.35f * hashf(x, y, s + 1);
            // Density adds up across puffs, then saturates: one puff gives 0.55 at its centre, two
            // on the same spot reach the clamp. Noise and grain come after the clamp, so even the
            // thick middle stays uneven.
            float a = clamp01(dens * 0.55f) * (0.55f + 0.6f * n) * grain;
            float edge = smoothstep(45, 30, length(p - Vec2{45, 45}));
            img.over(x, y, rgb(0xf6f4ee), clamp01(a * edge) * 0.6f);
        }
}

void draw_etoile_touch(Frames& f, Rng&) {
    sparkle(f[0], {32, 32}, 30, 3.2f, 0, 1.0f);
    // A weaker sparkle turned by an eighth of a circle puts four short points between the long
    // ones. It and the halo are made on blank images first, then drawn over the star.
    Image small(64, 64);
    sparkle(small, {32, 32}, 14, 1.8f, kPi / 4, 0.6f);
    f[0].draw(small, 0, 0);
    Image halo(64, 64);
    glow(halo, {32, 32}, 4, 10, 0.5f);
    f[0].draw(halo, 0, 0);
}

void draw_particules(Frames& f, Rng&) {
    glow(f[0], {8, 8}, 2.0f, 4.5f, 1.0f);
    sparkle(f[1], {8, 8}, 7.5f, 1.2f, 0, 1.0f);
    // A pair of motes caught in the light, one bright, one faint.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float r1 = length(p - Vec2{6.5f, 7}), r2 = length(p - Vec2{10.5f, 10});
            // A tight bright spot with a wide faint halo, and a second, smaller spot at 0.45. At
            // the first centre the sum passes 1 and is clamped.
            float a = std::exp(-r1 * r1 / 3.2f) + 0.45f * std::exp(-r2 * r2 / 1.6f) + 0.25f * std::exp(-r1 * r1 / 14);
            f[2].over(x, y, mix(rgb(0xffffff), rgb(0xffe6a0), std::min(r1, r2) / 6), clamp01(a) * smoothstep(8, 6, length(p - Vec2{8, 8})));
        }
    // A tiny streak, like a speck caught in motion.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Vec2 q = rotate(Vec2{x + 0.5f - 8, y + 0.5f - 8}, -0.6f);
            // Along the streak the light falls to about a third at 4.2 px, across it at 1.2 px.
            float a = std::exp(-q.x * q.x / 18 - q.y * q.y / 1.4f);
            f[3].over(x, y, mix(rgb(0xffffff), rgb(0xffe6a0), std::fabs(q.x) / 7), clamp01(a));
        }
}

namespace {
void rays(Image& img, Rng& rng, int count, float wmin, float wmax, float amax) {
    int w = img.width(), h = img.height();
    Color warm = rgb(0xfff0c8);
    float ang = float(rng.range(0.3, 0.4));  // leaning, as low sun through leaves
    Vec2 d{std::sin(ang), -std::cos(ang)};
    Vec2 n = perp(d);
    std::uint32_t s = std::uint32_t(rng.next());
    struct Ray {
        float off, width, alpha;
    };
    std::vector<Ray> list;
    for (int k = 0; k < count; ++k)
        list.push_back({-28 + 56 * (k + 0.5f) / count + float(rng.range(-5, 5)), float(rng.range(wmin, wmax)),
                        float(rng.range(0.4, 1.0))});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Vec2 q{x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f};
            float across = dot(q, n), along = dot(q, d);
            float a = 0;
            for (auto& r : list) {
                float t = (across - r.off) / r.width;
                // Overlapping rays add up, so amax scales the light and is no upper limit: two
                // full rays on one spot give twice amax.
                a += r.alpha * std::exp(-t * t);
            }
            // Fade towards the ends and the sides so no edge of the picture shows.
            float fade = smoothstep(h * 0.5f, h * 0.2f, std::fabs(along)) * smoothstep(w * 0.5f, w * 0.3f, std::fabs(q.x));
            float flicker = 0.75f + 0.25f * vnoise(along / 30, across / 60, s);
            img.over(x, y, warm, clamp01(a * fade * flicker * amax));
        }
}
}  // namespace

void draw_rayon(Frames& f, Rng& rng) { rays(f[0], rng, 5, 4, 10, 0.26f); }
void draw_rayon_2(Frames& f, Rng& rng) { rays(f[0], rng, 2, 12, 20, 0.22f); }

void draw_trace_craie(Frames& f, Rng& rng) {
    // The stick laid flat and swept across. Frame 0 is loose bands. Frame 1, the
    // stroke of the screen transition, is one wide sweep: solid over its heart
    // (360 x 280 around the centre) so that 25 of them close the screen, its
    // chalk streaky along the sweep and pitted by the ground's grain, its top and
    // bottom edges wavering and its two ends frayed into streaks of uneven
    // length, as a real sweep of chalk runs dry.
    const int w = 420, h = 330;
    {
        Rng r = rng.fork(0);
        ChalkLayer L(w, h, std::uint32_t(r.next()));
        for (int b = 0; b < 4; ++b) {
            float y0 = 40 + b * 80.0f + float(r.range(-12, 12));
            float y1 = y0 + float(r.range(-30, 30));
            bool ltr = b % 2 == 0;
            Vec2 a{ltr ? 10.0f : 410.0f, y0}, c{ltr ? 410.0f : 10.0f, y1};
            Vec2 m1 = lerp(a, c, 0.33f) + Vec2{0, float(r.range(-25, 25))};
            Vec2 m2 = lerp(a, c, 0.66f) + Vec2{0, float(r.range(-25, 25))};
            L.broad(r, bezier(a, m1, m2, c, 40), float(r.range(70, 95)));
        }
        L.resolve(f[0], rgb(0xf2f2f0), 0.95f, 0.8f);
    }
    Image& img = f[1];
    const std::uint32_t seed = std::uint32_t(rng.fork(1).next());
    constexpr float core_x0 = 30, core_x1 = 390, core_y0 = 25, core_y1 = 305;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float fx = x + 0.5f, fy = y + 0.5f;
            // The band's edges: wavy, never inside the heart.
            const float top = core_y0 - 4 - 14 * vnoise(fx * 0.02f, 0.5f, seed + 1);
            const float bottom = core_y1 + 4 + 14 * vnoise(fx * 0.02f, 5.5f, seed + 2);
            // Each thread of the sweep runs out at its own length at both ends.
            const float thread = vnoise(0.5f, fy * 0.22f, seed + 3), thread2 = vnoise(3.5f, fy * 0.22f, seed + 4);
            const float start = core_x0 - 4 - 26 * thread, end = core_x1 + 4 + 26 * thread2;
            const float edge = std::min({fy - top, bottom - fy, fx - start, end - fx});
            if (edge <= -2) continue;
            const bool heart = fx >= core_x0 && fx <= core_x1 && fy >= core_y0 && fy <= core_y1;
            // Streaks along the sweep, and the grain the stick skipped over.
            const float streak = vnoise(fx * 0.015f, fy * 0.45f, seed + 5);
            const float grain = fbm(fx * 0.3f, fy * 0.3f, seed + 6, 3);
            float a = 1;
            if (!heart) {
                const float fray = clamp01(edge / 10);
                a = clamp01(fray * (1.35f - 1.1f * grain) * (0.55f + 0.6f * streak));
            }
            // White chalk, greyer in the streaks and the pits, so it reads as chalk when tinted.
            const float light = 0.80f + 0.14f * streak + 0.08f * (1 - grain) - (grain > 0.72f ? 0.12f : 0.0f);
            img.over(x, y, scale(rgb(0xffffff), std::min(1.0f, light)), a);
        }
}

void draw_confettis(Frames& f, Rng& rng) {
    // Chalk confetti for the end screen, white to be tinted: a short strip, a
    // star, a dot, a squiggle, a triangle and a ring.
    for (std::size_t k = 0; k < f.size(); ++k) {
        Image& img = f[k];
        Rng r = rng.fork(k);
        const Vec2 c{14, 14};
        ChalkLayer L(img.width(), img.height(), std::uint32_t(r.next()));
        Stroke st = doodle_line(4);
        st.gaps = 0;
        switch (k) {
            case 0: L.side(r, {5, 10}, {23, 17}, doodle_line(7), 0, 1); break;
            case 1: {
                const Polyline pts = star_points(c, 11, 4.5f, 5, 0.2f);
                for (std::size_t i = 0; i < pts.size(); ++i) L.side(r, pts[i], pts[(i + 1) % pts.size()], st, 0.5f, 0.2f);
                break;
            }
            case 2: L.blot(r, c, 6.5f); break;
            case 3: {
                Polyline wave;
                for (int i = 0; i <= 16; ++i) wave.push_back({4 + 20.0f * i / 16, 14 + 5 * std::sin(i * 0.8f)});
                L.line(r, wave, st);
                break;
            }
            case 4: L.loop(r, {{14, 4}, {24, 22}, {4, 22}}, st, 4); break;
            default: L.loop(r, circle_points(c, 8, 8, 0, 2 * kPi, 20), st, 4); break;
        }
        L.resolve(img, rgb(0xffffff), 1.0f, 0.5f);
    }
}

void draw_flou_directionnel(Frames& f, Rng& rng) {
    for (int k = 0; k < 2; ++k) {
        Image& img = f[k];
        Rng r = rng.fork(std::uint64_t(k));
        struct Streak {
            float x, width, alpha, y0, y1;
        };
        std::vector<Streak> st;
        for (int i = 0; i < 9; ++i) {
            float len = float(r.range(200, 560));
            // Keeps each streak between rows 20 and 620 of the 640. The longest, 560, still leaves
            // starts from 20 to 60, so a greater length would need this range checked.
            float y0 = float(r.range(20, 620 - len));
            st.push_back({float(r.range(6, 34)), float(r.range(0.8, 3.5)), float(r.range(0.15, 0.5)), y0, y0 + len});
        }
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 40; ++x) {
                float a = 0;
                for (auto& s : st) {
                    float t = (x + 0.5f - s.x) / s.width;
                    // Fades in over the first 60 rows and out over the last 60. The shortest
                    // streak is 200 long, so at least 80 rows remain at full strength.
                    float along = smoothstep(s.y0, s.y0 + 60, float(y)) * smoothstep(s.y1, s.y1 - 60, float(y));
                    a += s.alpha * std::exp(-t * t) * along;
                }
                img.over(x, y, rgb(0xffffff), clamp01(a));
            }
    }
}

}  // namespace ag
