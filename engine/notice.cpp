/*
 * Shows one sign at a time, its strength worked out from the frame it was shown at, so nothing has
 * to be updated between frames. Drawing scales every opacity by that strength, and band, edges and
 * words fade together.
 */
#include "engine/notice.h"

#include <algorithm>

#include "engine/renderer.h"
#include "engine/view.h"

namespace eng {

namespace {
// Chalk on a dark band edged in chalk, as the focus ring: it parts from the
// dark grounds and the light windows alike.
constexpr rgb chalk = 0xFFF4C8, band = 0x1E2230;
constexpr double scale = 0.55, band_alpha = 0.92, edge = 3;
constexpr double band_width = 300, band_height = 64, from_top = 46;
}  // namespace

void notice::show(int font, std::string_view words, long now) {
    font_ = font;
    words_.assign(words);
    since_ = now;
    ever_ = true;
}

double notice::strength(long now) const {
    if (!ever_ || font_ < 0 || now < since_) return 0;
    const long age = now - since_;
    if (age < hold_frames) return 1;
    if (age >= hold_frames + fade_frames) return 0;
    // At age 50 this is 1 - 10 / 20 = 0.5; the cast keeps the division from being done in whole
    // numbers.
    return 1 - double(age - hold_frames) / fade_frames;
}

void notice::draw(renderer& r, const view& v, long now) const {
    const double a = strength(now);
    if (a <= 0) return;
    const double cx = v.x + v.width / 2, cy = v.top + from_top;
    const double x1 = cx - band_width / 2, y1 = cy - band_height / 2, x2 = cx + band_width / 2,
                 y2 = cy + band_height / 2;
    r.rect(x1, y1, x2, y2, band, band_alpha * a);
    r.rect(x1, y1, x2, y1 + edge, chalk, 0.9 * a);
    r.rect(x1, y2 - edge, x2, y2, chalk, 0.9 * a);
    // The side strips stop short of the top and bottom ones, so the translucent corners are not
    // painted twice.
    r.rect(x1, y1 + edge, x1 + edge, y2 - edge, chalk, 0.9 * a);
    r.rect(x2 - edge, y1 + edge, x2, y2 - edge, chalk, 0.9 * a);
    r.text(font_, words_, cx, cy, scale, scale, 0, chalk, a);
}

}  // namespace eng
