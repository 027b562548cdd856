// A draw backend for tests that keeps every quad and filled rectangle of the
// last frame, to ask what was drawn of an image and where.
#pragma once
#include <vector>

#include "engine/runtime.h"
#include "platform/null/null_draw.h"

struct draw_probe : plat::null_draw {
    struct fill {
        double x1, y1, x2, y2;
        eng::rgb colour;
        double alpha;
    };
    std::vector<eng::quad> quads;
    std::vector<fill> fills;

    void begin_frame(const eng::view& v) override {
        null_draw::begin_frame(v);
        quads.clear();
        fills.clear();
    }
    void draw_quad(const eng::quad& q) override {
        null_draw::draw_quad(q);
        quads.push_back(q);
    }
    void fill_rect(double x1, double y1, double x2, double y2, eng::rgb colour, double alpha) override {
        null_draw::fill_rect(x1, y1, x2, y2, colour, alpha);
        fills.push_back({x1, y1, x2, y2, colour, alpha});
    }
    // The quads of one sprite's image.
    std::vector<eng::quad> of(const char* sprite) const {
        auto& s = eng::rt().sprites;
        const int id = s.find(sprite);
        std::vector<eng::quad> out;
        if (id < 0) return out;
        for (const auto& q : quads)
            if (q.texture == s.get(id).texture) out.push_back(q);
        return out;
    }
    // The frame of a sprite that a quad shows.
    static int frame_of(const eng::quad& q, const char* sprite) {
        auto& s = eng::rt().sprites;
        return static_cast<int>(q.sx) / s.get(s.find(sprite)).width;
    }
};
