// What the game draws with: sprites, stretched sprites, rectangles and text,
// in playfield units, over whichever backend is current.
#pragma once
#include <string_view>

#include "engine/colour.h"
#include "engine/draw_backend.h"

namespace eng {

class sprite_registry;
class font_registry;

class renderer {
public:
    renderer(sprite_registry& s, font_registry& f) : sprites_(s), fonts_(f) {}
    void set_backend(draw_backend* b) { be_ = b; }
    draw_backend* backend() const { return be_; }

    void sprite(int spr, double frame, double x, double y, double xscale = 1, double yscale = 1,
                double angle = 0, rgb colour = c_white, double alpha = 1);
    // The frame stretched over the rectangle (x, y) to (x + w, y + h).
    void sprite_stretched(int spr, double frame, double x, double y, double w, double h, rgb colour = c_white,
                          double alpha = 1);
    void rect(double x1, double y1, double x2, double y2, rgb colour, double alpha = 1);
    void set_blend(blend b);
    blend current_blend() const { return blend_; }
    // Text centred on (x, y); sep and wrap in unscaled units (<= 0: the font's
    // line spacing, no wrapping).
    void text(int font, std::string_view utf8, double x, double y, double xscale = 1, double yscale = 1,
              double angle = 0, rgb colour = c_white, double alpha = 1, double sep = -1, double wrap = -1);

    long quads_drawn() const { return quads_; }

private:
    sprite_registry& sprites_;
    font_registry& fonts_;
    draw_backend* be_ = nullptr;
    blend blend_ = blend::normal;
    long quads_ = 0;
};

}  // namespace eng
