// A chalk footprint (or hand print) left where a box was touched or a slide ended.
#pragma once
#include "effects/a_deplacer.h"

namespace marelle {

class trace : public a_deplacer {
public:
    using lineage = eng::descends<trace, a_deplacer>;
    const char* kind() const override { return "trace"; }
    void create() override;
    void on_leave_screen() override { destroy(); }
};

// A footprint at (x, y) for finger n (fingers 2 and 3 leave hand prints).
// frame 1 is a plain tap with its random tilt; frames 0 (end of a slide) and
// 2 (start of a slide) are laid untilted.
trace* create_trace(double x, double y, int finger, int frame);

}  // namespace marelle
