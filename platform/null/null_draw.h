// A draw backend with no device: counts what it is asked to draw.
#pragma once
#include "engine/draw_backend.h"

namespace plat {

class null_draw : public eng::draw_backend {
public:
    int load_texture(const std::string&) override { return next_texture_++; }
    void begin_frame(const eng::view&) override { quads_this_frame = rects_this_frame = 0; }
    void draw_quad(const eng::quad&) override { ++quads_this_frame; }
    void fill_rect(double, double, double, double, eng::rgb, double) override { ++rects_this_frame; }
    void set_blend(eng::blend b) override { last_blend = b; }
    void end_frame() override {}

    long quads_this_frame = 0, rects_this_frame = 0;
    eng::blend last_blend = eng::blend::normal;

private:
    int next_texture_ = 0;
};

}  // namespace plat
