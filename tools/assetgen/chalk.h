// The chalk brush. A stroke first builds up "pressure" in a float layer from many
// small jittered dabs; resolving the layer lets the chalk catch only the tops of
// the asphalt grain where the pressure was too light to fill the pits, which is
// what makes the edges rough, grainy and broken.
#pragma once
#include <cstdint>
#include <vector>

#include "canvas.h"
#include "geometry.h"
#include "rng.h"

namespace ag {

struct Stroke {
    float width = 7;         // diameter of the chalk tip
    float pressure = 1;      // how hard the stick is pressed, 0..1
    float wobble = 1.2f;     // sideways drift of the hand, in pixels
    float gaps = 0.12f;      // share of the length where the stick skips
    float jitter = 0.35f;    // scatter of the dabs, relative to the radius
    float taper = 0.25f;     // how light the start and the end are
};

class ChalkLayer {
public:
    ChalkLayer(int w, int h, std::uint32_t grain_seed);
    int width() const { return w_; }
    int height() const { return h_; }

    void dab(Vec2 c, float r, float a);
    // Drags the stick along a line.
    void line(Rng& rng, const Polyline& pts, const Stroke& st);
    // A straight-ish side drawn freehand: slightly bowed, running past its ends.
    void side(Rng& rng, Vec2 a, Vec2 b, const Stroke& st, float overshoot = 5, float bow = 2);
    // A closed outline drawn in one or two goes, closing with an overlap.
    void loop(Rng& rng, const Polyline& pts, const Stroke& st, float overlap = 12);
    // Back-and-forth scribble filling a shape; the zigzag stays `margin` inside.
    void scribble(Rng& rng, const Sdf& shape, float angle, float spacing, const Stroke& st, float margin = 3);
    // The stick laid flat and swept along: a wide band, streaky along the sweep.
    void broad(Rng& rng, const Polyline& path, float width, float pressure = 1);
    // A filled disc of chalk dust, soft-edged (for dots, pupils, blobs).
    void blot(Rng& rng, Vec2 c, float r, float pressure = 1);

    // Deposits the layer on the picture: chalk of colour c, at most `opacity`.
    // `grain` is how much the ground's pits show through (0 smooth, 1 very grainy).
    void resolve(Image& img, Color c, float opacity = 0.95f, float grain = 1.0f) const;
    void clear();
    float pressure_at(int x, int y) const { return p_[std::size_t(y) * w_ + x]; }

private:
    int w_, h_;
    std::uint32_t seed_;
    std::vector<float> p_;
};

// A faint rubbed chalk film over a shape, never below amin inside it (the
// collision masks rely on that).
void wash(Image& img, const Sdf& shape, Color c, float amin, float amax, std::uint32_t seed, float angle = 0.4f);
// The same film for a shape given by a per-pixel coverage test, without the streaks.
void soft_fill(Image& img, const Sdf& shape, Color c, float a, float edge = 1.0f);

// Chalk palette.
namespace chalk {
inline constexpr int white = 0xf4f2ea;
inline constexpr int dust = 0xc4c8d0;  // rubbed-in chalk, greyed by the asphalt
inline constexpr int cream = 0xfff4c8;
inline constexpr int yellow = 0xffe27a;
inline constexpr int gold = 0xffc640;
inline constexpr int pink = 0xffa8c8;
inline constexpr int rose = 0xff7fa8;
inline constexpr int red = 0xff5a4e;
inline constexpr int orange = 0xffb066;
inline constexpr int green = 0x9fe8a0;
inline constexpr int mint = 0xb8f0d8;
inline constexpr int blue = 0x9cd0ff;
inline constexpr int sky = 0xb8e4ff;
inline constexpr int lilac = 0xd4b4ff;
}  // namespace chalk

}  // namespace ag
