/*
 * Draws the chalk pictures and the asphalt ground they lie on. Shapes begin as jittered points,
 * become signed distance functions, and are scribbled or traced into a ChalkLayer, which resolve
 * puts onto an Image in one colour. The order of random draws is part of the result: adding or
 * moving one changes what follows it. Layers go down from the bottom up, fills before outlines.
 * The asphalt is computed pixel by pixel from lattices that wrap at its edges, with cracks, stains
 * and faded chalk added on request.
 */
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace ag {

Stroke track_line() {
    Stroke s;
    s.width = 9.0f;
    s.pressure = 1.0f;
    s.wobble = 1.1f;
    s.gaps = 0.08f;
    return s;
}

Stroke doodle_line(float width) {
    Stroke s;
    s.width = width;
    s.pressure = 0.95f;
    s.wobble = 0.8f;
    s.gaps = 0.05f;
    return s;
}

// Jitters each coordinate first, then turns the whole square by up to 0.035 radians, about two
// degrees. With half 60 and jitter 3.5 a corner lies 56.5 to 63.5 from the centre on each axis
// before the turn. Corners stay in order around the square, which chalk_quad needs.
Quad wonky_square(Rng& rng, Vec2 c, float half, float jitter) {
    float turn = float(rng.range(-0.035, 0.035));
    Quad q;
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
        Vec2 v = corners[i] * half;
        v.x += float(rng.range(-jitter, jitter));
        v.y += float(rng.range(-jitter, jitter));
        q[i] = c + rotate(v, turn);
    }
    return q;
}

Polyline quad_poly(const Quad& q) { return {q[0], q[1], q[2], q[3]}; }

void chalk_quad(ChalkLayer& L, Rng& rng, const Quad& q, const Stroke& st) {
    for (int i = 0; i < 4; ++i) L.side(rng, q[i], q[(i + 1) % 4], st, 7.5f, 1.8f);
}

// Paints the empty and the validated state of a box from one quad, so that swapping the pictures
// does not move the box. Size and centre come from empty alone, so done has to match it. decorate
// may be null; otherwise it runs last, once for each picture, with the flag telling which one it
// gets.
void draw_box_pair(Image& empty, Image& done, Rng& rng, const BoxArt& art,
                   void (*decorate)(Image&, Rng&, const Quad&, bool, const void*), const void* ctx) {
    int w = empty.width(), h = empty.height();
    Vec2 c{w * 0.5f, h * 0.5f};
    Quad q = wonky_square(rng, c, 60, 3.5f);
    Sdf inside = polygon_sdf(quad_poly(q));
    std::uint32_t s = std::uint32_t(rng.next());

    // The faint film a child leaves while drawing: what a press anywhere inside hits.
    wash(empty, sdf_offset(inside, 1.5f), art.wash, 0.14f, 0.3f, s, float(rng.range(-0.6, 0.6)));
    wash(done, sdf_offset(inside, 1.5f), art.fill, 0.12f, 0.24f, s + 1, float(rng.range(-0.6, 0.6)));

    // The validated box is scribbled over in two directions, quickly, as a child
    // colours in: the strokes leave the ground and the marks on it showing between them.
    {
        ChalkLayer F(w, h, s + 2);
        Stroke hs = doodle_line(6.0f);
        hs.pressure = 0.9f;
        hs.wobble = 1.0f;
        hs.gaps = 0.04f;
        // The second pass runs 1.35 radians from the first, about 77 degrees, with thinner,
        // fainter strokes set 13 apart and not 8.5, so that the two cross.
        float a = float(rng.range(-0.9, -0.5));
        F.scribble(rng, inside, a, 8.5f, hs, 5);
        F.resolve(done, mix(art.fill, rgb(0xffffff), 0.15f), 0.95f, 0.85f);
        ChalkLayer G(w, h, s + 3);
        hs.pressure = 0.55f;
        hs.width = 5.5f;
        G.scribble(rng, inside, a + 1.35f, 13.0f, hs, 7);
        G.resolve(done, mix(art.fill, rgb(0xffffff), 0.4f), 0.6f, 0.9f);
    }

    ChalkLayer L(w, h, s + 4);
    chalk_quad(L, rng, q, track_line());
    // Now and then a side is gone over twice.
    if (rng.chance(0.6)) {
        int i = rng.irange(0, 3);
        Stroke again = track_line();
        again.width = 5;
        again.pressure = 0.7f;
        Vec2 off{float(rng.range(-1.5, 1.5)), float(rng.range(-1.5, 1.5))};
        L.side(rng, q[i] + off, q[(i + 1) % 4] + off, again, 2, 2.5f);
    }
    // One layer is resolved onto both images, so their outlines match stroke for stroke. It has to
    // follow the scribbles, which would otherwise cover the line in done.
    L.resolve(empty, art.outline);
    L.resolve(done, art.outline);

    if (art.accent_inner) {
        Quad in;
        // Moves each corner 14 percent of the way to the centre: one lying 60 out on an axis ends
        // at 51.6.
        for (int i = 0; i < 4; ++i) in[i] = lerp(q[i], c, 0.14f);
        ChalkLayer A(w, h, s + 5);
        Stroke as = doodle_line(5);
        chalk_quad(A, rng, in, as);
        A.resolve(empty, art.accent);
        A.resolve(done, art.accent);
    }
    if (decorate) {
        Rng r2 = rng.fork(7);
        decorate(empty, r2, q, false, ctx);
        Rng r3 = rng.fork(7);
        decorate(done, r3, q, true, ctx);
    }
}

