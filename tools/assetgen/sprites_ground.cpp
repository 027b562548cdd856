// The schoolyard itself and the small things lying on it.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

void draw_fond(Frames& f, Rng& rng) { f[0] = asphalt(f[0].width(), f[0].height(), std::uint32_t(rng.next()), true); }

void draw_bordure(Frames& f, Rng& rng) {
    // Lawn beyond the kerb at the far left, the kerb stone, then the kerb's shadow
    // and a few blades reaching onto the asphalt. Repeats every 170 rows.
    Image& img = f[0];
    int w = img.width(), h = img.height();
    std::uint32_t s = std::uint32_t(rng.next());
    const int period = 170;
    auto edge = [&](float y, std::uint32_t k, float amp) {
        return amp * (vnoise(y / 17.0f, 0.5f, k, period / 17) - 0.5f) * 2;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float lawn_edge = 9 + edge(fy, s, 2);
            float kerb_edge = 27 + edge(fy, s + 1, 1.2f);
            if (fx < lawn_edge) {
                float n = vnoise(fx / 2.0f, fy / 2.0f, s + 2) * 0.6f + hashf(x, y, s + 3) * 0.4f;
                img.over(x, y, mix(rgb(0x1f3a1c), rgb(0x3f6a2c), n), 1);
            } else if (fx < kerb_edge) {
                float n = 0.5f * fbm(fx / 3.0f, fy / 3.0f, s + 4, 3, 0, period / 3) + 0.5f * hashf(x, y, s + 5);
                float rim = smoothstep(3, 0, kerb_edge - fx) * 0.12f;  // worn, lighter rim
                Color c = scale(rgb(0x8b8a84), 0.85f + 0.25f * n + rim);
                // Joints between kerb stones.
                if (std::fabs(fy - 1) < 1.2f || std::fabs(fy - period + 1) < 1.2f) c = rgb(0x4c4c4a);
                img.over(x, y, c, 1);
                // A grimy band where it meets the lawn.
                img.over(x, y, rgb(0x2a2a24), 0.5f * smoothstep(3, 0, fx - lawn_edge));
            } else {
                // Shadow of the kerb on the asphalt.
                float a = 0.45f * std::exp(-(fx - kerb_edge) / 5.0f);
                img.over(x, y, rgb(0x101216), a);
            }
        }
    // Tufts of grass poking out of the joint and over the kerb.
    for (int t = 0; t < 7; ++t) {
        float y0 = float(rng.range(12, h - 12));
        int blades = rng.irange(5, 10);
        for (int b = 0; b < blades; ++b) {
            float len = float(rng.range(10, 30));
            float ang = float(rng.range(-0.9, 0.9));
            Vec2 p{float(rng.range(4, 12)), y0 + float(rng.range(-5, 5))};
            Color c = mix(rgb(0x2f5a22), rgb(0x6f9a48), float(rng.uni()));
            int n = int(len);
            for (int i = 0; i < n; ++i) {
                float u = float(i) / n;
                Vec2 q = p + Vec2{u * len, std::sin(ang) * u * len * 0.6f + u * u * float(rng.range(-3, 3))};
                float wd = 1.6f * (1 - u) + 0.3f;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        float d = std::sqrt(float(dx * dx + dy * dy));
                        if (d <= wd) img.over(int(q.x) + dx, int(q.y) + dy, c, 0.9f);
                    }
            }
        }
    }
    // A chalk doodle on the kerb: a tally of wins.
    ChalkLayer L(w, h, s + 7);
    Stroke st = doodle_line(2.5f);
    float y = float(rng.range(40, 120));
    for (int i = 0; i < 4; ++i) L.side(rng, {14.0f + i * 3, y}, {14.5f + i * 3, y + 11}, st, 0.5f, 0.5f);
    L.side(rng, {12, y + 9}, {25, y + 2}, st, 0.5f, 0.5f);
    L.resolve(img, rgb(chalk::pink), 0.9f, 0.6f);
}

