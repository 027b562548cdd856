// The windows opened around a run: the start-of-level window before a first
// run, the score window after a win, at a retry and as the pause window.
#pragma once

namespace marelle {

// Where the windows stand: over the upper part of the track, on its centre
// line, under the advertisement band and clear of the pause control, and
// above the second row, where the tutorial hand taps.
constexpr double window_x = 384, start_window_y = 290, score_window_y = 310;

void open_start_window();
void open_score_window();
void close_start_window();
// Every score window, and the controls it opened.
void close_score_windows();
// The start box closes whatever window is open when the run starts.
void close_run_windows_at_start();

}  // namespace marelle
