// The ground decorator: keeps the schoolyard furnished as the track scrolls.
#pragma once
#include "engine/entity.h"

namespace marelle {

class decor_ul : public eng::entity {
public:
    using lineage = eng::descends<decor_ul, eng::entity>;
    const char* kind() const override { return "decor_ul"; }
    void create() override;
    void update() override;
    void render() override {}

    double posy_gravier = 0, posy_rayons = 0, posy_ombres = 0;

private:
    void add_ray(double y);
};

}  // namespace marelle
