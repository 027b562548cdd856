/*
 * Pixels are held as four floats each in one row-major array, with colour multiplied by alpha
 * until rgba8 divides it back out. Painting changes the picture in place, while shifted returns a
 * new one. Pixels that over, add or draw would put outside the picture are dropped, so callers may
 * paint across its borders. Values may pass 1 while light is being summed; clamp or rgba8 brings
 * them back into range, and write_png takes bytes laid out as rgba8 returns them.
 */
#include "canvas.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace ag {

Color rgb(int hex) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f};
}
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Color scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k}; }

void Image::over(int x, int y, Color c, float a) {
    if (!inside(x, y) || a <= 0) return;
    // Above 1, the share left for the ground (1 - a) would turn negative and subtract what is
    // already there.
    if (a > 1) a = 1;
    float* p = at(x, y);
    float k = 1 - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Image::add(int x, int y, Color c, float a) {
    if (!inside(x, y) || a <= 0) return;
    float* p = at(x, y);
    p[0] += c.r * a;
    p[1] += c.g * a;
    p[2] += c.b * a;
    p[3] += a;
}

void Image::draw(const Image& src, int dx, int dy, float opacity) {
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            int tx = x + dx, ty = y + dy;
            if (!inside(tx, ty)) continue;
            const float* s = src.at(x, y);
            float* d = at(tx, ty);
            float a = s[3] * opacity;
            float k = 1 - a;
            // The source colour already carries its alpha, so it is scaled by opacity alone; using
            // a here would darken half-transparent pixels twice.
            for (int i = 0; i < 3; ++i) d[i] = s[i] * opacity + d[i] * k;
            d[3] = a + d[3] * k;
        }
}

void Image::fill(Color c, float a) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            float* p = at(x, y);
            p[0] = c.r * a;
            p[1] = c.g * a;
            p[2] = c.b * a;
            p[3] = a;
        }
}

void Image::multiply_alpha(float k) {
    for (float& v : px_) v *= k;
}

void Image::clamp() {
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        float a = std::clamp(px_[i + 3], 0.0f, 1.0f);
        px_[i + 3] = a;
        for (int c = 0; c < 3; ++c) px_[i + c] = std::clamp(px_[i + c], 0.0f, a > 0 ? 1.0f : 0.0f);
    }
}

void Image::blur(float radius) {
    // Half-width of the box: a radius of 10 gives r = 6, a window of 13 pixels. It is at least 1,
    // so even a radius of 0 blurs a little.
    int r = std::max(1, int(std::lround(radius / 1.7f)));
    std::vector<float> tmp(px_.size());
    auto pass = [&](bool horiz) {
        int n = horiz ? w_ : h_, m = horiz ? h_ : w_;
        for (int j = 0; j < m; ++j) {
            for (int c = 0; c < 4; ++c) {
                float acc = 0;
                auto idx = [&](int i) {
                    i = std::clamp(i, -1, n);
                    // Marks a sample beyond the border, which val reads as transparent, so shapes
                    // touching the border fade there.
                    if (i < 0 || i >= n) return std::size_t(-1);
                    return horiz ? (std::size_t(j) * w_ + i) * 4 + c : (std::size_t(i) * w_ + j) * 4 + c;
                };
                auto val = [&](int i) {
                    std::size_t k = idx(i);
                    return k == std::size_t(-1) ? 0.0f : px_[k];
                };
                for (int i = -r; i <= r; ++i) acc += val(i);
                for (int i = 0; i < n; ++i) {
                    tmp[idx(i)] = acc / float(2 * r + 1);
                    // Slides the window by one pixel instead of summing it again, so the cost does
                    // not grow with the radius.
                    acc += val(i + r + 1) - val(i - r);
                }
            }
        }
        px_.swap(tmp);
    };
    for (int it = 0; it < 3; ++it) {
        pass(true);
        pass(false);
    }
}

Image Image::shifted(int dx, int dy) const {
    Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            int sx = x - dx, sy = y - dy;
            if (!inside(sx, sy)) continue;
            std::copy_n(at(sx, sy), 4, out.at(x, y));
        }
    return out;
}

std::vector<std::uint8_t> Image::rgba8() const {
    std::vector<std::uint8_t> out(std::size_t(w_) * h_ * 4);
    for (std::size_t i = 0; i < out.size(); i += 4) {
        float a = std::clamp(px_[i + 3], 0.0f, 1.0f);
        std::uint8_t a8 = std::uint8_t(std::lround(a * 255));
        out[i + 3] = a8;
        if (a8 == 0) {
            out[i] = out[i + 1] = out[i + 2] = 0;
            continue;
        }
        // Back to straight colour: 0.25 stored under alpha 0.5 becomes 0.5, written as 128. Glows
        // whose colour outgrew their alpha are cut at 1.
        for (int c = 0; c < 3; ++c) {
            float v = std::clamp(px_[i + c] / a, 0.0f, 1.0f);
            out[i + c] = std::uint8_t(std::lround(v * 255));
        }
    }
    return out;
}

bool write_png(const char* path, int w, int h, const std::vector<std::uint8_t>& rgba) {
    return stbi_write_png(path, w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace ag
