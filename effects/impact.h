// A burst of glowing specks, where stars are won and where the run starts.
#pragma once
#include <array>

#include "engine/entity.h"

namespace marelle {

class impact : public eng::entity {
public:
    using lineage = eng::descends<impact, eng::entity>;
    enum timer_slot : int { end_timer = 0 };  // it goes
    const char* kind() const override { return "impact"; }
    void create() override;
    void update() override;
    void render() override;
    void on_timer(int t) override;

    struct speck {
        double x, y, vx, vy, dx, dy, scale, shrink;
    };
    std::array<speck, 15> specks{};
};

}  // namespace marelle
