// Chalk confetti raining over the end screen: a fixed set of pieces, each a
// small chalk shape in a pastel of the palette, swaying and turning as it
// falls, and starting again above the view once it has passed its bottom.
// Their looks come from a generator of their own, so that they draw nothing
// from the game's random numbers.
#pragma once
#include <array>
#include <cstdint>

#include "engine/entity.h"

namespace marelle {

class confettis : public eng::entity {
public:
    using lineage = eng::descends<confettis, eng::entity>;
    const char* kind() const override { return "confettis"; }
    void create() override;
    void update() override;
    void render() override;

    static constexpr int count = 70;

private:
    struct piece {
        double x0 = 0, y = 0, vy = 0;          // sway centre, height, fall per frame
        double sway = 0, phase = 0, vphase = 0;  // sway amplitude, phase and its step
        double angle = 0, spin = 0, size = 1;
        int frame = 0;
        std::uint32_t colour = 0xFFFFFF;
    };
    double next();  // in [0, 1)
    void launch(piece& p, double top, double spread);

    std::array<piece, count> pieces_{};
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
    int spr_ = -1;
};

}  // namespace marelle
