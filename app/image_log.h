// --images-drawn FILE: which images each screen draws (headless, standing in
// front of the draw backend), under which of the texture plan's tags, which
// screens open at once with no transition before them, and what those draw
// in their first second. Written at the end as the lines
// of the texture plan's table (engine/texture_plan.h); tools/screen_images.sh
// gathers them over the flows that visit every screen.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/draw_backend.h"

namespace eng {
class runtime;
}

namespace marelle::app {

class image_log : public eng::draw_backend {
public:
    image_log(eng::draw_backend& out, const eng::runtime& rt) : out_(out), rt_(rt) {}

    int load_texture(const std::string& png_path) override { return out_.load_texture(png_path); }
    void begin_frame(const eng::view& v) override;
    void draw_quad(const eng::quad& q) override;
    void fill_rect(double x1, double y1, double x2, double y2, eng::rgb colour, double alpha) override {
        out_.fill_rect(x1, y1, x2, y2, colour, alpha);
    }
    void set_blend(eng::blend b) override { out_.set_blend(b); }
    void end_frame() override { out_.end_frame(); }

    // The table's lines, sorted; false when the file cannot be written.
    bool write(const std::string& path) const;

private:
    // A screen under one set of tags, and the textures drawn there.
    struct seen {
        std::string screen;
        std::vector<std::pair<std::string, std::string>> tags;
        std::vector<bool> textures, early;  // early: in the first second of a screen opened at once
    };
    // The first second of a screen opened with no transition before it.
    static constexpr long early_frames = 60;
    eng::draw_backend& out_;
    const eng::runtime& rt_;
    std::vector<seen> seen_;
    int now_ = -1;  // in seen_, the frame's screen and tags
    std::string last_screen_;
    long frames_in_ = 0;  // frames drawn on the screen since it opened
};

}  // namespace marelle::app