void draw_ombre_feuilles(Frames& f, Rng& rng) {
    Image& img = f[0];
    Image shade(img.width(), img.height());
    // Clusters of leaves, thinning out towards the edge of the canopy.
    const float half = img.width() * 0.5f;
    Vec2 c{half, half};
    const int leaves = int(130 * (half / 110) * (half / 110));
    for (int k = 0; k < leaves; ++k) {
        float a = float(rng.range(0, 2 * kPi));
        float d = half * 0.8f * std::sqrt(float(rng.uni()));
        Vec2 p = c + Vec2{std::cos(a), std::sin(a)} * d;
        float len = float(rng.range(9, 17)), wid = len * float(rng.range(0.35, 0.5));
        float rot = float(rng.range(0, kPi));
        Vec2 ax{std::cos(rot), std::sin(rot)};
        for (int y = int(p.y - len - 1); y <= int(p.y + len + 1); ++y)
            for (int x = int(p.x - len - 1); x <= int(p.x + len + 1); ++x) {
                Vec2 q = Vec2{x + 0.5f, y + 0.5f} - p;
                float u = dot(q, ax) / len, v = cross(ax, q) / wid;
                float e = u * u + v * v * (1 + u * 0.6f);  // leaves are pointed at one end
                if (e < 1) shade.over(x, y, rgb(0x0a1410), 0.85f);
            }
    }
    shade.blur(3.5f);
    // Sun patches let through the canopy and the soft round edge.
    std::uint32_t s = std::uint32_t(rng.next());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float d = length(Vec2{x + 0.5f, y + 0.5f} - c) / (half - 2);
            float k = smoothstep(1.0f, 0.55f, d) * (0.55f + 0.45f * smoothstep(0.3f, 0.6f, fbm(x / 14.0f, y / 14.0f, s, 3)));
            float* p = shade.at(x, y);
            for (int i = 0; i < 4; ++i) p[i] *= k * 0.58f;
        }
    img = shade;
}

namespace {
// A stone with light from the top left.
void stone(Image& img, Rng& rng, Vec2 c, float rx, float ry, Color base, float lumpy) {
    std::uint32_t s = std::uint32_t(rng.next());
    float rot = float(rng.range(0, kPi));
    // Its shadow first, down and right.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Vec2 q = rotate(Vec2{x + 0.5f, y + 0.5f} - c - Vec2{1.2f, 1.6f}, -rot);
            float e = std::sqrt(q.x * q.x / (rx * rx) + q.y * q.y / (ry * ry));
            img.over(x, y, rgb(0x0c0d10), 0.45f * smoothstep(1.35f, 0.8f, e));
        }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Vec2 q0 = Vec2{x + 0.5f, y + 0.5f} - c;
            Vec2 q = rotate(q0, -rot);
            float ang = std::atan2(q.y, q.x);
            float r = 1 + lumpy * (noise1(ang * 1.3f + 10, s) * 0.6f + noise1(ang * 3.1f + 20, s + 1) * 0.4f);
            float e = std::sqrt(q.x * q.x / (rx * rx) + q.y * q.y / (ry * ry)) / r;
            if (e > 1.08f) continue;
            float cov = smoothstep(1.08f, 0.94f, e);
            // Shading: lit from the upper left, rounded.
            float nx = q0.x / rx, ny = q0.y / ry;
            float lit = 0.75f - 0.45f * (nx * 0.6f + ny * 0.8f) - 0.35f * e * e;
            float grain = 0.85f + 0.3f * hashf(x, y, s + 2);
            Color col = scale(base, std::max(0.2f, lit) * grain + 0.15f);
            img.over(x, y, col, cov);
        }
}
}  // namespace

void draw_gravier(Frames& f, Rng& rng) {
    const int tones[3] = {0x8a8680, 0x8c7458, 0x6f7378};
    for (int k = 0; k < 3; ++k)
        stone(f[k], rng, {6.5f, 6.5f}, float(rng.range(3.5, 5)), float(rng.range(2.5, 3.8)), rgb(tones[k]), 0.25f);
}

void draw_cailloux(Frames& f, Rng& rng) { stone(f[0], rng, {8.5f, 8.5f}, 7, 5.5f, rgb(0xd8ccb0), 0.12f); }

void draw_cailloux_sol(Frames& f, Rng&) {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            float dx = (x + 0.5f - 10) / 9.5f, dy = (y + 0.5f - 5) / 4.5f;
            float e = std::sqrt(dx * dx + dy * dy);
            f[0].over(x, y, rgb(0x08090c), 0.55f * smoothstep(1.0f, 0.1f, e));
        }
}

