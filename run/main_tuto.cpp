/*
 * Moves a hand sprite through a repeating tap by timers alone. set_cycle() arms every slot at
 * once, on_timer() turns each slot into a move, the rest or the next cycle, and the derived
 * classes supply only the tap count and the cycle length. The hand goes for good once the run has
 * started.
 */
#include "run/main_tuto.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/etat_global.h"
#include "game/sprite_id.h"

namespace marelle {

// The moves are five frames apart from frame 70, the rest five after the last.
void main_tuto::set_cycle() {
    // With two taps, n is 4: moves at 70, 75, 80 and 85, rest at 90, next cycle at 130. cycle()
    // must stay above 70 + 5 * n.
    const int n = 2 * taps();
    for (int i = 0; i < n; ++i) timer[static_cast<std::size_t>(move_timer(i))] = 70 + 5 * i;
    timer[static_cast<std::size_t>(rest_timer())] = 70 + 5 * n;
    timer[static_cast<std::size_t>(cycle_timer())] = cycle();
}

void main_tuto::create() {
    depth = depth::tutorial_hand;
    sprite_index = sprite_id("spr_main_tuto");
    image_index = 0;
    image_speed = 0;
    image_xscale = image_yscale = scale;
    set_cycle();
}

void main_tuto::update() {
    if (eg().start == 1) destroy();
}

void main_tuto::on_timer(int t) {
    if (t < rest_timer()) {
        speed = vitesse;
        if (t % 2 == 0) {
            direction = 270;  // down onto the box
            image_index = 1;
        } else {
            direction = 90;  // back up, the box tapped
            // Five frames at speed 5 have brought the hand 25 down, so the mark is placed from its
            // lowest point.
            eng::rt().world.create<impact_main>(x + tap_dx, y + tap_dy);
        }
    } else if (t == rest_timer()) {
        speed = 0;
        image_index = 0;
    } else if (t == cycle_timer()) {
        set_cycle();
    }
}

void impact_main::create() {
    depth = depth::tutorial_hand + 1;
    sprite_index = sprite_id("spr_impact_main");
    image_xscale = image_yscale = 2;
    image_speed = 0.5;
    timer[end_timer] = 10;
}

void impact_main::update() { image_alpha -= 0.1; }

void impact_main::on_timer(int t) {
    if (t == end_timer) destroy();
}

}  // namespace marelle
