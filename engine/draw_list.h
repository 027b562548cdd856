// A step's drawing kept, to be shown between two steps. The game steps 60
// times a second and a display refreshes at its own rate (90, 120, 144 Hz, or
// 59.94): drawn only as each step ends, the moving track would advance by one
// step on some refreshes and by none or two on others. Standing in as the
// draw backend, the list keeps what a step draws, and which entity drew it
// from where; shown, each entity's drawing is moved back towards where that
// entity stood on the display at the step before, by the part of a step the
// display is behind. On the display: what follows the view (a window, the
// map's mask) stays put while the view scrolls, and what lies on the
// playfield glides with the view. The game's logic and its renders run as
// they did, once a step: only the pixels move.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/draw_backend.h"
#include "engine/view.h"

namespace eng {

class world;

class draw_list : public draw_backend {
public:
    // Beyond this, in playfield units a step, a move is a jump (a screen
    // change, an entity put elsewhere) and is shown at once, not slid.
    static constexpr double jump = 200;

    // Drawing is told apart by w's entity being drawn; textures and shots go to out.
    draw_list(const world& w, draw_backend* out) : world_(w), out_(out) {}
    void set_output(draw_backend* out) { out_ = out; }

    // Draws the kept step on out, at = 0 where the step before stood, at = 1
    // where the last one stands.
    void show(double at);
    void show(draw_backend& out, double at);

    int load_texture(const std::string& png_path) override { return out_ ? out_->load_texture(png_path) : -1; }
    void prefetch_textures(const std::vector<std::string>& png_paths) override {
        if (out_) out_->prefetch_textures(png_paths);
    }
    void hold_textures(const std::vector<int>& ids) override {
        if (out_) out_->hold_textures(ids);
    }
    void let_go_when_undrawn(const std::vector<int>& ids) override {
        if (out_) out_->let_go_when_undrawn(ids);
    }
    void begin_frame(const view& v) override;
    void draw_quad(const quad& q) override;
    void fill_rect(double x1, double y1, double x2, double y2, rgb colour, double alpha) override;
    void set_blend(blend b) override;
    void end_frame() override {}
    // The step as it ended, drawn on out and saved from there.
    bool save_png(const std::string& path) override;

    std::size_t kept() const { return ops_.size(); }

private:
    enum class op_kind : std::uint8_t { quad, rect, blend };
    struct op {
        op_kind kind;
        eng::blend b;
        int drawer;  // index in drawers_; -1: no entity's (an overlay)
        quad q;      // a rectangle keeps its corners in x, y and ox, oy
    };
    struct drawer {
        std::uint64_t id;
        double x, y;
        double dx = 0, dy = 0;  // the move shown, worked out in show()
    };
    struct stood {
        std::uint64_t id;
        double x, y;
        bool operator<(const stood& o) const { return id < o.id; }
    };
    int drawer_now();

    const world& world_;
    draw_backend* out_;
    std::vector<op> ops_;
    std::vector<drawer> drawers_;
    std::vector<stood> before_;  // where each drawer of the step before stood, by id
    view view_, view_before_;
    bool has_before_ = false;
};

}  // namespace eng
