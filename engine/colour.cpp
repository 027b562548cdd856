/*
 * Converts hue, saturation and value into a packed colour, sector by sector around the colour
 * wheel.
 */
#include "engine/colour.h"

#include <cmath>

namespace eng {

rgb make_hsv(double h, double s, double v) {
    // Hue wraps round: 0 and 255 both give red, and 42.5 becomes 60 degrees, where x equals c:
    // yellow.
    double hh = std::fmod(h / 255.0 * 360.0, 360.0);
    if (hh < 0) hh += 360.0;
    double ss = s / 255.0, vv = v / 255.0;
    double c = vv * ss;
    double x = c * (1 - std::fabs(std::fmod(hh / 60.0, 2.0) - 1));
    double m = vv - c;
    double r = 0, g = 0, b = 0;
    if (hh < 60) { r = c; g = x; }
    else if (hh < 120) { r = x; g = c; }
    else if (hh < 180) { g = c; b = x; }
    else if (hh < 240) { g = x; b = c; }
    else if (hh < 300) { r = x; b = c; }
    else { r = c; b = x; }
    auto to8 = [](double f) { return int(std::lround(std::fmin(1.0, std::fmax(0.0, f)) * 255)); };
    return make_rgb(to8(r + m), to8(g + m), to8(b + m));
}

}  // namespace eng