// Fill and outline share the same ten shifted points, so the colour follows the crooked shape. The
// fill goes down first and the line then covers its edge.
void chalk_star(Image& img, Rng& rng, Vec2 c, float r, Color line, Color fill, float width) {
    Polyline pts = star_points(c, r, r * 0.45f, 5, float(rng.range(-0.15, 0.15)));
    for (auto& p : pts) p = p + Vec2{float(rng.range(-r * 0.04, r * 0.04)), float(rng.range(-r * 0.04, r * 0.04))};
    Sdf s = polygon_sdf(pts);
    scribble_fill(img, rng, s, fill, float(rng.range(-0.8, -0.4)), std::max(3.0f, width * 0.8f), width * 0.9f, 0.9f,
                  width * 0.4f);
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    Stroke st = doodle_line(width);
    for (std::size_t i = 0; i < pts.size(); ++i) L.side(rng, pts[i], pts[(i + 1) % pts.size()], st, width * 0.5f, 0.6f);
    L.resolve(img, line);
}

void scribble_fill(Image& img, Rng& rng, const Sdf& s, Color c, float angle, float spacing, float width, float opacity,
                   float margin) {
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    Stroke st = doodle_line(width);
    st.wobble = 1.2f;
    L.scribble(rng, s, angle, spacing, st, margin);
    L.resolve(img, c, opacity);
}

void chalk_outline(Image& img, Rng& rng, const Sdf& s, Color c, const Stroke& st, float opacity) {
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    for (auto& line : contours(s, img.width(), img.height(), 1.0f)) L.loop(rng, line, st);
    L.resolve(img, c, opacity);
}

// Works on a shifted copy, so up stays as it was. Only the first three floats of each pixel are
// scaled, which darkens the colour and leaves the rest of the pixel alone.
Image pressed(const Image& up, int dy) {
    Image img = up.shifted(0, dy);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float* p = img.at(x, y);
            for (int c = 0; c < 3; ++c) p[c] *= 0.72f;
        }
    return img;
}

