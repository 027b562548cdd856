// A handful of marbles left lying in the yard, placed by a screen's layout.
#pragma once
#include <array>

#include "engine/entity.h"

namespace marelle {

class billes : public eng::entity {
public:
    const char* kind() const override { return "billes"; }
    void create() override;
    void render() override;

    struct bille {
        double dx, dy;
        int frame;
    };
    std::array<bille, 10> marbles{};
    int count = 0;
};

}  // namespace marelle
