// Light rays lying on the ground of the run.
#pragma once
#include "effects/a_deplacer.h"

namespace marelle {

class rayon : public a_deplacer {
public:
    using lineage = eng::descends<rayon, a_deplacer>;
    const char* kind() const override { return "rayon"; }
    void create() override;
    void render() override;
};

class rayon_2 : public a_deplacer {
public:
    using lineage = eng::descends<rayon_2, a_deplacer>;
    const char* kind() const override { return "rayon_2"; }
    void create() override;
    void update() override;
    void render() override;
    double vitesse = 0;
};

}  // namespace marelle
