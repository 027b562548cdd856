// The candy: found by the touch scan and counted as a touch of its step,
// but never needed, never validated and never missed.
#pragma once
#include <limits>

#include "boxes/case.h"

namespace marelle {

class bonbon : public case_ {
public:
    using lineage = eng::descends<bonbon, case_>;
    const char* kind() const override { return "bonbon"; }
    void create() override;
    void render() override { draw_self(); }
    void touched(box_touch&) override {}
    double miss_line() const override { return std::numeric_limits<double>::infinity(); }
    bool to_touch() const override { return false; }
};

}  // namespace marelle
