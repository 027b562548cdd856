/*
 * Takes a run in and out of pause. Pausing sets eg().pause and removes a running countdown;
 * resuming only creates a compteur and leaves the flag at 1. Focus changes go through
 * on_interruption to the same two routines, behind the run_in_play guard.
 */
#include "run/pause.h"

#include "engine/runtime.h"
#include "game/etat_global.h"
#include "run/compteur.h"
#include "run/moteur.h"
#include "run/run_windows.h"

namespace marelle {

bool run_in_play() {
    moteur* m = the_moteur();
    return m && eg().start == 1 && m->fin == 0 && m->mort == 0;
}

void trace_pause(int pause, const char* why) { eng::rt().trace.emit("pause", {{"pause", pause}, {"why", why}}); }

void pause_run(const char* why) {
    auto& r = eng::rt();
    auto& g = eg();
    if (g.mode == mode_kind::challenge) open_score_window();
    g.pause = 1;
    r.world.destroy_all<compteur>();
    close_start_window();
    trace_pause(1, why);
}

void count_down_to_play() {
    auto& r = eng::rt();
    close_score_windows();
    r.world.create<compteur>(384, r.view.top + r.view.height / 2);
}

void on_interruption(bool focused) {
    if (!run_in_play()) return;
    auto& w = eng::rt().world;
    const bool counting = w.count<compteur>() > 0;
    if (!focused) {
        // A countdown can be running while pause is still 1, so it is tested apart; otherwise it
        // would go on without the player.
        if (eg().pause == 0 || counting) pause_run("interruption");
        return;
    }
    // A challenge run waits for its pause control; any other run has none.
    if (eg().mode != mode_kind::challenge && eg().pause == 1 && !counting) count_down_to_play();
}

}  // namespace marelle
