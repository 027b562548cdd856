// A run's state and its one owner. The run driver (run/moteur.h) holds a
// run_state; every change of phase goes through it: it is the only code that
// writes etat_global's start and pause and the driver's fin and mort, lays,
// freezes, activates and removes the pause and home controls, opens and
// closes the run's windows, and traces the run's events (run_start, pause,
// lose, cloud, retry, the windows' open and close). Everything else asks it.
#pragma once

namespace marelle {

class moteur;

enum class run_phase {
    waiting,        // for the start box
    playing,
    paused,         // the pause window (challenge) or an interruption
    counting_down,  // paused, the countdown running
    won,            // the cloud was touched; the track glides to a stop
    lost,
};

const char* word(run_phase p);

class run_state {
public:
    explicit run_state(moteur& driver) : m_(driver) {}

    run_phase phase() const;
    // Started, neither won nor lost (paused or not).
    bool in_play() const;
    bool paused() const;
    // The track moves: started and not paused, or won (it glides to a stop).
    bool track_moves() const;

    // The driver's set-up: waiting for the start box, nothing paused.
    void wait();
    // The run's first window: the start-of-level window before a level's
    // first run, the score window before a retried one (not in child runs).
    void open_first_window();
    // The home control of a child run, hidden until the start after a retry.
    void lay_home_control();
    // The pause control, hidden until the start.
    void lay_pause_control();

    // The start box released at (x, y).
    void start(double x, double y);
    // Paused, with the score window as the pause window in a challenge run;
    // an existing countdown is cancelled and the start window closed.
    void pause(const char* why);
    // Closes the pause window and counts three before the run goes on.
    void resume();
    // The countdown reached 0: the run goes on.
    void countdown_over();
    // What the pause control does: pauses, or resumes a paused run.
    void press_pause();
    // The app lost or got back its focus (see on_interruption).
    void focus(bool focused);
    // The run is lost (code 0 to 3 the faulty finger, 5 a step not pressed
    // together, 6 a box missed); once.
    void lose(int code);
    // The cloud was touched.
    void win();
    // The score window, some time after a win.
    void show_score();
    // The retry arrow of a lost run: the fly-out in 3 frames.
    void retry();

private:
    moteur& m_;
};

// The run of the current screen, if any.
run_state* current_run();

// The app lost or got back its focus (a call, the app sent to the background,
// the window minimised, hidden or left): a run in play pauses as a release on
// the pause control would; a run without a pause control counts down to play
// again when the game is back.
void on_interruption(bool focused);

}  // namespace marelle
