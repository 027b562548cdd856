// The start-up screen's picture: the schoolyard's ground and the game's logo
// coming up in the middle while the progress loads, instead of a flat colour.
// It draws no random number, so a seeded run is what it was.
#pragma once
#include "engine/entity.h"

namespace marelle {

class logo_depart : public eng::entity {
public:
    using lineage = eng::descends<logo_depart, eng::entity>;
    const char* kind() const override { return "logo_depart"; }
    void create() override;
    void update() override { ++frames_; }
    void render() override;

private:
    int spr_fond_ = -1, spr_logo_ = -1;
    double frames_ = 0;
};

}  // namespace marelle
