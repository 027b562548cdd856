// The end screen `room_end` after the last level: the girl's last words and
// the way back to the level map, over the menu music.
#pragma once
#include "engine/screens.h"

namespace marelle {

eng::screen_def ecran_room_end();

}  // namespace marelle
