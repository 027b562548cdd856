// The quit screen `room_quitter`: the girl asks whether the player has had
// enough, with three answers: stay, leave, or leave and rate the game.
#pragma once
#include "engine/screens.h"

namespace marelle {

eng::screen_def ecran_room_quitter();

}  // namespace marelle
