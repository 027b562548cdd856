/*
 * Moves a run through waiting, playing, paused, counting down, won and lost. The phase is not
 * stored: it is worked out from start and pause in the shared state, fin and mort in the moteur,
 * and whether a compteur exists in the world. Pausing sets pause to 1; resuming only creates a
 * compteur, and pause drops to 0 when countdown_over() is called. A win or a loss sets its flag
 * and a moteur timer, and tells the replay keeper how the run ended.
 */
#include "run/run_state.h"

#include "effects/decor_ul.h"
#include "effects/impact.h"
#include "engine/runtime.h"
#include "game/etat_global.h"
#include "levels/progress.h"
#include "run/bouton_home_2.h"
#include "run/bouton_pause.h"
#include "run/compteur.h"
#include "run/fenetre_score.h"
#include "run/fenetre_start_niveau.h"
#include "run/moteur.h"
#include "run/perdu.h"
#include "run/replay.h"

namespace marelle {

namespace {

// Where the windows stand, both in one place: over the upper part of the
// track, on its centre line, under the advertisement band and clear of the
// pause control, and above the second row, where the tutorial hand taps. The
// score window is the taller, so it reaches 30 units further each way.
constexpr double window_x = 384, window_y = 290;

void trace_window(const char* name, const char* action) {
    eng::rt().trace.emit("window", {{"name", name}, {"action", action}});
}

void open_start_window() {
    eng::rt().world.create<fenetre_start_niveau>(window_x, window_y);
    trace_window("fenetre_start_niveau", "open");
}

void open_score_window(fenetre_score::card why) {
    eng::rt().world.create<fenetre_score>(window_x, window_y)->set_card(why);
    trace_window("fenetre_score", "open");
}

void close_start_window() {
    eng::rt().world.each<fenetre_start_niveau>([](fenetre_start_niveau& f) {
        // Windows no longer alive are passed over, so no second close is traced for them.
        if (!f.alive()) return;
        f.close();
        trace_window("fenetre_start_niveau", "close");
    });
}

// Every score window, and the controls it opened.
void close_score_windows() {
    eng::rt().world.each<fenetre_score>([](fenetre_score& f) {
        if (!f.alive()) return;
        f.close();
        trace_window("fenetre_score", "close");
    });
}

void trace_pause(int pause, const char* why) { eng::rt().trace.emit("pause", {{"pause", pause}, {"why", why}}); }

// The countdown has no flag of its own: a compteur in the world is the countdown, so destroying it
// cancels it.
bool counting_down() { return eng::rt().world.count<compteur>() > 0; }

}  // namespace

const char* word(run_phase p) {
    switch (p) {
        case run_phase::waiting: return "waiting";
        case run_phase::playing: return "playing";
        case run_phase::paused: return "paused";
        case run_phase::counting_down: return "counting_down";
        case run_phase::won: return "won";
        case run_phase::lost: return "lost";
    }
    return "?";
}

// The pointer leads into the moteur, so it holds only as long as that does; null when there is
// none.
run_state* current_run() {
    moteur* m = the_moteur();
    return m ? &m->run : nullptr;
}

// The order of the tests matters: start is still 1 after a loss or a win, so mort and fin come
// first. With start 1 and pause 1, a compteur makes the difference between counting_down and
// paused.
run_phase run_state::phase() const {
    if (m_.mort != 0) return run_phase::lost;
    if (m_.fin != 0) return run_phase::won;
    const auto& g = eg();
    if (g.start == 0) return run_phase::waiting;
    if (g.pause != 0) return counting_down() ? run_phase::counting_down : run_phase::paused;
    return run_phase::playing;
}

// A paused run still counts as in play.
bool run_state::in_play() const { return eg().start == 1 && m_.fin == 0 && m_.mort == 0; }
bool run_state::paused() const { return eg().pause != 0; }
// After a win the track moves whatever start and pause hold. mort is not looked at, so a loss
// alone does not turn this false.
bool run_state::track_moves() const { return (eg().start == 1 && eg().pause == 0) || m_.fin == 1; }

void run_state::wait() {
    auto& g = eg();
    g.start = 0;
    g.pause = 0;
    m_.fin = m_.mort = 0;
}

// start() sets premiere_partie to 1, so the start window shows only while no run has started;
// after that a challenge set-up gets the retry card and a child one no window.
void run_state::open_first_window() {
    const auto& g = eg();
    if (g.premiere_partie == 0) open_start_window();
    else if (g.mode != mode_kind::child) open_score_window(fenetre_score::card::retry);
}

void run_state::lay_home_control() {
    auto& r = eng::rt();
    if (eg().mode != mode_kind::child) return;
    r.world.create<bouton_home_2>(r.view.width - 70, 70);
    // A replayed child run keeps it hidden until its start, as the first
    // run's choice of level would have; a first run offers it at once.
    if (eg().premiere_partie == 1) r.world.freeze<bouton_home_2>();
}

// Frozen until start() wakes it, which it does in challenge mode only.
void run_state::lay_pause_control() {
    auto& w = eng::rt().world;
    w.create<bouton_pause>(bouton_pause::place_x, bouton_pause::place_y);
    if (eg().start == 0) w.freeze<bouton_pause>();
}

void run_state::start(double x, double y) {
    auto& r = eng::rt();
    auto& g = eg();
    g.start = 1;
    g.score_current = 0;
    m_.ligne_a_toucher = 2;
    m_.start_frame = r.frame;
    g.premiere_partie = 1;
    close_start_window();
    close_score_windows();
    r.world.create<impact>(x, y);
    r.audio.stop("cour_recre");
    r.audio.play("snd_start");
    if (g.mode == mode_kind::challenge) r.world.activate<bouton_pause>();
    if (g.mode == mode_kind::child) r.world.activate<bouton_home_2>();
    r.trace.emit("run_start");
    // The last level won opens the end screen at once: its images come now.
    if (g.mode == mode_kind::challenge && g.lvl == 29) r.textures.coming("room_end");
}

// Also called during a countdown: pause is already 1 then, and removing the compteur brings the
// phase back to paused.
void run_state::pause(const char* why) {
    auto& g = eg();
    if (g.mode == mode_kind::challenge) open_score_window(fenetre_score::card::paused);
    g.pause = 1;
    eng::rt().world.destroy_all<compteur>();
    close_start_window();
    trace_pause(1, why);
}

void run_state::resume() {
    auto& r = eng::rt();
    close_score_windows();
    // The middle of the visible view, not of the track: with top 100 and height 1280, y is 740.
    r.world.create<compteur>(384, r.view.top + r.view.height / 2);
}

void run_state::countdown_over() {
    eg().pause = 0;
    trace_pause(0, "countdown");
}

// A press during the countdown pauses again instead of adding a second compteur.
void run_state::press_pause() {
    if (eg().pause == 0 || counting_down()) pause("control");
    else resume();
}

void run_state::focus(bool focused) {
    if (!in_play()) return;
    const bool counting = counting_down();
    if (!focused) {
        // A run already paused is left alone, so no second score window opens over the first.
        if (eg().pause == 0 || counting) pause("interruption");
        return;
    }
    // A challenge run waits for its pause control; any other run has none.
    if (eg().mode != mode_kind::challenge && eg().pause == 1 && !counting) resume();
}

// Only the first loss counts: mort guards against a second scene, trace and save.
void run_state::lose(int code) {
    if (m_.mort != 0) return;
    auto& r = eng::rt();
    r.audio.stop("snd_freinage_1");
    r.audio.play("snd_mort");
    r.world.freeze<bouton_pause>();
    m_.mort = 1;
    m_.timer[moteur::slow_down_timer] = 1;
    lay_loss_scene(m_, code);
    r.trace.emit("lose", {{"code", code}, {"erreur", word(eg().erreur)}});
    replays().on_end(run_end_kind::lose, code);
    save_after_loss();
}

void run_state::win() {
    auto& r = eng::rt();
    const auto& g = eg();
    r.trace.emit("cloud");
    // -1 stands for no lose code, as in replay_end.
    replays().on_end(run_end_kind::cloud, -1);
    if (g.mode == mode_kind::challenge && g.lvl == 29) r.screens.go_to("room_end");
    m_.timer[moteur::score_window_timer] = 50;
    m_.fin = 1;
    m_.v = 0;
    r.world.destroy_all<bouton_pause>();
    r.world.destroy_all<decor_ul>();
}

void run_state::show_score() { open_score_window(fenetre_score::card::won); }

// Only marks the last run as lost and sets the timer; start, pause, fin and mort stay as they are
// until wait().
void run_state::retry() {
    eg().derniere_partie_perdu = 1;
    m_.timer[moteur::fly_out_timer] = 3;
    eng::rt().trace.emit("retry");
}

void on_interruption(bool focused) {
    if (run_state* s = current_run()) s->focus(focused);
}

}  // namespace marelle
