// Pausing a run and going on after a countdown: what the pause control does,
// and what happens when the phone takes the game away.
#pragma once

namespace marelle {

// A run that is being played: started, neither won nor lost.
bool run_in_play();
// Paused, with the score window as the pause window in a challenge run; an
// existing countdown is cancelled and the start window closed.
void pause_run(const char* why);
// Closes the pause window and counts three before the run goes on.
void count_down_to_play();
// The trace's record of a change of etat_global.pause.
void trace_pause(int pause, const char* why);

// The app lost or got back its focus (a call, the app sent to the background,
// the window minimised, hidden or left): a run in play pauses as a release on
// the pause control would; a run without a pause control counts down to play
// again when the game is back.
void on_interruption(bool focused);

}  // namespace marelle
