// A white flash over the whole visible screen, fading out over 24 renders.
#pragma once
#include "engine/entity.h"

namespace marelle {

class ecran_flash : public eng::entity {
public:
    using lineage = eng::descends<ecran_flash, eng::entity>;
    const char* kind() const override { return "ecran_flash"; }
    void create() override;
    void render() override;
    double alpha = 1.2;
};

}  // namespace marelle