void draw_billes(Frames& f, Rng& rng) {
    // Marbles as the girl would draw them on the ground: a disc of chalk in its
    // colour, scribbled round, a lighter curl of its twist, a white gleam and a
    // ring round it, over a small shadow. No sharp glass, so that none of them
    // reads as a button with a figure on it.
    const int colour[6] = {0x7ab8ff, 0xff8a7a, 0x8fe0a0, 0xffd66a, 0xc8a0ff, 0x7ae0e8};
    for (int k = 0; k < 6; ++k) {
        Image& img = f[std::size_t(k)];
        Rng r = rng.fork(std::uint64_t(k));
        const Vec2 c{15, 15};
        const float R = 10.5f;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const float e = length(Vec2{x + 0.5f, y + 0.5f} - c - Vec2{2.5f, 3}) / (R + 1.5f);
                img.over(x, y, rgb(0x08090c), 0.45f * smoothstep(1.1f, 0.5f, e));
            }
        const Color col = rgb(colour[k]);
        const Sdf ball = circle_sdf(c, R);
        soft_fill(img, ball, scale(col, 0.7f), 0.95f);
        scribble_fill(img, r, ball, col, float(r.range(0, kPi)), 2.6f, 2.4f, 0.9f, 1);
        // The twist: one soft curl across the ball, lighter than the glass.
        const float a0 = float(r.range(0, 2 * kPi));
        ChalkLayer T(img.width(), img.height(), std::uint32_t(r.next()));
        T.line(r, circle_points(c + Vec2{std::cos(a0), std::sin(a0)} * 5, 7, 7, a0 + 2.2f, a0 + 3.8f, 10), doodle_line(2.6f));
        T.resolve(img, mix(col, rgb(0xffffff), 0.55f), 0.8f, 0.5f);
        ChalkLayer L(img.width(), img.height(), std::uint32_t(r.next()));
        Stroke ring = doodle_line(2.2f);
        ring.gaps = 0.05f;
        L.loop(r, circle_points(c, R, R, 0, 2 * kPi, 28), ring, 4);
        L.resolve(img, mix(col, rgb(0xffffff), 0.6f), 0.9f, 0.4f);
        ChalkLayer G(img.width(), img.height(), std::uint32_t(r.next()));
        G.blot(r, c + Vec2{-4, -4.5f}, 2.0f);
        G.resolve(img, rgb(chalk::white), 0.95f, 0.3f);
    }
}

void draw_ombre_feuille_animee(Frames& f, Rng& rng) { draw_ombre_feuilles(f, rng); }

void draw_cerceau(Frames& f, Rng& rng) {
    // A plastic hoop: a tube bent into a ring, with stripes of tape, and its shadow.
    Image& img = f[0];
    Vec2 c{63, 63};
    const float R = 54, tube = 5.0f;
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x) {
            float d = length(Vec2{x + 0.5f, y + 0.5f} - c - Vec2{3, 4}) - R;
            img.over(x, y, rgb(0x08090c), 0.4f * smoothstep(tube + 3, tube - 2, std::fabs(d)));
        }
    Color plastic = rgb(0xe8337f), tape = rgb(0xffd93a);
    float tape_phase = float(rng.range(0, 1));
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x) {
            Vec2 q = Vec2{x + 0.5f, y + 0.5f} - c;
            float d = length(q) - R;
            if (std::fabs(d) > tube + 1) continue;
            float cov = clamp01(tube + 0.5f - std::fabs(d));
            float across = d / tube;  // -1 inner edge, +1 outer edge
            float ang = std::atan2(q.y, q.x);
            // Light from the top left: the side of the tube facing it shines.
            Vec2 nrm = normalize(q) * across;
            float facing = -(nrm.x * 0.6f + nrm.y * 0.8f);
            float round = std::sqrt(std::max(0.0f, 1 - across * across));
            float stripe = std::fmod(ang / (2 * kPi) * 14 + tape_phase + 10, 1.0f);
            Color base = stripe < 0.28f ? tape : plastic;
            Color col = scale(base, 0.45f + 0.55f * round + 0.25f * facing);
            float shine = std::pow(clamp01(facing * 0.7f + round * 0.5f), 8) * 0.8f;
            col = mix(col, rgb(0xffffff), shine);
            img.over(x, y, col, cov);
        }
}

}  // namespace ag
