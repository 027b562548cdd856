/*
 * Draws a dark box with six lines of frame times at the top left of the view. The lines are kept
 * as text between draws, so percentiles are worked out only on a rebuild.
 */
#include "app/stats_overlay.h"

#include <cstdio>
#include <string_view>

#include "engine/runtime.h"

namespace marelle::app {

void stats_overlay::draw(eng::runtime& r) {
    if (font_ < 0) return;
    // The initial -1 makes the first draw build the text at once; built at frame 10, it is next
    // rebuilt at frame 40.
    if (built_at_ < 0 || r.frame - built_at_ >= 30) {
        built_at_ = r.frame;
        std::snprintf(text_[0].data(), line_chars, "frames %ld  over budget %ld", stats_.frames(),
                      stats_.over_budget());
        std::snprintf(text_[1].data(), line_chars, "us       p50     p99      max");
        const std::pair<const char*, const time_histogram*> parts[] = {
            {"input", &stats_.input()}, {"update", &stats_.update()}, {"render", &stats_.render()},
            {"present", &stats_.present()}};
        for (int i = 0; i < 4; ++i) {
            const auto& h = *parts[i].second;
            std::snprintf(text_[static_cast<std::size_t>(i + 2)].data(), line_chars, "%-7s %6.0f %6.0f %7.0f",
                          parts[i].first, h.percentile(0.5), h.percentile(0.99), h.max());
        }
    }
    const double x0 = r.view.x, y0 = r.view.top, line_h = 26, scale = 0.5;
    r.draw.rect(x0, y0, x0 + 440, y0 + 12 + line_h * lines, eng::c_black, 0.6);
    for (int i = 0; i < lines; ++i)
        r.draw.text(font_, std::string_view(text_[static_cast<std::size_t>(i)].data()), x0 + 220,
                    y0 + 6 + line_h * (i + 0.5), scale, scale, 0, eng::c_white, 1);
}

}  // namespace marelle::app
