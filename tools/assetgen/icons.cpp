#include "icons.h"

#include "draw.h"

namespace ag {

Image app_icon(int size) {
    const float k = float(size) / 512.0f;
    // Flat asphalt grey: the icon is small, and noise would only weigh on the download.
    Image img(size, size);
    img.fill(rgb(0x3b3f45), 1);
    Rng rng(0x1c0a + std::uint64_t(size));
    Stroke line = track_line();
    line.width = std::max(3.0f, 13.0f * k);
    line.wobble *= k;
    // A short hopscotch: one box, two boxes, and the star at the top.
    struct box {
        float x, y;
        int fill;
    };
    const box boxes[] = {{256, 396, chalk::cream}, {184, 262, chalk::pink}, {328, 262, chalk::sky}};
    const float half = 62 * k, round = 10 * k;
    for (const box& b : boxes) {
        Sdf s = round_rect_sdf({b.x * k, b.y * k}, {half, half}, round);
        scribble_fill(img, rng, s, rgb(b.fill), -0.6f, 7 * k, 6 * k, 0.55f, 4 * k);
        chalk_outline(img, rng, s, rgb(chalk::white), line);
    }
    chalk_star(img, rng, {256 * k, 126 * k}, 66 * k, rgb(chalk::yellow), rgb(chalk::gold), std::max(3.0f, 10 * k));
    img.clamp();
    return img;
}

}  // namespace ag
