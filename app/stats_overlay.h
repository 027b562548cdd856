// The frame-time figures of --stats drawn live over the game with --dev: the
// frames so far, those over budget, and each part's median, 99th percentile
// and worst frame. The text is rebuilt twice a second, not every frame.
#pragma once
#include <array>

#include "app/frame_stats.h"

namespace eng {
class runtime;
}

namespace marelle::app {

class stats_overlay {
public:
    // font: the font to write with (-1: the overlay draws nothing).
    stats_overlay(const frame_stats& s, int font) : stats_(s), font_(font) {}
    void draw(eng::runtime& r);

private:
    static constexpr int lines = 6, line_chars = 64;
    const frame_stats& stats_;
    int font_;
    long built_at_ = -1;
    std::array<std::array<char, line_chars>, lines> text_{};
};

}  // namespace marelle::app
