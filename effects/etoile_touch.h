// A sparkle that shrinks away where a box is pressed and along every slide.
#pragma once
#include "engine/entity.h"

namespace marelle {

class etoile_touch : public eng::entity {
public:
    using lineage = eng::descends<etoile_touch, eng::entity>;
    enum timer_slot : int { end_timer = 0 };  // it goes
    const char* kind() const override { return "etoile_touch"; }
    void create() override;
    void update() override;
    void on_timer(int t) override;
};

}  // namespace marelle
