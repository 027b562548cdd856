// The lose pointer: pulses where the faulty finger pressed and lights up the
// boxes that should have been touched.
#pragma once
#include "engine/entity.h"

namespace marelle {

class pointeur_perdu : public eng::entity {
public:
    using lineage = eng::descends<pointeur_perdu, eng::entity>;
    const char* kind() const override { return "pointeur_perdu"; }
    void create() override;
    void render() override;

    double pulse = 0.2, phase = 0, yscale = 1, blink = 0.5, blink_step = 0.1;
};

}  // namespace marelle
