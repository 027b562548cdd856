/*
 * Builds its noise from a lattice of hashed values: the cell around a point is found, its corners
 * or feature points are hashed, and the results are blended or compared. Nothing is stored, so
 * equal arguments give equal results in any thread.
 */
#include "noise.h"

#include <cmath>

#include "rng.h"

namespace ag {

namespace {
// % keeps the sign of v, so negatives are lifted back into range: wrap(-1, 4) goes from -1 to 3.
inline int wrap(int v, int p) {
    if (p <= 0) return v;
    int m = v % p;
    return m < 0 ? m + p : m;
}
// Slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
inline float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
}  // namespace

// The edges must differ. With e0 above e1 the ramp falls instead of rising.
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

float vnoise(float x, float y, std::uint32_t seed, int period, int period_y) {
    if (period_y < 0) period_y = period;
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = fade(x - fx), ty = fade(y - fy);
    // Both corners wrap: with period 4, cell 3 blends column 3 into column 0.
    int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    int y0 = wrap(iy, period_y), y1 = wrap(iy + 1, period_y);
    float a = hashf(x0, y0, seed), b = hashf(x1, y0, seed);
    float c = hashf(x0, y1, seed), d = hashf(x1, y1, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

float fbm(float x, float y, std::uint32_t seed, int octaves, int period, int period_y) {
    if (period_y < 0) period_y = period;
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // A seed of its own keeps an octave from repeating the one before at half size.
        sum += amp * vnoise(x, y, seed + 101u * std::uint32_t(o), period, period_y);
        norm += amp;
        amp *= 0.5f;
        x *= 2;
        y *= 2;
        // The period doubles with the coordinates, so every octave closes at the same tile edge.
        if (period > 0) period *= 2;
        if (period_y > 0) period_y *= 2;
    }
    // Needs at least one octave, or norm is zero.
    return sum / norm;
}

float noise1(float t, std::uint32_t seed) {
    float ft = std::floor(t);
    int i = int(ft);
    float u = fade(t - ft);
    return lerp(hashf(i, 0, seed), hashf(i + 1, 0, seed), u) * 2 - 1;
}

float cellular(float x, float y, std::uint32_t seed, int period, int period_y) {
    if (period_y < 0) period_y = period;
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    // Larger than any squared distance to the point in the centre cell, which is below 2.
    float best = 9;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = ix + dx, cy = iy + dy;
            int wx = wrap(cx, period), wy = wrap(cy, period_y);
            // The hash takes the wrapped cell but the position the unwrapped one, so distances
            // stay right across the seam.
            float px = cx + hashf(wx, wy, seed), py = cy + hashf(wx, wy, seed ^ 0x5bd1e995u);
            float ddx = px - x, ddy = py - y;
            float d = ddx * ddx + ddy * ddy;
            if (d < best) best = d;
        }
    return std::sqrt(best);
}

}  // namespace ag
