// The countdown after a pause: 3, 2, 1, thirty frames each, then play.
#pragma once
#include "engine/entity.h"

namespace marelle {

class compteur : public eng::entity {
public:
    using lineage = eng::descends<compteur, eng::entity>;
    enum timer_slot : int { figure_timer = 0 };  // the next figure, or play
    static constexpr int frames_per_figure = 30;

    const char* kind() const override { return "compteur"; }
    void create() override;
    void update() override { pop_ *= 0.8; }
    void on_timer(int t) override;
    void render() override;
    void describe(eng::json_writer& w) const override { w.field("c", c); }

    int c = 3;

private:
    int figures_ = -1;
    double pop_ = 0;  // each figure lands a little larger, then settles
};

}  // namespace marelle
