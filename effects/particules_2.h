// Floating light specks over the menu screens and the level map: each one is
// pushed against the camera's scrolling, the bigger the faster, so the specks
// seem to float between the player and the yard.
#pragma once
#include "engine/entity.h"

namespace marelle {

class particules_2 : public eng::entity {
public:
    using lineage = eng::descends<particules_2, eng::entity>;
    const char* kind() const override { return "particules_2"; }
    void create() override;
    void early_update() override;
    void update() override;
    void late_update() override;
    void render() override;

    double size = 1, vitesse = 0, vrot = 0, va = 0, alpha_max = 0;
    double scroll_ini = 0, v_scroll = 0;
};

}  // namespace marelle
