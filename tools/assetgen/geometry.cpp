/*
 * Supplies the point lists and signed distance functions that shapes are built from. Distances are
 * negative inside and positive outside, and y grows downwards. The Sdf builders return closures
 * that hold what they need, so they can be nested and kept after the arguments are gone.
 * polygon_sdf and capsule_sdf lead from points to a distance; contours goes the other way and
 * traces the zero line back into polylines. bake trades exactness for cheaper lookups by sampling
 * a function once on a grid.
 */
#include "geometry.h"

#include <algorithm>
#include <map>
#include <memory>

namespace ag {

float polyline_length(const Polyline& p) {
    float l = 0;
    for (std::size_t i = 1; i < p.size(); ++i) l += length(p[i] - p[i - 1]);
    return l;
}

// Cuts the line into n equal pieces no longer than step, measured along the line: length 10 with
// step 3 gives 4 pieces of 2.5. step must be above zero.
Polyline resample(const Polyline& in, float step, bool closed) {
    Polyline p = in;
    if (closed && !p.empty()) p.push_back(p.front());
    Polyline out;
    if (p.size() < 2) return p;
    float total = polyline_length(p);
    int n = std::max(1, int(std::ceil(total / step)));
    float seg = total / n;
    out.push_back(p[0]);
    std::size_t i = 1;
    float walked = 0, target = seg;
    Vec2 prev = p[0];
    while (i < p.size() && int(out.size()) <= n) {
        float l = length(p[i] - prev);
        // i stays put after a point is placed, because a long edge may hold several targets.
        if (walked + l >= target) {
            float t = (target - walked) / std::max(l, 1e-6f);
            prev = lerp(prev, p[i], t);
            walked = target;
            out.push_back(prev);
            target += seg;
        } else {
            walked += l;
            prev = p[i];
            ++i;
        }
    }
    // On a closed line the last sample falls back on the first and is dropped, so the closing edge
    // is implied. On an open one rounding may stop short of the end, which is then added.
    if (closed) {
        if (out.size() > 1 && length(out.back() - out.front()) < seg * 0.5f) out.pop_back();
    } else if (length(out.back() - p.back()) > 1e-3f) {
        out.push_back(p.back());
    }
    return out;
}

Polyline bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, int n) {
    Polyline out;
    for (int i = 0; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        out.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return out;
}

// A Catmull-Rom curve, so it passes through the given points: at t = 0, v equals p1. Open lines
// repeat their end points as missing neighbours; closed ones wrap. Five points with per 8 give 33
// points open and 40 closed.
Polyline spline(const Polyline& pts, int per, bool closed) {
    Polyline out;
    int n = int(pts.size());
    if (n < 2) return pts;
    auto P = [&](int i) {
        if (closed) return pts[((i % n) + n) % n];
        return pts[std::clamp(i, 0, n - 1)];
    };
    int segs = closed ? n : n - 1;
    for (int s = 0; s < segs; ++s) {
        Vec2 p0 = P(s - 1), p1 = P(s), p2 = P(s + 1), p3 = P(s + 2);
        for (int k = 0; k < per; ++k) {
            float t = float(k) / per, t2 = t * t, t3 = t2 * t;
            Vec2 v = (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                      (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                     0.5f;
            out.push_back(v);
        }
    }
    if (!closed) out.push_back(pts.back());
    return out;
}

Polyline circle_points(Vec2 c, float rx, float ry, float a0, float a1, int n) {
    Polyline out;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * float(i) / n;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

Polyline star_points(Vec2 c, float ro, float ri, int branches, float rot) {
    Polyline out;
    for (int i = 0; i < branches * 2; ++i) {
        // Angle 0 points up. Even steps are tips at ro, odd ones notches at ri.
        float a = rot + kPi * i / branches;
        float r = (i % 2 == 0) ? ro : ri;
        out.push_back({c.x + r * std::sin(a), c.y - r * std::cos(a)});
    }
    return out;
}

float sd_segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    // The floor on the divisor covers a segment of zero length: h becomes 0 and the distance to a
    // remains.
    float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return length(pa - ba * h);
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge that a ray from p crosses, so the winding direction does not matter. The half-open
// test on y keeps a ray through a corner from being miscounted. v needs at least one point.
float sd_polygon(const Polyline& v, Vec2 p) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    std::size_t n = v.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float h = std::clamp(dot(w, e) / std::max(dot(e, e), 1e-9f), 0.0f, 1.0f);
        Vec2 b = w - e * h;
        d = std::min(d, dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sd_polyline(const Polyline& line, Vec2 p) {
    float d = 1e9f;
    for (std::size_t i = 1; i < line.size(); ++i) d = std::min(d, sd_segment(p, line[i - 1], line[i]));
    if (line.size() == 1) d = length(p - line[0]);
    return d;
}

Sdf polygon_sdf(Polyline poly) {
    return [poly = std::move(poly)](float x, float y) { return sd_polygon(poly, {x, y}); };
}
Sdf circle_sdf(Vec2 c, float r) {
    return [c, r](float x, float y) { return length(Vec2{x, y} - c) - r; };
}
Sdf ellipse_sdf(Vec2 c, float rx, float ry) {
    // Not exact, but close enough near the outline for drawing.
    return [c, rx, ry](float x, float y) {
        float dx = (x - c.x) / rx, dy = (y - c.y) / ry;
        float k = std::sqrt(dx * dx + dy * dy);
        // The sign is right but the size is not: with radii 40 and 20, a point 44 to the right of
        // the centre gets 2 and not 4.
        return (k - 1) * std::min(rx, ry);
    };
}
Sdf round_rect_sdf(Vec2 c, Vec2 half, float r) {
    return [c, half, r](float x, float y) {
        // half includes the rounded corners. With half (50, 30) and r = 10, a point 50 right of
        // the centre has qx = 10 and qy = -20, giving 10 - 10 = 0.
        float qx = std::fabs(x - c.x) - half.x + r, qy = std::fabs(y - c.y) - half.y + r;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}
Sdf capsule_sdf(Polyline line, float radius) {
    return [line = std::move(line), radius](float x, float y) { return sd_polyline(line, {x, y}) - radius; };
}
Sdf sdf_union(std::vector<Sdf> parts) {
    return [parts = std::move(parts)](float x, float y) {
        float d = 1e9f;
        for (auto& s : parts) d = std::min(d, s(x, y));
        return d;
    };
}
Sdf sdf_smooth_union(std::vector<Sdf> parts, float k) {
    return [parts = std::move(parts), k](float x, float y) {
        float d = 1e9f;
        bool first = true;
        for (auto& s : parts) {
            float e = s(x, y);
            if (first) {
                d = e;
                first = false;
                continue;
            }
            // Blends where the two distances differ by less than k, which must be above zero.
            // Equal distances end k / 4 lower, 2 for k = 8, which fills the joint.
            float h = std::clamp(0.5f + 0.5f * (e - d) / k, 0.0f, 1.0f);
            d = e + (d - e) * h - k * h * (1 - h);
        }
        return d;
    };
}
Sdf sdf_subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf sdf_offset(Sdf a, float d) {
    return [a = std::move(a), d](float x, float y) { return a(x, y) - d; };
}

// Copies of the returned function share one grid through the pointer. Outside the picture it
// returns a flat 1000, which says outside but not how far. w and h must be at least 1.
Sdf bake(const Sdf& s, int w, int h) {
    auto grid = std::make_shared<std::vector<float>>(std::size_t(w + 1) * (h + 1));
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x) (*grid)[std::size_t(y) * (w + 1) + x] = s(float(x), float(y));
    return [grid, w, h](float x, float y) {
        if (x < 0 || y < 0 || x > w || y > h) return 1e3f;
        // At x = w the last cell is used with tx = 1, which avoids reading past the row.
        int ix = std::min(int(x), w - 1), iy = std::min(int(y), h - 1);
        float tx = x - ix, ty = y - iy;
        const float* r0 = &(*grid)[std::size_t(iy) * (w + 1) + ix];
        const float* r1 = r0 + (w + 1);
        return (r0[0] * (1 - tx) + r0[1] * tx) * (1 - ty) + (r1[0] * (1 - tx) + r1[1] * tx) * ty;
    };
}

// Marching squares: samples s on a grid, puts short lines in the cells the outline crosses, then
// joins them. Neighbouring cells name their common edge by the same id, which is what lets the
// pieces link up. A finished loop does not repeat its first point.
std::vector<Polyline> contours(const Sdf& s, int w, int h, float step) {
    int nx = int(std::ceil(w / step)) + 1, ny = int(std::ceil(h / step)) + 1;
    std::vector<float> v(std::size_t(nx) * ny);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) v[std::size_t(j) * nx + i] = s(i * step, j * step);
    auto V = [&](int i, int j) { return v[std::size_t(j) * nx + i]; };
    // Edge ids: horizontal edge (i,j)-(i+1,j) = 2*(j*nx+i), vertical (i,j)-(i,j+1) = +1.
    auto hid = [&](int i, int j) { return 2 * (j * nx + i); };
    auto vid = [&](int i, int j) { return 2 * (j * nx + i) + 1; };
    auto point = [&](int id) {
        int cell = id / 2;
        int i = cell % nx, j = cell / nx;
        float a = V(i, j);
        if (id % 2 == 0) {
            float b = V(i + 1, j);
            // One end is below zero and the other is not, so a - b cannot be zero: -1 and 3 cross
            // at 0.25.
            float t = a / (a - b);
            return Vec2{(i + t) * step, j * step};
        }
        float b = V(i, j + 1);
        float t = a / (a - b);
        return Vec2{i * step, (j + t) * step};
    };
    std::map<int, std::vector<int>> adj;
    auto link = [&](int a, int b) {
        adj[a].push_back(b);
        adj[b].push_back(a);
    };
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            bool a = V(i, j) < 0, b = V(i + 1, j) < 0, c = V(i + 1, j + 1) < 0, d = V(i, j + 1) < 0;
            // Bits 1, 2, 4 and 8 stand for top left, top right, bottom right and bottom left.
            // Opposite codes can share a case because a line's direction is not kept.
            int code = a | (b << 1) | (c << 2) | (d << 3);
            int top = hid(i, j), bottom = hid(i, j + 1), left = vid(i, j), right = vid(i + 1, j);
            switch (code) {
                case 0: case 15: break;
                case 1: case 14: link(top, left); break;
                case 2: case 13: link(top, right); break;
                case 3: case 12: link(left, right); break;
                case 4: case 11: link(right, bottom); break;
                case 6: case 9: link(top, bottom); break;
                case 7: case 8: link(left, bottom); break;
                // Two opposite corners are inside here and in case 10: both cut off the outside
                // corners and keep the inside joined.
                case 5: link(top, right); link(bottom, left); break;
                case 10: link(top, left); link(right, bottom); break;
            }
        }
    std::vector<Polyline> out;
    std::map<int, bool> used;
    for (auto& [start, nb] : adj) {
        if (used[start]) continue;
        Polyline line;
        int prev = -1, cur = start;
        while (cur >= 0 && !used[cur]) {
            used[cur] = true;
            line.push_back(point(cur));
            int next = -1;
            for (int n : adj[cur])
                if (n != prev && !used[n]) {
                    next = n;
                    break;
                }
            prev = cur;
            cur = next;
        }
        // A lone inside grid point still gives a loop of 4 points and is kept; shorter scraps are
        // dropped.
        if (line.size() > 3) out.push_back(line);
    }
    // Longest first, so callers can take the main outline easily.
    std::sort(out.begin(), out.end(),
              [](const Polyline& a, const Polyline& b) { return polyline_length(a) > polyline_length(b); });
    return out;
}

}  // namespace ag
