// The start-up screen `ini`: the services, the progress and the transition
// colours are set up, and 45 frames later its timer routes to the first screen.
#pragma once
#include "engine/screens.h"

namespace marelle {

eng::screen_def ecran_ini();

}  // namespace marelle