// Coats from the bottom up: a dark base, a dense scribble in the colour itself, a sparser and
// lighter one at another angle, then the white outline. The base shows through the gaps in the
// scribbles, so the order matters.
void chalk_body(Image& img, Rng& rng, const Sdf& shape, Color c, float opacity, const Stroke& outline) {
    soft_fill(img, shape, scale(c, 0.62f), opacity);
    scribble_fill(img, rng, shape, c, -0.6f, 5, 5.5f, 0.85f, 4);
    scribble_fill(img, rng, shape, mix(c, rgb(0xffffff), 0.4f), 0.8f, 9, 4, 0.35f, 6);
    ChalkLayer L(img.width(), img.height(), std::uint32_t(rng.next()));
    for (auto& line : contours(shape, img.width(), img.height())) L.loop(rng, line, outline, 14);
    L.resolve(img, rgb(chalk::white));
}

namespace {
// Tileable pixel writes for the ground.
void over_wrap(Image& img, int x, int y, Color c, float a) {
    int w = img.width(), h = img.height();
    // In C++ the remainder keeps the sign of x, so w is added and the remainder taken again: with
    // w = 256, -1 gives 255 and 256 gives 0.
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
    img.over(x, y, c, a);
}
// Cracks go into a coverage map first, so that overlapping steps do not pile up.
void crack(std::vector<float>& cov, int w, int h, Rng& rng, Vec2 p, float ang, float len, float width, int depth) {
    float walked = 0;
    while (walked < len) {
        // Cracks run fairly straight but zigzag at the scale of the stones.
        ang += float(rng.range(-0.22, 0.22));
        float stepl = float(rng.range(2, 4));
        float zig = float(rng.range(-0.9, 0.9));
        Vec2 q = p + Vec2{std::cos(ang + zig), std::sin(ang + zig)} * stepl;
        // Puts samples less than half a pixel apart, so the line has no holes: a step of 3 gets 7.
        int n = int(stepl * 2) + 1;
        float wi = width * (1 - 0.7f * walked / len);
        for (int i = 0; i < n; ++i) {
            Vec2 m = lerp(p, q, float(i) / n);
            int r = int(std::ceil(wi)) + 1;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int X = int(std::floor(m.x)) + dx, Y = int(std::floor(m.y)) + dy;
                    float d = length(Vec2{X + 0.5f, Y + 0.5f} - m);
                    // Leaves one pixel of soft edge: at width 2 coverage is full up to 0.5 from
                    // the middle and zero from 1.5.
                    float k = clamp01(wi * 0.5f + 0.5f - d);
                    X = ((X % w) + w) % w;
                    Y = ((Y % h) + h) % h;
                    float& c = cov[std::size_t(Y) * w + X];
                    c = std::max(c, k);
                }
        }
        p = q;
        walked += stepl;
        if (depth < 2 && rng.chance(0.03))
            crack(cov, w, h, rng, p, ang + float(rng.range(0.6, 1.2)) * (rng.chance(0.5) ? 1 : -1), len * 0.35f,
                  wi * 0.7f, depth + 1);
    }
}
// Nearest and second-nearest feature of a wrapped Worley lattice, with the id of
// the nearest cell: the stones of the asphalt and the tar between them.
struct Cell {
    float f1, f2;
    std::uint32_t id;
};
// Searches the 3 by 3 cells around the point. The hashes take the wrapped cell but the distance
// uses the unwrapped one: with px = 8 and x = 7.9, cell 8 borrows the feature of cell 0 yet stays
// beyond 8. So the pattern repeats after px by py cells. Both distances start at 9, above what
// this neighbourhood can give.
Cell worley(float x, float y, std::uint32_t seed, int px, int py) {
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    Cell c{9, 9, 0};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int cx = ix + dx, cy = iy + dy;
            int wx = ((cx % px) + px) % px, wy = ((cy % py) + py) % py;
            float fx = cx + 0.15f + 0.7f * hashf(wx, wy, seed), fy = cy + 0.15f + 0.7f * hashf(wx, wy, seed + 1);
            float d = std::sqrt((fx - x) * (fx - x) + (fy - y) * (fy - y));
            if (d < c.f1) {
                c.f2 = c.f1;
                c.f1 = d;
                c.id = hash3(wx, wy, seed + 2);
            } else if (d < c.f2) {
                c.f2 = d;
            }
        }
    return c;
}
}  // namespace

