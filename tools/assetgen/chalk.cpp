/*
 * Strokes build up pressure in a float layer, and resolve then turns that pressure into coloured
 * pixels through Image::over. The stroke methods all end in dab: side, loop and scribble shape
 * their paths and hand them to line, while broad and blot place dabs themselves. Pressure stays in
 * the layer until clear, so strokes resolved together share one colour and one grain. The random
 * generator is shared and advances with the strokes, so adding or reordering draws changes what is
 * drawn after them. wash and soft_fill skip the layer and paint straight onto the picture.
 */
#include "chalk.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace ag {

ChalkLayer::ChalkLayer(int w, int h, std::uint32_t seed) : w_(w), h_(h), seed_(seed), p_(std::size_t(w) * h, 0.0f) {}

void ChalkLayer::clear() { std::fill(p_.begin(), p_.end(), 0.0f); }

void ChalkLayer::dab(Vec2 c, float r, float a) {
    if (a <= 0 || r <= 0) return;
    int x0 = std::max(0, int(std::floor(c.x - r))), x1 = std::min(w_ - 1, int(std::ceil(c.x + r)));
    int y0 = std::max(0, int(std::floor(c.y - r))), y1 = std::min(h_ - 1, int(std::ceil(c.y + r)));
    float inv = 1.0f / (r * r);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            // Squared distance over squared radius, so no root is needed: halfway out q is 0.25
            // and the dab still has about 94% of its strength.
            float q = (dx * dx + dy * dy) * inv;
            if (q >= 1) continue;
            float k = a * (1 - q * q);
            float& p = p_[std::size_t(y) * w_ + x];
            // Each dab fills a share of what is still missing: two of strength 0.5 give 0.75, and
            // strengths up to 1 cannot push the pressure past 1.
            p = 1 - (1 - p) * (1 - k);
        }
}

void ChalkLayer::line(Rng& rng, const Polyline& pts, const Stroke& st) {
    if (pts.size() < 2) {
        if (pts.size() == 1) blot(rng, pts[0], st.width * 0.5f, st.pressure);
        return;
    }
    float r = st.width * 0.5f;
    // A width of 7 puts the dabs about 1 pixel apart, so many overlap at each point; that is why
    // each one below gets only a fraction of the pressure.
    float step = std::max(0.5f, r * 0.3f);
    Polyline p = resample(pts, step);
    float total = polyline_length(p);
    // One seed per stroke, offset by 0 to 4 below so that drift, width, pressure and skips vary
    // independently.
    std::uint32_t ns = std::uint32_t(rng.next());
    float phase = float(rng.range(0, 100));
    float s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (i > 0) s += length(p[i] - p[i - 1]);
        Vec2 dir = normalize(p[std::min(i + 1, p.size() - 1)] - p[i > 0 ? i - 1 : 0]);
        Vec2 n = perp(dir);
        float wob = st.wobble * (noise1(phase + s / 23.0f, ns) + 0.35f * noise1(phase + s / 7.0f, ns + 1));
        float wf = 1 + 0.16f * noise1(phase + s / 31.0f, ns + 2);
        float pr = st.pressure * (0.82f + 0.18f * noise1(phase + s / 13.0f, ns + 3));
        // Lifting the stick: a smooth dip where a slow noise falls under the threshold.
        float g = noise1(phase + s / 41.0f, ns + 4);
        // Gaps of 0.12 put the threshold at -0.76: noise below -0.88 leaves a quarter of the
        // pressure, above -0.64 all of it.
        float thr = -1 + 2 * st.gaps;
        if (st.gaps > 0) pr *= 0.25f + 0.75f * smoothstep(thr - 0.12f, thr + 0.12f, g);
        // Lighter at the start and at the end, where the stick meets and leaves the ground.
        float edge = std::min(s, total - s) / std::max(1.0f, st.width * 1.5f);
        // With a taper of 0.25 the tips keep 75% of the pressure, rising to full one and a half
        // widths in.
        pr *= 1 - st.taper * (1 - clamp01(edge));
        Vec2 c = p[i] + n * wob;
        c.x += float(rng.gauss()) * st.jitter * r * 0.5f;
        c.y += float(rng.gauss()) * st.jitter * r * 0.5f;
        float rr = r * wf * float(rng.range(0.78, 1.08));
        dab(c, rr, pr * 0.36f * float(rng.range(0.45, 1.0)));
    }
}

