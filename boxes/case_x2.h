// The multi-tap box: each tap replaces it by a box with one tap less.
#pragma once
#include "boxes/case.h"

namespace marelle {

class case_x2 : public case_ {
public:
    using lineage = eng::descends<case_x2, case_>;
    const char* kind() const override { return "case_x2"; }
    void create() override;
    void render() override;
    void touched(box_touch& t) override;
    int extra_points() const override { return n_clic != 1 ? -1 : 0; }
    bool multi_tap() const override { return true; }
};

}  // namespace marelle
