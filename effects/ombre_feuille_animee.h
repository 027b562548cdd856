// The shadow of a leafy branch swaying in the wind around the point where a
// screen's layout placed it.
#pragma once
#include "engine/entity.h"

namespace marelle {

class ombre_feuille_animee : public eng::entity {
public:
    using lineage = eng::descends<ombre_feuille_animee, eng::entity>;
    const char* kind() const override { return "ombre_feuille_animee"; }
    void create() override;
    void update() override;

    double x_init = 0, y_init = 0, amp = 0, i = 0, j = 0, vi = 0, vj = 0;
};

}  // namespace marelle
