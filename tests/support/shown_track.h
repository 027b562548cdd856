// A track for the pacing tests: one box that moves down by a fixed amount a
// step, drawn as a rectangle, and a backend that keeps where the rectangles
// of the last frame shown were.
#pragma once
#include <vector>

#include "engine/draw_backend.h"
#include "engine/runtime.h"

namespace test_support {

struct moving_box : eng::entity {
    using lineage = eng::descends<moving_box, eng::entity>;
    double per_step = 0;  // the move of each update
    void update() override { y += per_step; }
    void render() override { eng::rt().draw.rect(x, y, x + 10, y + 10, eng::c_white, 1); }
};

// Where each rectangle of the frame shown landed on the display, in playfield
// units below the view's top.
struct shown_rects : eng::draw_backend {
    std::vector<double> x, y;
    double top = 0;
    int load_texture(const std::string&) override { return -1; }
    void begin_frame(const eng::view& v) override {
        x.clear();
        y.clear();
        top = v.top;
    }
    void draw_quad(const eng::quad&) override {}
    void fill_rect(double x1, double y1, double, double, eng::rgb, double) override {
        x.push_back(x1);
        y.push_back(y1 - top);
    }
    void set_blend(eng::blend) override {}
    void end_frame() override {}
};

}  // namespace test_support
