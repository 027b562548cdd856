// A handful of marbles left lying in the yard, placed by a screen's layout.
#pragma once
#include <array>

#include "engine/entity.h"

namespace marelle {

class billes : public eng::entity {
public:
    using lineage = eng::descends<billes, eng::entity>;
    const char* kind() const override { return "billes"; }
    void create() override;
    void render() override;
    // Moves every marble lying within the rectangle (playfield units, the
    // marble's size around it included) to its nearer edge, above or below:
    // a text written there stays clear.
    void keep_clear_of(double x0, double y0, double x1, double y1);

    struct bille {
        double dx, dy;
        int frame;
    };
    std::array<bille, 10> marbles{};
    int count = 0;
};

}  // namespace marelle
