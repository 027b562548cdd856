// What the game draws with: sprites, stretched sprites, rectangles and text,
// in playfield units, over whichever backend is current.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/colour.h"
#include "engine/draw_backend.h"
#include "engine/fonts.h"
#include "engine/laid_text.h"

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
    // A kept text, laid out again only when it or the fonts changed.
    void text(laid_text& t, double x, double y, double xscale = 1, double yscale = 1, double angle = 0,
              rgb colour = c_white, double alpha = 1);

    // A rim under a text: its glyphs drawn again at `width` units around it, in
    // eight directions (four without `diagonals`), in the rim's colour. Draw
    // the text itself after it.
    void text_rim(int font, std::string_view utf8, double x, double y, double xscale, double yscale, double angle,
                  rgb colour, double alpha, double width, bool diagonals = true);

    long quads_drawn() const { return quads_; }

    // For measuring how texts read (the app's --text-boxes and --layers):
    // the texts drawn, each with the rectangle its glyphs cover in playfield
    // units and the height of its font, in units, at the scale it is drawn.
    struct text_seen {
        std::string text;
        int font = -1;
        rgb colour = c_white;
        double alpha = 1;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double size = 0;
    };
    // Texts drawn while a list is watched are added to it (nullptr: none).
    void watch_texts(std::vector<text_seen>* seen) { seen_ = seen; }
    // What is drawn: everything; everything but the texts themselves (their
    // rims stay, as what stands behind them); or the texts alone.
    enum class layers { all, no_texts, texts_only };
    void set_layers(layers l) { layers_ = l; }

private:
    // The texts drawn lately, laid out: most are drawn again frame after
    // frame, and laying one out costs more than drawing it.
    struct kept_layout {
        int font = -1;
        double sep = 0, wrap = 0;
        std::string text;
        std::vector<placed_glyph> glyphs;
        std::uint64_t used = 0;
    };
    const std::vector<placed_glyph>& layout(int font, std::string_view utf8, double sep, double wrap);
    // rim: the glyphs are a text's rim, not the text itself.
    void glyphs(int font, const std::vector<placed_glyph>& laid, std::string_view utf8, double x, double y,
                double xscale, double yscale, double angle, rgb colour, double alpha, bool rim);
    std::vector<text_seen>* seen_ = nullptr;
    layers layers_ = layers::all;
    std::array<kept_layout, 32> layouts_;
    std::uint64_t layout_uses_ = 0, layout_stamp_ = 0;

    sprite_registry& sprites_;
    font_registry& fonts_;
    draw_backend* be_ = nullptr;
    blend blend_ = blend::normal;
    long quads_ = 0;
};

}  // namespace eng
