/*
 * Turns sprites, rectangles and texts into calls on the backend, dropping early what is
 * transparent, has no valid number or is left out by the chosen layers. Both kinds of text end in
 * glyphs(), which places each glyph around the text's centre; they differ in where the layout is
 * kept, in a small cache here or in the laid_text itself. Either layout is made anew once the
 * fonts' stamp has changed. While seen_ is set, each text that is not a rim also leaves a record
 * of its words and the box it covers.
 */
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/fonts.h"
#include "engine/sprites.h"

namespace eng {

// The quad of one frame of a sprite, its source rectangle filled in.
static quad frame_quad(const eng::sprite& s, double frame, rgb colour, double alpha) {
    const int f = s.frame_at(frame);
    quad q;
    q.texture = s.texture;
    // Frames lie side by side in the texture: frame 2 of a sprite 32 wide starts at 64.
    q.sx = static_cast<float>(f * s.width);
    q.sw = static_cast<float>(s.width);
    q.sh = static_cast<float>(s.height);
    q.colour = colour;
    q.alpha = alpha > 1 ? 1 : alpha;
    return q;
}

void renderer::sprite(int spr, double frame, double x, double y, double xscale, double yscale, double angle,
                      rgb colour, double alpha) {
    if (!be_ || !sprites_.valid(spr) || alpha <= 0 || layers_ == layers::texts_only) return;
    const auto& s = sprites_.get(spr);
    quad q = frame_quad(s, frame, colour, alpha);
    q.x = x;
    q.y = y;
    q.ox = s.origin_x;
    q.oy = s.origin_y;
    q.xscale = xscale;
    q.yscale = yscale;
    q.angle = angle;
    ++quads_;
    be_->draw_quad(q);
}

void renderer::sprite_stretched(int spr, double frame, double x, double y, double w, double h, rgb colour,
                                double alpha) {
    if (!be_ || !sprites_.valid(spr) || alpha <= 0 || layers_ == layers::texts_only) return;
    const auto& s = sprites_.get(spr);
    quad q = frame_quad(s, frame, colour, alpha);
    q.x = x;
    q.y = y;
    // The size wanted becomes a scale: a sprite 64 wide stretched to 96 gets 1.5.
    q.xscale = w / s.width;
    q.yscale = h / s.height;
    ++quads_;
    be_->draw_quad(q);
}

void renderer::rect(double x1, double y1, double x2, double y2, rgb colour, double alpha) {
    if (!be_ || alpha <= 0 || layers_ == layers::texts_only) return;
    be_->fill_rect(x1, y1, x2, y2, colour, alpha > 1 ? 1 : alpha);
}

void renderer::set_blend(blend b) {
    blend_ = b;
    if (be_) be_->set_blend(b);
}

// The reference returned points into the cache, so it must be used before another call to layout,
// which may fill that entry with a different text.
const std::vector<placed_glyph>& renderer::layout(int font, std::string_view utf8, double sep, double wrap) {
    if (layout_stamp_ != fonts_.stamp()) {
        // Placed glyphs point at glyph data of the fonts, so after a stamp change no kept entry
        // may match again.
        for (auto& k : layouts_) k.font = -1;
        layout_stamp_ = fonts_.stamp();
    }
    kept_layout* oldest = &layouts_[0];
    for (auto& k : layouts_) {
        if (k.font == font && k.sep == sep && k.wrap == wrap && k.text == utf8) {
            k.used = ++layout_uses_;
            return k.glyphs;
        }
        // Each use gives an entry the next higher count, so the lowest count marks the one unused
        // for longest, and that one is overwritten on a miss.
        if (k.used < oldest->used) oldest = &k;
    }
    oldest->font = font;
    oldest->sep = sep;
    oldest->wrap = wrap;
    oldest->text.assign(utf8);
    oldest->glyphs = fonts_.layout(font, utf8, sep, wrap);
    oldest->used = ++layout_uses_;
    return oldest->glyphs;
}

void renderer::text(int font, std::string_view utf8, double x, double y, double xscale, double yscale,
                    double angle, rgb colour, double alpha, double sep, double wrap) {
    if (!be_ || !fonts_.valid(font) || alpha <= 0) return;
    glyphs(font, layout(font, utf8, sep, wrap), utf8, x, y, xscale, yscale, angle, colour, alpha, false);
}

void renderer::text_rim(int font, std::string_view utf8, double x, double y, double xscale, double yscale,
                        double angle, rgb colour, double alpha, double width, bool diagonals) {
    // Rims count as part of the picture and not as text: they are skipped when only texts are
    // drawn, and still drawn when texts are left out.
    if (!be_ || !fonts_.valid(font) || alpha <= 0 || layers_ == layers::texts_only) return;
    const auto& laid = layout(font, utf8, -1, -1);
    // Keeps the diagonal copies as far out as the straight ones: a width of 2 gives about 1.41
    // along each axis, which is 2 along the diagonal.
    const double d = width * M_SQRT1_2;
    const double around[8][2] = {{-width, 0}, {width, 0}, {0, -width}, {0, width}, {-d, -d}, {d, -d}, {d, d}, {-d, d}};
    for (int k = 0; k < (diagonals ? 8 : 4); ++k)
        glyphs(font, laid, utf8, x + around[k][0], y + around[k][1], xscale, yscale, angle, colour, alpha, true);
}

void renderer::text(laid_text& t, double x, double y, double xscale, double yscale, double angle, rgb colour,
                    double alpha) {
    if (!be_ || !fonts_.valid(t.font_) || alpha <= 0) return;
    // The stamp is stored plus one, so that 0 can mean "not laid out yet" even while the fonts'
    // own stamp is 0.
    if (t.stamp_ != fonts_.stamp() + 1) {
        t.glyphs_ = fonts_.layout(t.font_, t.text_, t.sep_, t.wrap_);
        t.stamp_ = fonts_.stamp() + 1;
        ++t.layouts_;
    }
    glyphs(t.font_, t.glyphs_, t.text_, x, y, xscale, yscale, angle, colour, alpha, false);
}

void renderer::glyphs(int font, const std::vector<placed_glyph>& laid, std::string_view utf8, double x, double y,
                      double xscale, double yscale, double angle, rgb colour, double alpha, bool rim) {
    const eng::font& f = fonts_.get(font);
    const bool hidden = !rim && layers_ == layers::no_texts;
    text_seen* seen = nullptr;
    if (seen_ && !rim) {
        // The box starts inside out, so the first corner met sets all four sides; a text without
        // glyphs keeps it that way.
        seen_->push_back({std::string(utf8), font, colour, alpha > 1 ? 1 : alpha, 1e18, 1e18, -1e18, -1e18,
                          f.pixel_size * yscale});
        seen = &seen_->back();
    } else if (hidden) {
        // A hidden text goes on only when it is being recorded, since its box comes from the same
        // walk over the glyphs.
        return;
    }
    double a = angle * M_PI / 180.0, c = std::cos(a), sn = std::sin(a);
    for (const auto& pg : laid) {
        // Glyph top-left relative to the text centre, scaled, then turned.
        double lx = (pg.x + pg.g->xoff) * xscale;
        double ly = (pg.y + pg.g->yoff) * yscale;
        quad q;
        q.texture = f.texture;
        q.sx = static_cast<float>(pg.g->x);
        q.sy = static_cast<float>(pg.g->y);
        q.sw = static_cast<float>(pg.g->w);
        q.sh = static_cast<float>(pg.g->h);
        // With y growing downwards, a positive angle turns counter-clockwise: at 90 degrees a
        // glyph 10 to the right of the centre lands 10 above it.
        q.x = x + lx * c + ly * sn;
        q.y = y - lx * sn + ly * c;
        q.xscale = xscale;
        q.yscale = yscale;
        q.angle = angle;
        q.colour = colour;
        q.alpha = alpha > 1 ? 1 : alpha;
        if (!hidden) {
            ++quads_;
            be_->draw_quad(q);
        }
        if (seen)
            for (double u : {0.0, q.sw * xscale})
                for (double v : {0.0, q.sh * yscale}) {
                    // All four corners are turned like the glyph itself, so the upright box still
                    // encloses a slanted text.
                    const double px = q.x + u * c + v * sn, py = q.y - u * sn + v * c;
                    seen->x1 = std::min(seen->x1, px);
                    seen->y1 = std::min(seen->y1, py);
                    seen->x2 = std::max(seen->x2, px);
                    seen->y2 = std::max(seen->y2, py);
                }
    }
}

}  // namespace eng
