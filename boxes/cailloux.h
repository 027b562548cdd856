// A pebble thrown up by a sliding finger: it hops, falls and bounces lower
// and lower while sliding to a stop on the ground.
#pragma once
#include "effects/a_deplacer.h"

namespace marelle {

class cailloux : public a_deplacer {
public:
    using lineage = eng::descends<cailloux, a_deplacer>;
    const char* kind() const override { return "cailloux"; }
    void create() override;
    void update() override;
    void render() override;
    void on_leave_screen() override { destroy(); }

    double h = 1, vy = 0, g = 2, angle = 0, size = 1, alpha = 1;
};

}  // namespace marelle
