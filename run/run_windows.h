// The windows opened around a run: the start-of-level window before a first
// run, the score window after a win, at a retry and as the pause window.
#pragma once

namespace marelle {

void open_start_window();
void open_score_window();
// The start box closes whatever window is open when the run starts.
void close_run_windows_at_start();

}  // namespace marelle
