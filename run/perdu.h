// The losing routine: every fault of the player ends the run here, once.
// Codes 0 to 3 are the faulty finger; 5 a step not pressed together; 6 a box missed.
#pragma once

namespace marelle {

void perdu(int code);

}  // namespace marelle