Image asphalt(int w, int h, std::uint32_t seed, bool marks) {
    Image img(w, h);
    Rng rng(seed);
    Color base = rgb(0x3a3f48);
    // Lattice sizes that divide the picture, so that it tiles both ways.
    auto cells = [](int size, float scale) { return std::max(1, int(std::lround(size / scale))); };
    int sx = cells(w, 2.6f), sy = cells(h, 2.6f);
    int lx = cells(w, 5.5f), ly = cells(h, 5.5f);
    int gx = cells(w, 2.0f), gy = cells(h, 2.0f);
    int bx = cells(w, 96.0f), by = cells(h, 96.0f);
    // Height of the surface: stones stand out of the tar. Shading it as relief,
    // lit from the top left, is what makes it read as asphalt and not felt.
    std::vector<float> H(std::size_t(w) * h), T(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            Cell small = worley(u * sx, v * sy, seed, sx, sy);
            Cell large = worley(u * lx, v * ly, seed + 10, lx, ly);
            // Rounded pebbles of random size; what is left between them is tar.
            auto stone = [](const Cell& c, float share) {
                // The upper 24 bits of the id become a number from 0 to just under 1. Cells above
                // share stay empty, so with 0.8 about a fifth of the small stones drop out. Lower
                // bits set a radius from 0.42 to 0.67.
                float t = float(c.id >> 8) / 16777216.0f;
                if (t > share) return 0.0f;
                float rad = 0.42f + 0.25f * float((c.id >> 3) & 31) / 31.0f;
                // The second factor sinks to zero where the two nearest features are equally far,
                // which leaves a groove of tar between touching stones.
                float body = smoothstep(rad, rad * 0.45f, c.f1) * smoothstep(0.0f, 0.12f, c.f2 - c.f1);
                return body * (0.6f + 0.4f * t / share);
            };
            float hs = stone(small, 0.8f), hl = stone(large, 0.5f);
            // Small stones reach 0.8 at most, so large ones can stand above them. T keeps the tint
            // of whichever stone won the pixel.
            H[std::size_t(y) * w + x] = std::max(hs * 0.8f, hl);
            T[std::size_t(y) * w + x] = float(hl > hs * 0.8f ? large.id & 255 : small.id & 255) / 255.0f;
        }
    // Shading waits for the whole height map, since pixel (0, 0) reads the one at the bottom
    // right.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            float hh = H[std::size_t(y) * w + x];
            float up = H[std::size_t((y + h - 1) % h) * w + (x + w - 1) % w];
            float big = fbm(u * bx, v * by, seed + 3, 3, bx, by);
            float fine = vnoise(u * gx, v * gy, seed + 4, gx, gy);
            float k = 0.9f;
            k += 0.13f * hh;
            // A full stone with tar up and to the left gains 0.24 from height and relief together;
            // tar just below and right of such a stone loses 0.11.
            k += 0.11f * (hh - up);  // relief
            k += 0.05f * (fine - 0.5f);
            k += 0.10f * (big - 0.5f);
            k += 0.06f * (hashf(x, y, seed + 5) - 0.5f);
            float t = T[std::size_t(y) * w + x];
            Color c = scale(base, k);
            // Some stones lean warm, some cold.
            c.r += 0.02f * (t - 0.5f) * hh;
            c.b -= 0.015f * (t - 0.5f) * hh;
            img.over(x, y, c, 1);
        }
    // Loose specks: pale quartz, dark grit.
    int specks = w * h / 260;
    for (int i = 0; i < specks; ++i) {
        int x = rng.irange(0, w - 1), y = rng.irange(0, h - 1);
        double t = rng.uni();
        Color c = t < 0.55 ? rgb(0x676c75) : (t < 0.8 ? rgb(0x22252b) : rgb(0x8a8e94));
        float a = float(rng.range(0.3, 0.8));
        over_wrap(img, x, y, c, a);
        if (rng.chance(0.35)) over_wrap(img, x + 1, y, c, a * 0.6f);
        if (rng.chance(0.25)) over_wrap(img, x, y + 1, c, a * 0.5f);
    }
    // Checked after the ground and the specks, so a seed gives the same stones with and without
    // marks. The marks need a picture at least 180 wide and high, or ranges such as 90 to w - 90
    // turn over.
    if (!marks) return img;
    // Cracks, dark with a worn lighter lip.
    std::vector<float> cov(std::size_t(w) * h, 0.0f);
    int ncr = 3 + rng.irange(0, 1);
    for (int i = 0; i < ncr; ++i)
        crack(cov, w, h, rng, {float(rng.range(0, w)), float(rng.range(0, h))}, float(rng.range(0, 2 * kPi)),
              float(rng.range(90, 220)), float(rng.range(1.4, 2.2)), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float k = cov[std::size_t(y) * w + x];
            // Where the neighbour up and left is more covered, this pixel lies on the lower right
            // flank and gets the pale lip: 1 against 0.25 gives 0.3. The dark goes on afterwards.
            float lip = cov[std::size_t((y + h - 1) % h) * w + (x + w - 1) % w];
            if (lip > k) img.over(x, y, rgb(0x60656e), 0.4f * (lip - k));
            if (k > 0) img.over(x, y, rgb(0x1d2025), 0.7f * k);
        }
    // A dark stain or two.
    for (int i = 0; i < 2; ++i) {
        Vec2 c{float(rng.range(60, w - 60)), float(rng.range(60, h - 60))};
        float r = float(rng.range(18, 40));
        std::uint32_t s = std::uint32_t(rng.next());
        for (int y = int(c.y - r * 1.6f); y < int(c.y + r * 1.6f); ++y)
            for (int x = int(c.x - r * 1.6f); x < int(c.x + r * 1.6f); ++x) {
                float d = length(Vec2{float(x), float(y)} - c) / r;
                float n = fbm(x / 9.0f, y / 9.0f, s, 3);
                // With n between 0 and 1 the noise shifts the rim by at most 0.3, so the stain
                // ends by d = 1.6, the reach of the loops. A radius of 40 centred at 60 starts at
                // x = -4, hence the wrapping write.
                float a = smoothstep(1.3f, 0.5f, d + 0.6f * (n - 0.5f)) * 0.12f;
                over_wrap(img, x, y, rgb(0x202329), a);
            }
    }
    // Ghosts of old games, rubbed out by many shoes.
    Image ghost(w, h);
    ChalkLayer G(w, h, seed + 9);
    Stroke st = track_line();
    st.gaps = 0.3f;
    st.pressure = 0.8f;
    for (int i = 0; i < 3; ++i) {
        Vec2 c{float(rng.range(90, w - 90)), float(rng.range(90, h - 90))};
        Quad q = wonky_square(rng, c, float(rng.range(40, 60)), 6);
        float turn = float(rng.range(-0.4, 0.4));
        for (auto& p : q) p = c + rotate(p - c, turn);
        for (int k = 0; k < 4; ++k)
            if (rng.chance(0.7)) G.side(rng, q[k], q[(k + 1) % 4], st, 6, 3);
    }
    for (int i = 0; i < 4; ++i) {
        Vec2 c{float(rng.range(40, w - 40)), float(rng.range(40, h - 40))};
        Polyline scrib;
        for (int k = 0; k < 8; ++k) scrib.push_back(c + Vec2{float(rng.range(-28, 28)), float(rng.range(-18, 18))});
        Stroke s2 = doodle_line(4);
        s2.gaps = 0.35f;
        G.line(rng, spline(scrib, 8), s2);
    }
    G.resolve(ghost, rgb(0xdfe2e6), 1.0f, 1.0f);
    // The blur works on a copy because the sharp version is still drawn over it.
    Image smear = ghost;
    smear.blur(3);
    img.draw(smear, 0, 0, 0.1f);
    img.draw(ghost, 0, 0, 0.07f);
    return img;
}

}  // namespace ag
