// Value noise, because it is cheap and entirely ours. The ground tiles, so every
// lattice can wrap with a period.
#pragma once
#include <cstdint>

namespace ag {

// Smooth noise in [0,1]. period <= 0 means no wrap; otherwise lattice coordinates
// wrap with that period (in lattice cells); period_y < 0 means the same as x.
float vnoise(float x, float y, std::uint32_t seed, int period = 0, int period_y = -1);
// Sum of octaves, normalised to [0,1].
float fbm(float x, float y, std::uint32_t seed, int octaves, int period = 0, int period_y = -1);
// One-dimensional smooth noise in [-1,1], for variation along a stroke.
float noise1(float t, std::uint32_t seed);
// Worley distance to the nearest feature point (in cells), roughly [0,1].
float cellular(float x, float y, std::uint32_t seed, int period = 0, int period_y = -1);

float smoothstep(float e0, float e1, float x);
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace ag
