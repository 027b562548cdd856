#include "run/run_windows.h"

#include "engine/runtime.h"

namespace marelle {

// The windows themselves come with the run windows; until then the moments
// they open at are traced, so that scripts and tests can see them.
void open_start_window() { eng::rt().trace.emit("window", {{"name", "fenetre_start_niveau"}, {"action", "open"}}); }
void open_score_window() { eng::rt().trace.emit("window", {{"name", "fenetre_score"}, {"action", "open"}}); }
void close_run_windows_at_start() {}

}  // namespace marelle
