// Ground things: what lies on the schoolyard and travels down with the track.
// The run driver moves them and removes them beyond y 1300; none moves itself.
#pragma once
#include "engine/entity.h"

namespace marelle {

class a_deplacer : public eng::entity {
public:
    using lineage = eng::descends<a_deplacer, eng::entity>;
    const char* kind() const override { return "a_deplacer"; }
};

}  // namespace marelle
