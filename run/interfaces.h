// The run's HUD; it turns its progress cursor at every completed step.
#pragma once
#include "engine/entity.h"

namespace marelle {

class interfaces : public eng::entity {
public:
    const char* kind() const override { return "interfaces"; }
    void create() override;
    void render() override {}

    int pas_sens = 1;
};

}  // namespace marelle
