// A float RGBA picture, premultiplied, so that layering chalk over chalk and
// light over light is a plain sum.
#pragma once
#include <cstdint>
#include <vector>

namespace ag {

struct Color {
    float r = 1, g = 1, b = 1;
};
Color rgb(int hex);
Color mix(Color a, Color b, float t);
Color scale(Color c, float k);

class Image {
public:
    Image() = default;
    Image(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h * 4, 0.0f) {}
    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

    float* at(int x, int y) { return &px_[(std::size_t(y) * w_ + x) * 4]; }
    const float* at(int x, int y) const { return &px_[(std::size_t(y) * w_ + x) * 4]; }
    float alpha(int x, int y) const { return at(x, y)[3]; }

    // Source-over with a straight colour.
    void over(int x, int y, Color c, float a);
    // Adds light: colour and alpha both grow, for glows drawn additively in game.
    void add(int x, int y, Color c, float a);
    // Composites another picture at an offset.
    void draw(const Image& src, int dx, int dy, float opacity = 1.0f);
    void fill(Color c, float a);
    void multiply_alpha(float k);
    // Box blur repeated three times (close to a gaussian), premultiplied so that
    // colours do not bleed dark at the edges.
    void blur(float radius);
    // Shifts every pixel by whole pixels, leaving transparency behind.
    Image shifted(int dx, int dy) const;
    void clamp();

    // Straight-alpha 8-bit RGBA.
    std::vector<std::uint8_t> rgba8() const;

private:
    int w_ = 0, h_ = 0;
    std::vector<float> px_;
};

bool write_png(const char* path, int w, int h, const std::vector<std::uint8_t>& rgba);

}  // namespace ag
