/*
 * Opens the start and score windows at fixed places and closes them by type. No handle is kept and
 * opening does not look for one already there, so each closer walks all live windows of its type.
 */
#include "run/run_windows.h"

#include "engine/runtime.h"
#include "run/fenetre_score.h"
#include "run/fenetre_start_niveau.h"

namespace marelle {

void open_start_window() { eng::rt().world.create<fenetre_start_niveau>(window_x, start_window_y); }
void open_score_window() { eng::rt().world.create<fenetre_score>(window_x, score_window_y); }

void close_start_window() {
    eng::rt().world.each<fenetre_start_niveau>([](fenetre_start_niveau& f) { f.close(); });
}

void close_score_windows() {
    eng::rt().world.each<fenetre_score>([](fenetre_score& f) { f.close(); });
}

void close_run_windows_at_start() {
    close_start_window();
    close_score_windows();
}

}  // namespace marelle
