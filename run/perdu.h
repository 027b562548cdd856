// What a lost run shows: the retry arrow, the girl with her remark and, for a
// faulty finger, the pointer where it was. The run state (run/run_state.h)
// lays it when a run is lost.
#pragma once

namespace marelle {

class moteur;

// Codes 0 to 3 are the faulty finger; 5 a step not pressed together; 6 a box missed.
void lay_loss_scene(moteur& m, int code);

}  // namespace marelle
