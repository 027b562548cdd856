// The run screen `game`: the run driver lays the track, the HUD, the controls
// and the first window (run/moteur.h).
#pragma once
#include "engine/screens.h"

namespace marelle {

eng::screen_def ecran_game();

}  // namespace marelle
