// A puff of chalk dust thrown up by a press.
#pragma once
#include "engine/entity.h"

namespace marelle {

class fumee : public eng::entity {
public:
    using lineage = eng::descends<fumee, eng::entity>;
    const char* kind() const override { return "fumee"; }
    void create() override;
    void update() override;
    void render() override;

    double vr = 0, size = 1, angle = 0;
};

}  // namespace marelle