void ChalkLayer::side(Rng& rng, Vec2 a, Vec2 b, const Stroke& st, float overshoot, float bow) {
    Vec2 d = normalize(b - a);
    Vec2 n = perp(d);
    Vec2 a2 = a - d * (overshoot * float(rng.range(0.3, 1.2)));
    Vec2 b2 = b + d * (overshoot * float(rng.range(0.3, 1.2)));
    // Both control points share this offset, so the side bows one way instead of bending into an
    // S.
    float bw = bow * float(rng.range(-1, 1));
    Vec2 c1 = lerp(a2, b2, 0.33f) + n * (bw + float(rng.range(-0.6, 0.6)));
    Vec2 c2 = lerp(a2, b2, 0.66f) + n * (bw + float(rng.range(-0.6, 0.6)));
    line(rng, bezier(a2, c1, c2, b2, 24), st);
}

void ChalkLayer::loop(Rng& rng, const Polyline& pts, const Stroke& st, float overlap) {
    if (pts.size() < 3) return;
    Polyline p = resample(pts, 2.0f, true);
    int n = int(p.size());
    int start = rng.irange(0, n - 1);
    // Points lie about 2 pixels apart, so an overlap of 12 pixels is 6 points.
    int extra = int(overlap / 2.0f);
    if (rng.chance(0.5) && n > 40) {
        // Two goes, each a bit more than half, meeting with overlaps.
        int mid = n / 2 + rng.irange(-n / 8, n / 8);
        Polyline a, b;
        for (int i = 0; i <= mid + extra / 2; ++i) a.push_back(p[(start + i) % n]);
        // With 100 points, mid 50 and extra 6, the first go covers 0 to 53 and this one 47 to 106,
        // so both joins are drawn twice.
        for (int i = mid - extra / 2; i <= n + extra; ++i) b.push_back(p[(start + i) % n]);
        line(rng, a, st);
        line(rng, b, st);
    } else {
        Polyline a;
        for (int i = 0; i <= n + extra; ++i) a.push_back(p[(start + i) % n]);
        line(rng, a, st);
    }
}

void ChalkLayer::scribble(Rng& rng, const Sdf& shape, float angle, float spacing, const Stroke& st, float margin) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    Vec2 n = perp(d);
    // Extent of the shape in the hatch frame.
    float umin = 1e9f, umax = -1e9f, vmin = 1e9f, vmax = -1e9f;
    for (int y = 0; y < h_; y += 2)
        for (int x = 0; x < w_; x += 2)
            if (shape(float(x), float(y)) < -margin) {
                Vec2 q{float(x), float(y)};
                umin = std::min(umin, dot(q, d));
                umax = std::max(umax, dot(q, d));
                vmin = std::min(vmin, dot(q, n));
                vmax = std::max(vmax, dot(q, n));
            }
    // No sampled pixel lies deeper than the margin, so there is nothing to fill.
    if (umin > umax) return;
    umin -= 3;
    umax += 3;
    struct Seg {
        Vec2 a, b;
    };
    std::vector<std::vector<Seg>> rows;
    for (float v = vmin + spacing * 0.4f; v <= vmax; v += spacing * float(rng.range(0.8, 1.2))) {
        std::vector<Seg> row;
        bool in = false;
        float u0 = 0;
        for (float u = umin; u <= umax + 1; u += 1.0f) {
            Vec2 q = d * u + n * v;
            // The test on umax forces the last step outside, which closes a run still open at the
            // end of the row.
            bool inside = u <= umax && shape(q.x, q.y) < -margin;
            if (inside && !in) u0 = u;
            if (!inside && in && u - u0 > 2) {
                float s0 = float(rng.range(0, 2.5)), s1 = float(rng.range(0, 2.5));
                row.push_back({d * (u0 + s0) + n * v, d * (u - 1 - s1) + n * v});
            }
            in = inside;
        }
        // Empty rows are kept too: they break the zigzag below, so it does not jump across a hole.
        rows.push_back(row);
    }
    // A continuous zigzag, as a hand scribbles: alternate directions and join the
    // ends of neighbouring rows; start a new stroke when the next row is far away.
    Polyline cur;
    bool forward = true;
    auto flush = [&] {
        // Straight runs and sharp turns: a spline here would swing out past the shape.
        if (cur.size() >= 2) line(rng, cur, st);
        cur.clear();
    };
    for (auto& row : rows) {
        if (row.empty()) {
            flush();
            continue;
        }
        // Only the longest run of each row joins the zigzag; others get their own stroke.
        std::size_t best = 0;
        for (std::size_t i = 1; i < row.size(); ++i)
            if (length(row[i].b - row[i].a) > length(row[best].b - row[best].a)) best = i;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i == best) continue;
            line(rng, {row[i].a, row[i].b}, st);
        }
        Seg s = row[best];
        Vec2 a = forward ? s.a : s.b, b = forward ? s.b : s.a;
        // With a spacing of 8, a jump of more than 32 pixels starts a new stroke instead of
        // drawing a line across the shape.
        if (!cur.empty() && length(cur.back() - a) > spacing * 4) flush();
        cur.push_back(a);
        cur.push_back(b);
        forward = !forward;
    }
    flush();
}

