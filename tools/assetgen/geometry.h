// Points, curves and signed-distance shapes. Shapes are distance functions
// (negative inside) because the same function then gives the wash, the hatching
// clip and the outline.
#pragma once
#include <cmath>
#include <functional>
#include <vector>

namespace ag {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float k) { return {a.x * k, a.y * k}; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }
inline Vec2 normalize(Vec2 a) {
    float l = length(a);
    return l > 1e-6f ? a * (1.0f / l) : Vec2{1, 0};
}
inline Vec2 perp(Vec2 a) { return {-a.y, a.x}; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec2 rotate(Vec2 a, float ang) {
    float c = std::cos(ang), s = std::sin(ang);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
constexpr float kPi = 3.14159265358979f;

using Polyline = std::vector<Vec2>;

float polyline_length(const Polyline& p);
// Evenly spaced points along the line (closed adds the segment back to the start).
Polyline resample(const Polyline& p, float step, bool closed = false);
Polyline bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, int n = 32);
// Catmull-Rom through the points.
Polyline spline(const Polyline& pts, int per_segment = 16, bool closed = false);
Polyline circle_points(Vec2 c, float rx, float ry, float a0, float a1, int n);
Polyline star_points(Vec2 c, float r_out, float r_in, int branches, float rot);

// Signed distance shapes.
using Sdf = std::function<float(float, float)>;
float sd_polygon(const Polyline& poly, Vec2 p);
float sd_segment(Vec2 p, Vec2 a, Vec2 b);
float sd_polyline(const Polyline& line, Vec2 p);  // unsigned distance to an open line
Sdf polygon_sdf(Polyline poly);
Sdf circle_sdf(Vec2 c, float r);
Sdf ellipse_sdf(Vec2 c, float rx, float ry);
Sdf round_rect_sdf(Vec2 c, Vec2 half, float radius);
Sdf capsule_sdf(Polyline line, float radius);
Sdf sdf_union(std::vector<Sdf> parts);
Sdf sdf_smooth_union(std::vector<Sdf> parts, float k);
Sdf sdf_subtract(Sdf a, Sdf b);
Sdf sdf_offset(Sdf a, float d);
// Samples a costly shape once on the pixel grid of [0,w]x[0,h] and interpolates;
// outside the grid the shape is taken as far away.
Sdf bake(const Sdf& s, int w, int h);

// Closed outlines of the zero level of a shape, traced over the box [0,w)x[0,h).
std::vector<Polyline> contours(const Sdf& s, int w, int h, float step = 1.0f);

}  // namespace ag
