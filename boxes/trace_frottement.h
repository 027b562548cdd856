// A chalk-rub mark left along a path slide.
#pragma once
#include "effects/a_deplacer.h"

namespace marelle {

class trace_frottement : public a_deplacer {
public:
    using lineage = eng::descends<trace_frottement, a_deplacer>;
    const char* kind() const override { return "trace_frottement"; }
    void create() override;
};

}  // namespace marelle
