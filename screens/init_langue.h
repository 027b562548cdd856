// The language screen `init_langue` of a first launch: the three flags alone;
// choosing one writes it and fades to the menu.
#pragma once
#include "engine/screens.h"

namespace marelle {

eng::screen_def ecran_init_langue();

}  // namespace marelle
