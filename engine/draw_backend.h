// What a platform must offer to draw a frame. Coordinates are playfield units;
// the backend maps the view onto its display.
#pragma once
#include <string>
#include <vector>

#include "engine/colour.h"

namespace eng {

struct view;

enum class blend { normal, additive };

// One textured quad: the source rectangle (sx, sy, sw, sh) of a texture, drawn so
// that its origin point (ox, oy) lands on (x, y), scaled, then turned by angle
// degrees counter-clockwise around that point.
struct quad {
    int texture = -1;
    float sx = 0, sy = 0, sw = 0, sh = 0;
    double x = 0, y = 0, ox = 0, oy = 0;
    double xscale = 1, yscale = 1, angle = 0;
    rgb colour = c_white;
    double alpha = 1;
};

class draw_backend {
public:
    virtual ~draw_backend() = default;
    // Returns a texture id, or -1 when the file cannot be read.
    virtual int load_texture(const std::string& png_path) = 0;
    // A hint that these images are about to be loaded (a backend may decode
    // them together, on several threads).
    virtual void prefetch_textures(const std::vector<std::string>& png_paths) {}
    // From now on only these textures (ids, sorted) are about to be drawn: a
    // backend may release the others and decode these ahead of their first
    // draw, a frame's share at a time. A texture drawn while not held is
    // still drawn (decoded then).
    virtual void hold_textures(const std::vector<int>& ids) {}
    // Of the textures held, those only a screen being left draws (told just
    // before hold_textures): the transition that covers it draws less of it
    // frame after frame, and it will not show again, so each may go once it
    // has not been drawn for a while, before the next screen's come.
    virtual void let_go_when_undrawn(const std::vector<int>& ids) {}
    virtual void begin_frame(const view& v) = 0;
    virtual void draw_quad(const quad& q) = 0;
    virtual void fill_rect(double x1, double y1, double x2, double y2, rgb colour, double alpha) = 0;
    virtual void set_blend(blend b) = 0;
    virtual void end_frame() = 0;
    // Saves the last finished frame; false when this backend cannot.
    virtual bool save_png(const std::string& path) { return false; }
};

}  // namespace eng
