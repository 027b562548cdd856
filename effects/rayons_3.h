// A light ray on the level map that fades in and out where it lies.
#pragma once
#include "engine/entity.h"

namespace marelle {

class rayons_3 : public eng::entity {
public:
    using lineage = eng::descends<rayons_3, eng::entity>;
    const char* kind() const override { return "rayons_3"; }
    void create() override;
    void update() override;
    void render() override;

    double va = 0, alpha_max = 0;
};

}  // namespace marelle
