// Colours as 0xRRGGBB, and the HSV conversion used for the transition palette.
#pragma once
#include <cstdint>

namespace eng {

using rgb = std::uint32_t;
constexpr rgb c_white = 0xFFFFFF;
constexpr rgb c_black = 0x000000;

constexpr rgb make_rgb(int r, int g, int b) {
    return (rgb(r & 255) << 16) | (rgb(g & 255) << 8) | rgb(b & 255);
}
constexpr int red_of(rgb c) { return int((c >> 16) & 255); }
constexpr int green_of(rgb c) { return int((c >> 8) & 255); }
constexpr int blue_of(rgb c) { return int(c & 255); }

// Hue, saturation and value all on 0..255 scales.
rgb make_hsv(double h, double s, double v);

}  // namespace eng
