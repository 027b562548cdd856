/*
 * Counts c down on a timer that each figure arms again, then tells the current run and destroys
 * itself.
 */
#include "run/compteur.h"

#include "engine/runtime.h"
#include "game/depths.h"
#include "game/sprite_id.h"
#include "run/run_state.h"

namespace marelle {

void compteur::create() {
    depth = depth::countdown;
    figures_ = sprite_id("spr_compteur");
    c = 3;
    timer[figure_timer] = frames_per_figure;
    pop_ = 1;
    eng::rt().trace.emit("countdown", {{"c", c}});
}

void compteur::on_timer(int t) {
    if (t != figure_timer) return;
    auto& r = eng::rt();
    --c;
    if (c == 0) {
        if (run_state* s = current_run()) s->countdown_over();
        // Leaving before the timer is armed again keeps c from counting below 0.
        destroy();
        return;
    }
    timer[figure_timer] = frames_per_figure;
    // Restarts the pop: a pop_ of 1 draws at 1.35, and 0.8 after one update at 1.28.
    pop_ = 1;
    r.trace.emit("countdown", {{"c", c}});
}

void compteur::render() {
    // Frames 0 to 2 hold the figures 1 to 3.
    const double s = 1 + 0.35 * pop_;
    eng::rt().draw.sprite(figures_, c - 1, x, y, s, s, 0, eng::c_white, 1);
}

}  // namespace marelle
