#include "effects/confettis.h"

#include <cmath>

#include "engine/runtime.h"
#include "game/depths.h"

namespace marelle {

namespace {
// The chalk palette's pastels.
constexpr std::uint32_t colours[] = {0xFFE27A, 0xFFA8C8, 0x9FE8A0, 0x9CD0FF, 0xD4B4FF, 0xFFB066, 0xF4F2EA};
constexpr int frames = 6;
}  // namespace

double confettis::next() {
    // splitmix64: a few pieces' looks, the same at every visit.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

void confettis::launch(piece& p, double top, double spread) {
    p.x0 = -20 + next() * (eng::view::design_width + 40);
    p.y = top - 30 - next() * spread;
    p.vy = 1.6 + next() * 2.2;
    p.sway = 6 + next() * 18;
    p.phase = next() * 6.283;
    p.vphase = 0.03 + next() * 0.05;
    p.angle = next() * 360;
    p.spin = (next() - 0.5) * 8;
    p.size = 1.0 + next() * 0.7;
    p.frame = int(next() * frames) % frames;
    p.colour = colours[int(next() * std::size(colours)) % std::size(colours)];
}

void confettis::create() {
    auto& r = eng::rt();
    // Over the ground, behind the girl and her bubble, so her words stay clear.
    depth = depth::girl + 100;
    spr_ = r.sprites.find("spr_confettis");
    // The first shower is already coming down over the top half of the view
    // as the screen opens, the rest follows from above it.
    for (auto& p : pieces_) launch(p, r.view.top + r.view.height * 0.6, r.view.height * 1.3);
}

void confettis::update() {
    const auto& v = eng::rt().view;
    for (auto& p : pieces_) {
        p.y += p.vy;
        p.phase += p.vphase;
        p.angle += p.spin;
        if (p.y > v.top + v.height + 30) launch(p, v.top, 60);
    }
}

void confettis::render() {
    if (spr_ < 0) return;
    auto& d = eng::rt().draw;
    for (const auto& p : pieces_)
        d.sprite(spr_, p.frame, p.x0 + p.sway * std::cos(p.phase), p.y, p.size, p.size, p.angle, p.colour, 0.9);
}

}  // namespace marelle
