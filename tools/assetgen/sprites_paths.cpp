// The chalk paths a finger has to follow. Their opaque part is the collision
// shape, so the geometry here is gameplay: a band about a hundred units wide that
// starts in a box at the origin and leans two lanes to the left by its far end,
// never steeper than the track lets a resting finger follow.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

namespace {

constexpr float kHalfWidth = 46;  // plus the outline's outer half: ~100 units wide

// Sideways position of the centre line at a height above the origin, as a share
// of the two-lane lean (0 at the origin, 1 at the far end).
using Lean = float (*)(float t);

// A gentle S: leaves the box straight, swings over, arrives straight.
float lean_long(float t) {
    float u = clamp01((t - 0.04f) / 0.9f);
    return u * u * u * (u * (u * 6 - 15) + 10);
}
// Swings over early and arrives straight on the far lane, never past it.
float lean_short(float t) { return smoothstep(0.0f, 0.8f, t); }

void draw_path(Frames& f, Rng& rng, Vec2 origin, float far_y, Lean lean) {
    int w = f[0].width(), h = f[0].height();
    // Centre line from the origin up to where the rounded far end begins.
    float top = far_y + kHalfWidth + 6;
    Polyline centre;
    int steps = int(std::ceil((origin.y - top) / 4));
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps;
        centre.push_back({origin.x - 160 * lean(t), origin.y - t * (origin.y - top)});
    }
    Sdf band = capsule_sdf(centre, kHalfWidth);
    Sdf start = round_rect_sdf(origin + Vec2{0, 2}, {60, 61}, 16);
    Sdf shape = bake(sdf_smooth_union({start, band}, 18), w, h);

    std::uint32_t s = std::uint32_t(rng.next());
    wash(f[0], sdf_offset(shape, 1.5f), rgb(chalk::dust), 0.14f, 0.3f, s, 1.4f);
    wash(f[1], sdf_offset(shape, 1.5f), rgb(chalk::cream), 0.3f, 0.5f, s + 1, 1.4f);
    {
        Rng r = rng.fork(1);
        ChalkLayer F(w, h, s + 2);
        Stroke hs = doodle_line(8.0f);
        hs.gaps = 0;
        hs.wobble = 1.0f;
        F.scribble(r, shape, -0.7f, 5.5f, hs, 5);
        F.resolve(f[1], rgb(chalk::cream), 0.9f, 0.9f);
    }

    // Arrows up the path, one per row, so the direction reads at a glance.
    ChalkLayer A(w, h, s + 3);
    Stroke as = doodle_line(7.0f);
    as.gaps = 0;
    for (int k = 1; k * 160.0f < origin.y - top + 40; ++k) {
        float y = origin.y - 160.0f * k;
        float t = (origin.y - y) / (origin.y - top);
        Vec2 c{origin.x - 160 * lean(t), y};
        float t2 = (origin.y - (y - 8)) / (origin.y - top);
        Vec2 ahead{origin.x - 160 * lean(std::min(t2, 1.0f)), y - 8};
        Vec2 d = normalize(ahead - c), n = perp(d);
        Vec2 tip = c + d * 12;
        A.side(rng, tip - d * 22 + n * 20, tip, as, 1.5f, 0.8f);
        A.side(rng, tip, tip - d * 22 - n * 20, as, 1.5f, 0.8f);
    }
    A.resolve(f[0], rgb(chalk::white), 0.9f);
    A.resolve(f[1], rgb(0xd8b850), 0.9f);

    ChalkLayer L(w, h, s + 4);
    for (auto& line : contours(shape, w, h, 1.0f)) L.loop(rng, line, track_line(), 14);
    L.resolve(f[0], rgb(chalk::white));
    L.resolve(f[1], rgb(chalk::white));
}

}  // namespace

void draw_chemin_long(Frames& f, Rng& rng) { draw_path(f, rng, {320, 560}, 0, lean_long); }
void draw_chemin_court(Frames& f, Rng& rng) { draw_path(f, rng, {320, 400}, 0, lean_short); }

}  // namespace ag
