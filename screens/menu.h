// The main menu `menu`: the logo in the chosen language over floating specks,
// PLAY, normal mode, baby mode, the options window and the way out.
#pragma once
#include "engine/screens.h"

namespace marelle {

eng::screen_def ecran_menu();

}  // namespace marelle
