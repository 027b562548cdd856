// Floating light specks over the run, passing faster than the ground; drawn
// by the run driver only.
#pragma once
#include "engine/entity.h"

namespace marelle {

class particules : public eng::entity {
public:
    using lineage = eng::descends<particules, eng::entity>;
    const char* kind() const override { return "particules"; }
    void create() override;
    void update() override;
    // The driver draws the specks under everything else, additively.
    void render() override {}
    void draw_speck() const;

    double size = 1, vitesse = 0, va = 0, alpha_max = 0;
};

// The shared fading rule: in to a random peak, then out; true when faded away.
bool fade_step(double& alpha, double& va, double alpha_max);

}  // namespace marelle
