// The cloud: the last box of a finite track; no row is fed after it.
#pragma once
#include "boxes/case.h"

namespace marelle {

class nuage : public case_ {
public:
    using lineage = eng::descends<nuage, case_>;
    const char* kind() const override { return "nuage"; }
    void create() override;
    void update() override;
    void render() override { draw_self(); }
    void touched(box_touch& t) override;
};

}  // namespace marelle