void ChalkLayer::broad(Rng& rng, const Polyline& in, float width, float pressure) {
    Polyline path = resample(in, 1.2f);
    std::uint32_t streak = std::uint32_t(rng.next());
    float total = polyline_length(path), done = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i > 0) done += length(path[i] - path[i - 1]);
        Vec2 dir = normalize(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
        Vec2 n = perp(dir);
        // Pressure fades over 40 pixels at both ends, so a sweep shorter than 80 does not reach
        // full pressure; one of 40 peaks at half.
        float ends = clamp01(std::min(done, total - done) / 40);
        for (float j = -width * 0.5f; j <= width * 0.5f; j += 1.6f) {
            // Lanes across the stick: its worn face touches in some, not others.
            float lane = 0.55f + 0.45f * noise1(j / 2.2f + 50, streak);
            // The limits run from high to low, so the value falls outward: full up to 0.3 of the
            // width from the middle, nothing at 0.5.
            float edge = smoothstep(width * 0.5f, width * 0.3f, std::fabs(j));
            float dry = 0.75f + 0.25f * noise1(done / 45 + j / 25, streak + 1);
            float press = pressure * lane * edge * ends * dry;
            if (press > 0.05f) dab(path[i] + n * j, 1.8f, press * 0.4f);
        }
    }
}

void ChalkLayer::blot(Rng& rng, Vec2 c, float r, float pressure) {
    int n = int(6 + r * r * 0.6f);
    for (int i = 0; i < n; ++i) {
        float a = float(rng.range(0, 2 * kPi));
        // The square root spreads the dabs evenly over the disc; without it they would crowd at
        // the centre.
        float d = r * std::sqrt(float(rng.uni())) * 0.8f;
        Vec2 q{c.x + d * std::cos(a), c.y + d * std::sin(a)};
        dab(q, std::max(1.2f, r * float(rng.range(0.25, 0.5))), pressure * 0.5f * float(rng.range(0.5, 1.0)));
    }
}

void ChalkLayer::resolve(Image& img, Color c, float opacity, float grain) const {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float p = p_[std::size_t(y) * w_ + x];
            if (p < 0.02f) continue;
            float fx = float(x), fy = float(y);
            float g = 0.55f * vnoise(fx / 1.4f, fy / 1.4f, seed_) + 0.3f * vnoise(fx / 3.7f, fy / 3.7f, seed_ + 7) +
                      0.15f * hashf(x, y, seed_ + 13);
            // Pressure needed at this pixel. At grain 1, a pressure of 0.5 covers fully where g is
            // 0.3 (threshold 0.32) and not at all where g is 0.7 (0.64). At grain 0 the threshold
            // is 0.3 everywhere.
            float t = lerp(0.3f, 0.08f + 0.8f * g, grain);
            float cover = smoothstep(t - 0.09f, t + 0.09f, p);
            // Deep pits in the asphalt never take chalk.
            if (hashf(x, y, seed_ + 29) > 1 - 0.1f * grain) cover *= 0.3f;
            float a = opacity * cover * (0.82f + 0.18f * hashf(x, y, seed_ + 31));
            float tone = 0.92f + 0.08f * vnoise(fx / 2.5f, fy / 2.5f, seed_ + 41);
            img.over(x, y, scale(c, tone), a);
        }
}

void wash(Image& img, const Sdf& shape, Color c, float amin, float amax, std::uint32_t seed, float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    Vec2 n = perp(d);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            float sd = shape(fx, fy);
            if (sd > 1) continue;
            // One pixel of smoothing centred on the outline: full from half a pixel inside, half
            // on the line, none half a pixel outside.
            float cov = clamp01(0.5f - sd);
            Vec2 q{fx, fy};
            float u = dot(q, d), v = dot(q, n);
            // Rubbed chalk streaks along the rubbing direction, plus fine grain.
            float k = 0.65f * fbm(u / 30.0f, v / 3.5f, seed, 3) + 0.2f * vnoise(fx / 1.5f, fy / 1.5f, seed + 3) +
                      0.15f * hashf(x, y, seed + 5);
            // Streaks only raise the alpha above amin, which keeps the floor wherever coverage is
            // full.
            float a = amin + (amax - amin) * smoothstep(0.45f, 0.85f, k);
            img.over(x, y, c, a * cov);
        }
}

void soft_fill(Image& img, const Sdf& shape, Color c, float a, float edge) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float sd = shape(x + 0.5f, y + 0.5f);
            if (sd > edge) continue;
            // The ramp is edge pixels wide and centred on the outline: with an edge of 4 it is
            // full 2 pixels inside and gone 2 outside. The edge must be above 0, since it divides.
            img.over(x, y, c, a * clamp01(0.5f - sd / edge));
        }
}

}  // namespace ag
